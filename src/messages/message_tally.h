#pragma once
// What the headers of MSGHDR.BBS say the counters of MSGINFO.BBS must hold:
// the active (not deleted) messages in the whole base and per board, and the
// highest message number handed out. Counted while a scan passes the headers.
#include <array>
#include <cstdint>

#include "bbsfiles/message_files.h"

namespace kt {

class MessageTally {
 public:
  // Called once per header, as it stands after the scan's change to it.
  // Without branches but the highest number's: every header of the base
  // comes through here.
  void count(const MessageHeaderRecord& header) {
    const std::uint16_t number = header.number();
    highestNumber_ = number > highestNumber_ ? number : highestNumber_;
    const unsigned isActive = header.isDeleted() ? 0 : 1;
    active_ = static_cast<std::uint16_t>(active_ + isActive);
    perBoardByte_[header.board()] += isActive;  // boards outside 1..200 are counted and never read
  }
  // The header's text blocks, for the full check of the base.
  void countBlocks(const MessageHeaderRecord& header) {
    const std::uint32_t end = std::uint32_t{header.startBlock()} + header.blockCount();
    if (header.blockCount() > 0 && end > textEnd_) textEnd_ = end;
  }

  // Whether `info` holds these counts. The highest number may be higher than
  // any header's (numbers of messages the BBS has removed are not handed out
  // again), never lower.
  bool agreesWith(const MessageInfoRecord& info) const;
  // `info` with these counts; the lowest number and a higher highest number
  // are kept.
  void applyTo(MessageInfoRecord& info) const;
  // One block past the last block any header counted with countBlocks uses.
  std::uint32_t textEnd() const { return textEnd_; }

 private:
  std::uint16_t onBoard(int board) const { return static_cast<std::uint16_t>(perBoardByte_[board]); }

  std::uint16_t active_ = 0;  // 16-bit, as MSGINFO.BBS holds it
  std::array<std::uint32_t, 256> perBoardByte_{};  // by the board byte of the header
  std::uint16_t highestNumber_ = 0;
  std::uint32_t textEnd_ = 0;
};

}  // namespace kt
