#pragma once
// Appending a block of bytes to a file that another program appends to as
// well (a node's message file, the BBS's callers log, the mailer's history):
// through O_APPEND in one write, so that what the other program appends at
// the same moment lands before or after it, never under it. A failure, also
// one reported at the close, takes the block out again when nothing follows
// it, and propagates.
#include <string>
#include <string_view>

namespace kt {

// The file is created when missing.
void appendBlock(const std::string& path, std::string_view bytes);

// The same for one whole record of a record file. A part record at the end
// that nobody goes on writing (left by a program stopped half way) is cut off
// first, so that the record starts where a record starts.
void appendRecord(const std::string& path, std::string_view record);

}  // namespace kt
