#pragma once
// Adding entry lines to the end of a file list so that every reader sees
// them, exactly once, whatever ends the run: as a DOS text file is appended to
// (a final byte 26 dropped, an open last line ended), or, when a byte 26
// stands before the end and readers stop there, put in just before it with
// the bytes from it on kept behind them. The list is created when missing.
//
// Before the first byte goes in, a small record of the append (where the
// lines go, their bytes, the stamp to put back) is made durable beside the
// list; the lines are flushed, the stamp is put back, and only then does the
// record go. A run cut off in between by a kill, a failed write or a power
// failure leaves the record, and the next run's finishInterruptedAppend puts
// the list right: lines a power failure tore (a page of them lost, the list
// cut inside them) are written whole, and the stamp is put back.
#include <string>
#include <string_view>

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

// Puts right what a run cut off in the middle of appendListLines left on
// `listPath`, if anything. Called with the list's lock held, before the list
// is read.
void finishInterruptedAppend(const std::string& listPath);

// True when `lines` (whole CR LF lines) stand one after another, from the
// start of a line, in the text of a list (up to a byte 26, as readers see it).
bool holdsLines(std::string_view listBytes, std::string_view lines);

}  // namespace kt
