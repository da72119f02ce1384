#pragma once
// Changing records in place in files other programs hold open (the message
// base's headers, USERS.BBS): a rename would strand a node's open file, so the
// records stay where they are. But a power failure may bring back some pages
// of a write and not others, and a record that spans two pages would then mix
// old and new bytes. So the changes are first made durable as a small copy
// (offsets and new bytes, sealed with a CRC) in a hidden file of the files'
// directory; then they are written into the files, the files flushed, and the
// copy removed. The next run that finds a whole copy writes it again before
// anything else; a copy cut short was never acted on and is dropped.
//
// Use:
//   InPlaceChanges changes;                      // or HeldWritesFile, which collects a command's writes
//   changes.add(path, offset, bytes);            // files of one directory
//   changeInPlace(copyPath, changes);            // record, write, flush, remove
// and at the start of every run that changes those files (under their lock):
//   if (redoWriteAheadCopy(copyPath)) ...say that an interrupted change was completed
#include <functional>
#include <string>

#include "common/in_place_changes.h"

namespace kt {

// The hidden name of the copy for changes centred on the file `path`:
// "C:\BBS\USERS.BBS" -> "C:\BBS\.users.bbs.changes".
std::string writeAheadCopyPath(const std::string& path);

// The three steps of changeInPlace, for a caller that does something between them.
// Writes the copy of `changes` (whose files lie in the copy's directory) and
// flushes it and its directory; on a failure no copy is left (as far as it
// can still be removed), so that nothing of the changes stands.
void recordWriteAheadCopy(const std::string& copyPath, const InPlaceChanges& changes);
// Writes the changes into their files (changes close together in one read and
// one write) and flushes and closes each file. A file that is not there is
// left alone.
void writeInPlace(const InPlaceChanges& changes);
// Removes the copy and flushes its directory: a power failure cannot bring it back.
void removeWriteAheadCopy(const std::string& copyPath);

// All three; nothing at all for no changes. Once the copy is recorded the
// changes stand: `onceRecorded` runs then (at once for no changes), before
// anything is written in place; a failure after it leaves the copy for the
// next run to complete.
void changeInPlace(const std::string& copyPath, const InPlaceChanges& changes,
                   const std::function<void()>& onceRecorded = {});

// A whole copy left by a run that stopped: its changes written again and
// flushed, then `afterRedo` (a caller's check of what follows from the files),
// then the copy removed; true. Without a copy, false (a copy cut short, which
// was never acted on, is removed).
bool redoWriteAheadCopy(const std::string& copyPath, const std::function<void()>& afterRedo = {});

}  // namespace kt
