#pragma once
// A small record of work that changes several files, made durable before the
// first change (its bytes flushed, then its directory), so that a run cut off
// by a kill or a power failure leaves a later run knowing what was decided: it
// finishes what a record names, and undoes what no record names. A record
// that was itself cut short reads as no record at all.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kt {

// Writes `text` as the record `path` (a hidden name of the program's own, in
// the directory of the files the work changes), replacing an older record.
void writeWorkRecord(const std::string& path, std::string_view text);
// Several records (path, text) made durable together: every one's bytes on
// their way first, then each flushed, then each directory flushed once, so
// that work over many files waits for one flush of each kind rather than one
// per file. A failure before every record is whole leaves none of them.
void writeWorkRecords(const std::vector<std::pair<std::string, std::string>>& records);
// The text of the record; nothing when there is none or it is incomplete.
std::optional<std::string> readWorkRecord(const std::string& path);
// Removes the record once the work it names is done and on the disk; its
// directory is flushed, so that a power failure cannot bring it back.
void removeWorkRecord(const std::string& path);

}  // namespace kt
