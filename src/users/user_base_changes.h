#pragma once
// Records of the user base changed in place: USERS.BBS and KUSERS.BBS stay
// where they are, as the nodes hold them open. Only the bytes a command
// changes are written, so that what a node changes meanwhile in the other
// fields of the same records stays; and they are written in one durable step
// through a write-ahead copy (common/write_ahead_copy.h): a run cut off by a
// kill, a failed write or a power failure leaves either none of its changes or
// a copy that the next command of the user base writes again before anything
// else (completeInterruptedChanges, from holdUserBase).
//
// UPGRADE keeps a copy of its own: an interrupted UPGRADE that is completed so
// leaves a note, and the next UPGRADE takes the note instead of upgrading the
// users a second step.
#include <cstdint>
#include <functional>
#include <string>

#include "common/in_place_changes.h"

namespace kt {

// Notes what `change` does to `record`, record `index` of the file `path`:
// the bytes that differ afterwards.
template <typename Record, typename Change>
void changeRecord(InPlaceChanges& changes, const std::string& path, std::size_t index, Record& record,
                  Change&& change) {
  const Record before = record;
  change(record);
  changes.addDifferences(path, static_cast<std::uint64_t>(index) * Record::kSize, before.bytes(), record.bytes());
}

enum class ChangesOf { kAnyCommand, kUpgrade };

// Makes the changes (none: nothing at all). `onceRecorded` runs when they
// stand, before anything is written in place.
void writeUserBaseChanges(const InPlaceChanges& changes, ChangesOf owner = ChangesOf::kAnyCommand,
                          const std::function<void()>& onceRecorded = {});

// Writes again the changes of a run that was cut off, each kind saying so in
// one line.
void completeInterruptedChanges();

// True when an interrupted UPGRADE was completed since the last UPGRADE; the
// note of it is taken away.
bool takeCompletedUpgrade();

}  // namespace kt
