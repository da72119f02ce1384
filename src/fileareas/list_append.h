#pragma once
// Adding entry lines to the end of a file list so that every reader sees
// them, exactly once, whatever ends the run: as a DOS text file is appended to
// (a final byte 26 dropped, an open last line ended), or, when a byte 26
// stands before the end and readers stop there, put in just before it with
// the bytes from it on kept behind them. The list is created when missing.
//
// Before the first byte goes in, a small record of the append (where the
// lines go, their bytes, the stamp to put back) is made durable beside the
// list; the lines go in, the stamp is put back and flushed with them, and only
// then does the record go. A run cut off in between by a kill, a failed write or a power
// failure leaves the record, and the next run's finishInterruptedAppend puts
// the list right: lines a power failure tore (a page of them lost, the list
// cut inside them) are written whole, and the stamp is put back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace kt {

// The date and time stamp the list carries afterwards.
enum class ListStamp {
  kKept,           // its own, put back after the append (a new list: the time of writing)
  kTimeOfWriting,  // the time of the append
};

// `lines` are whole CR LF lines. Lines the list already holds, one after
// another from the start of a line (a rerun after a run cut off), are not
// added again: false then, and the list is left as it is. A failure leaves
// the list as it was, or whole with the new lines; the trap ends the run.
bool appendListLines(const std::string& listPath, std::string_view lines, ListStamp stamp = ListStamp::kKept);

// Appends to many lists (a command over every area) made durable together:
// the records of all of them flushed at once, then the lines appended, then
// the lists flushed at once, so that the run waits for a few flushes rather
// than for three per list. The caller holds every list's lock from add() to
// the end of commit().
class ListAppends {
 public:
  ListAppends() = default;
  ListAppends(const ListAppends&) = delete;
  ListAppends& operator=(const ListAppends&) = delete;

  // Plans `lines` for the end of the list, as appendListLines would append
  // them (the appends planned for the list before are done first). A list
  // with a byte 26 before its end is rewritten at once.
  bool add(const std::string& listPath, std::string_view lines, ListStamp stamp = ListStamp::kKept);
  // True when lines are planned for the list (by any spelling of its path):
  // what the list holds is then not what it will hold.
  bool plannedFor(const std::string& listPath) const;
  std::size_t size() const { return planned_.size(); }
  // Does the appends planned; nothing is planned afterwards.
  void commit();

 private:
  struct Planned {
    std::string listPath;
    std::string lines;
    bool existed = false;
    std::optional<FileStatus> identity;
    std::uint64_t at = 0;
    std::optional<DateTime> stamp;
    std::string bytes;  // what goes in at `at`: a line end the list lacks, then the lines
  };
  std::vector<Planned> planned_;
};

// Puts right what a run cut off in the middle of appendListLines left on
// `listPath`, if anything. Called with the list's lock held, before the list
// is read.
void finishInterruptedAppend(const std::string& listPath);
// The name (upper case, as DOS reports names) of what an append leaves beside
// the list until it is done, for a caller that has the names of the list's
// directory at hand: finishInterruptedAppend need not look for it then.
std::string interruptedAppendName(const std::string& listPath);

// True when `lines` (whole CR LF lines) stand one after another, from the
// start of a line, in the text of a list (up to a byte 26, as readers see it).
bool holdsLines(std::string_view listBytes, std::string_view lines);

}  // namespace kt
