#pragma once
// Adding entry lines to the end of a file list so that every reader sees
// them: as a DOS text file is appended to (a final byte 26 dropped, an open
// last line ended), or, when a byte 26 stands before the end and readers stop
// there, put in just before it with the bytes from it on kept behind them.
// The list keeps its date and time stamp. A failure leaves the list as it
// was, or whole with the new lines when only its stamp could not be put back.
#include <string>
#include <string_view>

namespace kt {

// `lines` are whole CR LF lines.
void appendListLines(const std::string& listPath, std::string_view lines);

}  // namespace kt
