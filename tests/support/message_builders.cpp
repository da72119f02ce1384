/*
 * Turns message descriptions into the bytes of a message base. MessageBaseBuilder::add does the
 * linking: it gives each message its number and text blocks, and appends matching header, index
 * and addressee entries at the same position. The counters are not stored but worked out from the
 * headers whenever info() is called. Each record type writes its own fields at fixed offsets, and
 * writeTo puts the joined records on disk.
 */
#include "support/message_builders.h"

#include <algorithm>

#include "support/host_files.h"

namespace kt::fixture {

namespace {

// Low byte first. Unlike the configuration helpers it never lengthens the buffer, so both bytes
// must already exist.
void putU16(std::string& b, std::size_t offset, std::uint16_t v) {
  b[offset] = static_cast<char>(v & 0xFF);
  b[offset + 1] = static_cast<char>(v >> 8);
}

// PString(maxLength): length byte, characters, blanks up to the field's end.
void putPaddedPString(std::string& b, std::size_t offset, std::size_t maxLength, std::string_view text) {
  std::size_t length = std::min(text.size(), maxLength);
  b[offset] = static_cast<char>(length);
  // Replaces exactly maxLength characters by as many, so the record keeps its size: "All" in a
  // field of 35 is followed by 32 blanks.
  b.replace(offset + 1, maxLength, std::string(text.substr(0, length)) + std::string(maxLength - length, ' '));
}

}  // namespace

std::string MessageInfoBuilder::bytes() const {
  std::string b(406, '\0');
  putU16(b, 0, lowest);
  putU16(b, 2, highest);
  putU16(b, 4, active);
  // Two bytes per board from offset 6; the 200th ends exactly at byte 406.
  for (std::size_t i = 0; i < activeOnBoard.size(); ++i) putU16(b, 6 + 2 * i, activeOnBoard[i]);
  return b;
}

std::string MessageIndexBuilder::bytes() const {
  std::string b(3, '\0');
  // The cast keeps the bit pattern, so -1 is written as FF FF.
  putU16(b, 0, static_cast<std::uint16_t>(number));
  b[2] = static_cast<char>(board);
  return b;
}

std::string MessageHeaderBuilder::bytes() const {
  std::string b(187, '\0');
  putU16(b, 0, number);
  putU16(b, 6, receivedCount);
  putU16(b, 8, startBlock);
  putU16(b, 10, blockCount);
  putU16(b, 16, static_cast<std::uint16_t>(net));
  putU16(b, 18, static_cast<std::uint16_t>(node));
  b[21] = static_cast<char>(zone);
  b[24] = static_cast<char>(attributes);
  b[26] = static_cast<char>(board);
  putPaddedPString(b, 27, 5, postTime);
  putPaddedPString(b, 33, 8, postDate);
  putPaddedPString(b, 42, 35, toName);
  putPaddedPString(b, 78, 35, fromName);
  putPaddedPString(b, 114, 72, subject);
  return b;
}

std::string AddresseeIndexBuilder::bytes() const {
  std::string b(36, '\0');
  putPaddedPString(b, 0, 35, name);
  return b;
}

std::string textBlocks(std::string_view text) {
  std::string blocks;
  // A text of 300 bytes gives two blocks, with length bytes 255 and 45.
  for (std::size_t at = 0; at < text.size(); at += 255) {
    std::string_view part = text.substr(at, 255);
    std::string block(256, '\0');
    block[0] = static_cast<char>(part.size());
    block.replace(1, part.size(), part);
    blocks += block;
  }
  return blocks;
}

MessageBaseBuilder& MessageBaseBuilder::add(const MessageSpec& message) {
  // The MSGID line becomes part of the text, so it counts towards the blocks and can push the
  // message into a further one.
  std::string text = message.msgId.empty() ? message.text : "\x01MSGID: " + message.msgId + "\r" + message.text;
  std::string blocks = textBlocks(text);

  MessageHeaderBuilder header;
  header.number = static_cast<std::uint16_t>(firstNumber_ + headers_.size());
  header.receivedCount = message.receivedCount;
  // Must be taken before this message's blocks are appended: after a first message of two blocks
  // the next one starts at block 2.
  header.startBlock = static_cast<std::uint16_t>(text_.size() / 256);
  header.blockCount = static_cast<std::uint16_t>(blocks.size() / 256);
  header.zone = message.zone;
  header.net = message.net;
  header.node = message.node;
  // The flags only add bits; those already set in `attributes` stay set.
  header.attributes = static_cast<std::uint8_t>(message.attributes | (message.isPrivate ? 0x08 : 0) |
                                                (message.deleted ? 0x01 : 0));
  header.board = static_cast<std::uint8_t>(message.board);
  header.postTime = message.postTime;
  header.postDate = message.postDate;
  header.toName = message.toName;
  header.fromName = message.fromName;
  header.subject = message.subject;

  // The header keeps its number when the message is deleted; only the index entry becomes -1.
  // Numbers above 32767 turn negative here but are written with the same bits, 40000 as 40 9C.
  index_.push_back({message.deleted ? std::int16_t(-1) : static_cast<std::int16_t>(header.number), header.board});
  addressees_.push_back({message.deleted ? "* Deleted *" : message.toName});
  headers_.push_back(std::move(header));
  text_ += blocks;
  return *this;
}

MessageInfoBuilder MessageBaseBuilder::info() const {
  MessageInfoBuilder info;
  // A value set by the test wins, even for an empty base.
  info.lowest = lowest.value_or(headers_.empty() ? 0 : firstNumber_);
  if (headers_.empty()) return info;
  // This is the last header's number, not a search for the maximum, so it follows a change made
  // through header() only at that position.
  info.highest = headers_.back().number;
  for (const MessageHeaderBuilder& h : headers_) {
    // Looks at the header's own bit rather than at the index entry, so an edit through
    // indexEntry() leaves the counters alone.
    if (h.attributes & 0x01) continue;
    ++info.active;
    // A message on a board outside 1 to 200 counts in the total but has no counter of its own.
    if (h.board >= 1 && h.board <= 200) ++info.activeOnBoard[h.board - 1];
  }
  return info;
}

std::string MessageBaseBuilder::indexBytes() const {
  std::string b;
  b.reserve(index_.size() * 3);
  for (const MessageIndexBuilder& entry : index_) b += entry.bytes();
  return b;
}

std::string MessageBaseBuilder::headerBytes() const {
  std::string b;
  b.reserve(headers_.size() * 187);
  for (const MessageHeaderBuilder& header : headers_) b += header.bytes();
  return b;
}

std::string MessageBaseBuilder::addresseeBytes() const {
  std::string b;
  b.reserve(addressees_.size() * 36);
  for (const AddresseeIndexBuilder& entry : addressees_) b += entry.bytes();
  return b;
}

// Serialises the current state, so changes through header() or indexEntry() must come before this
// call.
void MessageBaseBuilder::writeTo(const std::string& hostDir) const {
  writeHostFile(hostDir + kHostInfoFile, infoBytes());
  writeHostFile(hostDir + kHostIndexFile, indexBytes());
  writeHostFile(hostDir + kHostHeaderFile, headerBytes());
  writeHostFile(hostDir + kHostTextFile, textBytes());
  writeHostFile(hostDir + kHostAddresseeFile, addresseeBytes());
}

}  // namespace kt::fixture
