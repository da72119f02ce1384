#include "messages/append_message.h"

#include <cstdio>

#include "bbsfiles/message_files.h"
#include "common/record_file.h"
#include "messages/message_base_presence.h"
#include "platform/env.h"

namespace kt {

namespace {

// 65535 read as s16 is -1, the deleted mark of MSGIDX.BBS: the last number a
// message can get is 65534.
constexpr std::uint16_t kLastMessageNumber = 65534;
constexpr std::uint64_t kAddressableBlocks = 65536;

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

std::uint16_t currentHighestMessage() {
  std::string path = messageBaseFile(kMessageInfoFile);
  if (recordCount(path, MessageInfoRecord::kSize) == 0) return 0;
  auto file = env().open(path, OpenMode::kRead);
  MessageInfoRecord info = readRecord<MessageInfoRecord>(*file, 0);
  file->close();
  return info.highestMessage();
}

// Step 2: the blocks go to the end of MSGTXT.BBS; returns the first one's index.
std::uint64_t appendTextBlocks(const std::string& blocks) {
  auto file = env().open(messageBaseFile(kMessageTextFile), OpenMode::kReadWrite);
  std::uint64_t start = static_cast<std::uint64_t>(roundedRecordCount(file->length(), MessageTextBlock::kSize));
  if (start + blocks.size() / MessageTextBlock::kSize > kAddressableBlocks)
    throw DosError(dos_error::kBadRecordNumber, "MSGTXT.BBS holds the most blocks a message base can address");
  if (!blocks.empty()) file->writeAt(start * MessageTextBlock::kSize, blocks.data(), blocks.size());
  file->close();
  return start;
}

// Step 3: returns the new message number.
std::uint16_t countNewMessage(int board) {
  auto file = env().open(messageBaseFile(kMessageInfoFile), OpenMode::kReadWrite);
  MessageInfoRecord info = readRecord<MessageInfoRecord>(*file, 0);
  std::uint16_t number = static_cast<std::uint16_t>(info.highestMessage() + 1);
  info.setHighestMessage(number);
  info.countAdded(board);
  writeRecord(*file, 0, info);
  file->close();
  return number;
}

template <typename Record>
void appendRecord(const char* fileName, const Record& record) {
  auto file = env().open(messageBaseFile(fileName), OpenMode::kReadWrite);
  writeRecord(*file, roundedRecordCount(file->length(), Record::kSize), record);
  file->close();
}

MessageHeaderRecord newHeader(std::uint16_t number, std::uint64_t start, std::size_t blockCount, int board,
                              const std::string& toName, const std::string& fromName, const std::string& subject,
                              bool isPrivate) {
  using namespace message_attribute;
  DateTime now = env().now();
  MessageHeaderRecord header;
  header.setNumber(number);
  header.setStartBlock(static_cast<std::uint16_t>(start));  // above 32767: the same 16 bits
  header.setBlockCount(static_cast<std::uint16_t>(blockCount));
  header.setAttributes(static_cast<std::uint8_t>(kWrittenByUs | kLocal | (isPrivate ? kPrivate : 0)));
  header.setBoard(static_cast<std::uint8_t>(board));
  header.setPostTime(twoDigits(now.hour) + ":" + twoDigits(now.minute));
  header.setPostDate(twoDigits(now.month) + "-" + twoDigits(now.day) + "-" + twoDigits(now.year));
  header.setToName(toName);
  header.setFromName(fromName);
  header.setSubject(subject);
  return header;
}

}  // namespace

std::string textBlocksFor(std::string_view text) {
  std::string blocks;
  blocks.reserve((text.size() / MessageTextBlock::kTextCapacity + 1) * MessageTextBlock::kSize);
  for (std::size_t at = 0; at < text.size(); at += MessageTextBlock::kTextCapacity) {
    MessageTextBlock block;
    block.setText(text.substr(at, MessageTextBlock::kTextCapacity));
    blocks.append(block.bytes());
  }
  return blocks;
}

void appendMessage(int board, const std::string& toName, const std::string& fromName, const std::string& subject,
                   bool isPrivate, std::string_view text) {
  if (!isValidBoard(board)) throw DosError(dos_error::kBadRecordNumber, "board " + std::to_string(board));
  if (messageBaseExists() && currentHighestMessage() >= kLastMessageNumber)
    throw DosError(dos_error::kBadRecordNumber, "MSGINFO.BBS: no message number left");

  std::string blocks = textBlocksFor(text);
  std::size_t blockCount = blocks.size() / MessageTextBlock::kSize;
  std::uint64_t start = appendTextBlocks(blocks);

  std::uint16_t number = countNewMessage(board);

  MessageIndexRecord index;
  index.setNumber(static_cast<std::int16_t>(number));
  index.setBoard(static_cast<std::uint8_t>(board));
  appendRecord(kMessageIndexFile, index);

  appendRecord(kMessageHeaderFile, newHeader(number, start, blockCount, board, toName, fromName, subject, isPrivate));

  AddresseeIndexRecord addressee;
  addressee.setName(toName);
  appendRecord(kAddresseeIndexFile, addressee);
}

}  // namespace kt
