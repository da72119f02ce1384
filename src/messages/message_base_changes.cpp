/*
 * Sends in-place changes of message base records through a single write-ahead copy, and finishes
 * from that same copy a change that was stopped.
 */
#include "messages/message_base_changes.h"

#include "bbsfiles/message_files.h"
#include "common/output_channel.h"
#include "common/text_file.h"
#include "common/write_ahead_copy.h"
#include "messages/message_base_in_step.h"

namespace kt {

namespace {

// All five files there: CLEANMSG may change the headers of a base that has no others.
bool wholeBaseThere() {
  for (const char* name : {kMessageInfoFile, kMessageIndexFile, kMessageHeaderFile, kMessageTextFile, kAddresseeIndexFile})
    if (!fileExists(messageBaseFile(name))) return false;
  return true;
}

}  // namespace

// Derived from the header file alone, so changes to any of the five files share one copy and
// recovery has one place to look.
std::string messageBaseChangesPath() { return writeAheadCopyPath(messageBaseFile(kMessageHeaderFile)); }

void changeMessageBase(const InPlaceChanges& changes, const std::function<void()>& onceRecorded) {
  changeInPlace(messageBaseChangesPath(), changes, onceRecorded);
}

void completeInterruptedMessageBaseChange() {
  // The repair opens all five files, so it is skipped when one is missing; the message below does
  // not depend on it.
  const bool completed = redoWriteAheadCopy(messageBaseChangesPath(), [] {
    if (wholeBaseThere()) bringMessageBaseInStep();
  });
  if (completed) writeLine("An interrupted change of the message base was completed." + crlf(1));
}

}  // namespace kt
