#pragma once
// The five files of the message base in msgBasePath:
//   MSGINFO.BBS   one record of counters
//   MSGIDX.BBS    message number and board of every message, parallel to MSGHDR.BBS
//   MSGHDR.BBS    one header per message, in the order the messages were added
//   MSGTXT.BBS    message text in 256-byte blocks
//   MSGTOIDX.BBS  the addressee of every message, parallel to MSGHDR.BBS
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record.h"

namespace kt {

inline constexpr const char* kMessageInfoFile = "msginfo.bbs";
inline constexpr const char* kMessageIndexFile = "msgidx.bbs";
inline constexpr const char* kMessageHeaderFile = "msghdr.bbs";
inline constexpr const char* kMessageTextFile = "msgtxt.bbs";
inline constexpr const char* kAddresseeIndexFile = "msgtoidx.bbs";

inline constexpr int kBoardCount = 200;
inline bool isValidBoard(int board) { return board >= 1 && board <= kBoardCount; }

// The counters. They are 16-bit words; this system counts with wrapping 16-bit
// arithmetic (the same bits read signed or unsigned) and never below zero.
class MessageInfoRecord : public FixedRecord<406> {
 public:
  using FixedRecord::FixedRecord;
  std::uint16_t lowestMessage() const { return u16(0); }
  void setLowestMessage(std::uint16_t v) { setU16(0, v); }
  std::uint16_t highestMessage() const { return u16(2); }
  void setHighestMessage(std::uint16_t v) { setU16(2, v); }
  std::uint16_t activeMessages() const { return u16(4); }
  void setActiveMessages(std::uint16_t v) { setU16(4, v); }
  // Board 1..200; any other board reads as 0 and is not stored.
  std::uint16_t activeOnBoard(int board) const { return isValidBoard(board) ? u16(boardOffset(board)) : 0; }
  void setActiveOnBoard(int board, std::uint16_t v) {
    if (isValidBoard(board)) setU16(boardOffset(board), v);
  }

  // One more / one fewer active message in the whole base and on `board`.
  void countAdded(int board);
  void countRemoved(int board);

 private:
  static std::size_t boardOffset(int board) { return 6 + 2 * static_cast<std::size_t>(board - 1); }
};

class MessageIndexRecord : public FixedRecord<3> {
 public:
  static constexpr std::int16_t kDeletedNumber = -1;
  using FixedRecord::FixedRecord;
  std::int16_t number() const { return s16(0); }
  void setNumber(std::int16_t v) { setS16(0, v); }
  std::uint8_t board() const { return u8(2); }
  void setBoard(std::uint8_t v) { setU8(2, v); }
  bool isDeleted() const { return number() == kDeletedNumber; }
};

namespace message_attribute {
inline constexpr std::uint8_t kDeleted = 0x01;
inline constexpr std::uint8_t kPrivate = 0x08;
inline constexpr std::uint8_t kWrittenByUs = 0x20;  // set on every message this system writes
inline constexpr std::uint8_t kLocal = 0x40;
}  // namespace message_attribute

class MessageHeaderRecord : public FixedRecord<187> {
 public:
  static constexpr std::size_t kSubjectOffset = 114;
  static constexpr std::size_t kSubjectWidth = 72;
  using FixedRecord::FixedRecord;
  std::uint16_t number() const { return u16(0); }
  void setNumber(std::uint16_t v) { setU16(0, v); }
  // Summed per board by the message area report as "Rcvd".
  std::uint16_t receivedCount() const { return u16(6); }
  void setReceivedCount(std::uint16_t v) { setU16(6, v); }
  std::uint16_t startBlock() const { return u16(8); }
  void setStartBlock(std::uint16_t v) { setU16(8, v); }
  std::uint16_t blockCount() const { return u16(10); }
  void setBlockCount(std::uint16_t v) { setU16(10, v); }
  std::int16_t originNet() const { return s16(16); }
  void setOriginNet(std::int16_t v) { setS16(16, v); }
  std::int16_t originNode() const { return s16(18); }
  void setOriginNode(std::int16_t v) { setS16(18, v); }
  std::uint8_t originZone() const { return u8(21); }
  void setOriginZone(std::uint8_t v) { setU8(21, v); }
  std::uint8_t attributes() const { return u8(24); }
  void setAttributes(std::uint8_t v) { setU8(24, v); }
  std::uint8_t board() const { return u8(26); }
  void setBoard(std::uint8_t v) { setU8(26, v); }
  std::string postTime() const { return pstring(27, 5); }  // hh:mm
  void setPostTime(std::string_view v) { setPString(27, 5, v); }
  std::string postDate() const { return pstring(33, 8); }  // mm-dd-yy
  void setPostDate(std::string_view v) { setPString(33, 8, v); }
  std::string toName() const { return pstring(42, 35); }
  void setToName(std::string_view v) { setPString(42, 35, v); }
  std::string fromName() const { return pstring(78, 35); }
  void setFromName(std::string_view v) { setPString(78, 35, v); }
  std::string subject() const { return pstring(kSubjectOffset, kSubjectWidth); }
  void setSubject(std::string_view v) { setPString(kSubjectOffset, kSubjectWidth, v); }

  // The stored characters of the addressee, the sender and the subject, without a copy (valid
  // while the record lives): for scans over every header of a large base.
  std::string_view toNameView() const { return pstringView(42, 35); }
  std::string_view fromNameView() const { return pstringView(78, 35); }
  std::string_view subjectView() const { return pstringView(kSubjectOffset, kSubjectWidth); }

  bool isDeleted() const { return (attributes() & message_attribute::kDeleted) != 0; }
  bool isPrivate() const { return (attributes() & message_attribute::kPrivate) != 0; }
  // zone ":" net "/" node, each in decimal without blanks.
  std::string originText() const;

 private:
  std::string_view pstringView(std::size_t offset, std::size_t maxLength) const {
    return bytes().substr(offset + 1, std::min<std::size_t>(u8(offset), maxLength));
  }
};

// A block of MSGTXT.BBS: a length byte (1..255), the text, zero bytes after it.
class MessageTextBlock : public FixedRecord<256> {
 public:
  static constexpr std::size_t kTextCapacity = 255;
  using FixedRecord::FixedRecord;
  std::string text() const { return pstring(0, kTextCapacity); }
  // Stores at most 255 bytes and fills the rest of the block with zeros.
  void setText(std::string_view text);
};

class AddresseeIndexRecord : public FixedRecord<36> {
 public:
  static constexpr const char* kDeletedName = "* Deleted *";
  using FixedRecord::FixedRecord;
  std::string name() const { return pstring(0, 35); }
  void setName(std::string_view v) { setPString(0, 35, v); }
  // Whether the record names `name` (padding bytes aside).
  static bool holds(std::string_view record, std::string_view name) {
    return !record.empty() && static_cast<unsigned char>(record[0]) == name.size() && record.size() > name.size() &&
           record.substr(1, name.size()) == name;
  }
};

// A file of the message base: msgBasePath + name.
std::string messageBaseFile(const char* name);

}  // namespace kt
