#pragma once
// Records of the message base changed in place (headers marked deleted or
// given a cleaned subject, index, addressee and counter records mended) go
// through one write-ahead copy in the base's directory, so that a power
// failure never leaves a record half old and half new: the next command that
// takes the base's lock writes a copy it finds again, then brings the base in
// step, before it does anything else.
#include <functional>
#include <string>

#include "common/in_place_changes.h"

namespace kt {

// The hidden file of the copy, beside MSGHDR.BBS.
std::string messageBaseChangesPath();

// Makes `changes` (in files of the base) through the copy: recorded and
// flushed, written, the files flushed, the copy removed. Nothing for no
// changes. `onceRecorded` runs as changeInPlace runs it: once the changes
// stand, whatever fails after.
void changeMessageBase(const InPlaceChanges& changes, const std::function<void()>& onceRecorded = {});

// Under the base's lock, before anything else: a copy that a stopped run left
// is written again and the base brought in step, and one line says so.
void completeInterruptedMessageBaseChange();

}  // namespace kt
