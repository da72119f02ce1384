#pragma once
// Builders of the message base files, written from their layouts alone (not
// through the program's record types), so that tests compare the program's
// bytes with an independent picture of them. Text fields are PStrings padded
// with blanks, every byte not named is zero.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt::fixture {

// MSGINFO.BBS: one record of 406 bytes.
struct MessageInfoBuilder {
  std::uint16_t lowest = 0;
  std::uint16_t highest = 0;
  std::uint16_t active = 0;
  std::array<std::uint16_t, 200> activeOnBoard{};  // board b at [b - 1]
  std::string bytes() const;
};

// MSGIDX.BBS: 3-byte records.
struct MessageIndexBuilder {
  std::int16_t number = 0;  // -1: deleted
  std::uint8_t board = 1;
  std::string bytes() const;
};

// MSGHDR.BBS: 187-byte records.
struct MessageHeaderBuilder {
  std::uint16_t number = 0;
  std::uint16_t receivedCount = 0;
  std::uint16_t startBlock = 0;
  std::uint16_t blockCount = 0;
  std::uint8_t zone = 0;
  std::int16_t net = 0;
  std::int16_t node = 0;
  std::uint8_t attributes = 0;
  std::uint8_t board = 1;
  std::string postTime = "04:05";
  std::string postDate = "12-21-93";
  std::string toName = "All";
  std::string fromName = "";
  std::string subject = "";
  std::string bytes() const;
};

// MSGTOIDX.BBS: 36-byte records.
struct AddresseeIndexBuilder {
  std::string name = "";
  std::string bytes() const;
};

// MSGTXT.BBS: the 256-byte blocks of one text (255 text bytes each, the last
// block shorter, zero bytes after the text); an empty text gives no block.
std::string textBlocks(std::string_view text);

// One message of a MessageBaseBuilder.
struct MessageSpec {
  int board = 1;
  std::string toName = "All";
  std::string fromName = "Sysop";
  std::string subject = "Hello";
  std::string text = "Hello there.\r";
  std::string msgId = "";  // not empty: the text starts with byte 1 + "MSGID: " + msgId + CR
  std::uint8_t zone = 2;
  std::int16_t net = 280;
  std::int16_t node = 1;
  std::uint8_t attributes = 0x40;  // local; the private and deleted bits come from the flags
  bool isPrivate = false;
  bool deleted = false;  // bit 0, index number -1, addressee "* Deleted *", not counted
  std::string postDate = "12-21-93";
  std::string postTime = "04:05";
  std::uint16_t receivedCount = 0;
};

// A whole message base. Messages get consecutive numbers from firstNumber and
// consecutive text blocks from block 0; the counters follow from the messages.
// Fast enough for bases of tens of thousands of messages.
class MessageBaseBuilder {
 public:
  explicit MessageBaseBuilder(std::uint16_t firstNumber = 1) : firstNumber_(firstNumber) {}

  MessageBaseBuilder& add(const MessageSpec& message);
  // The lowest number MSGINFO.BBS names; unset: firstNumber (0 while empty).
  std::optional<std::uint16_t> lowest;
  std::size_t size() const { return headers_.size(); }

  // Pieces that tests may change before writing.
  MessageHeaderBuilder& header(std::size_t position) { return headers_[position]; }
  MessageIndexBuilder& indexEntry(std::size_t position) { return index_[position]; }
  MessageInfoBuilder info() const;  // the counters that match the messages

  std::string infoBytes() const { return info().bytes(); }
  std::string indexBytes() const;
  std::string headerBytes() const;
  std::string textBytes() const { return text_; }
  std::string addresseeBytes() const;

  // Writes MSGINFO.BBS, MSGIDX.BBS, MSGHDR.BBS, MSGTXT.BBS and MSGTOIDX.BBS
  // into the host directory (ending in "/").
  void writeTo(const std::string& hostDir) const;

 private:
  std::uint16_t firstNumber_;
  std::vector<MessageHeaderBuilder> headers_;
  std::vector<MessageIndexBuilder> index_;
  std::vector<AddresseeIndexBuilder> addressees_;
  std::string text_;
};

// The host names of the five files.
inline constexpr const char* kHostInfoFile = "MSGINFO.BBS";
inline constexpr const char* kHostIndexFile = "MSGIDX.BBS";
inline constexpr const char* kHostHeaderFile = "MSGHDR.BBS";
inline constexpr const char* kHostTextFile = "MSGTXT.BBS";
inline constexpr const char* kHostAddresseeFile = "MSGTOIDX.BBS";

}  // namespace kt::fixture
