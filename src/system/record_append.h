#pragma once
// Appending one record to a record file that another program appends to as
// well (the BBS's nodes to the callers log, the mailer to its history):
// through O_APPEND in one write, so that a record the other program appends
// at the same moment lands before or after it, never under it. A part record
// at the end that nobody goes on writing (left by a program stopped half way)
// is cut off first, so that the record starts where a record starts. A
// failure, also one reported at the close, takes the record out again when
// nothing follows it, and propagates.
#include <string>
#include <string_view>

namespace kt {

// `record` is one whole record; the file is created when missing.
void appendRecord(const std::string& path, std::string_view record);

}  // namespace kt
