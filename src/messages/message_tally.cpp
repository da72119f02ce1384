/*
 * Compares an info record with the counts gathered by a scan, or writes them into it.
 */
#include "messages/message_tally.h"

namespace kt {

bool MessageTally::agreesWith(const MessageInfoRecord& info) const {
  // With 100 as the highest number counted, a stored 120 agrees and a stored 99 does not.
  if (info.activeMessages() != active_ || info.highestMessage() < highestNumber_) return false;
  for (int board = 1; board <= kBoardCount; ++board)
    if (info.activeOnBoard(board) != onBoard(board)) return false;
  return true;
}

void MessageTally::applyTo(MessageInfoRecord& info) const {
  info.setActiveMessages(active_);
  for (int board = 1; board <= kBoardCount; ++board) info.setActiveOnBoard(board, onBoard(board));
  if (info.highestMessage() < highestNumber_) info.setHighestMessage(highestNumber_);
}

}  // namespace kt
