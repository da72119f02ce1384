#pragma once
// Message readers and the BBS end a message's lines at CR. A text file made on
// Linux ends its lines with LF alone and would show as one run-on line, so a
// posted text has every LF that does not follow a CR stored as CR; CR LF and
// CR alone are kept as they are, so a DOS text is stored byte for byte.
#include <string>
#include <string_view>

namespace kt {

// `text` with each lone LF (one not preceded by CR) turned into CR. The length stays the same.
std::string withLoneLineFeedsAsCr(std::string_view text);

}  // namespace kt
