#include "messages/append_message.h"

#include <cstdio>
#include <vector>

#include "bbsfiles/message_files.h"
#include "common/record_file.h"
#include "common/text_file.h"
#include "messages/message_base_in_step.h"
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

constexpr std::uint64_t kBlockSize = MessageTextBlock::kSize;

// The five files of a new base, empty, before anything is written into one:
// a run stopped in between leaves only empty files, which count as no base.
void startMessageBase() {
  for (const char* name : {kMessageInfoFile, kMessageIndexFile, kMessageHeaderFile, kMessageTextFile, kAddresseeIndexFile}) {
    const std::string path = messageBaseFile(name);
    if (!fileExists(path)) env().open(path, OpenMode::kReadWrite)->close();
  }
}

MessageInfoRecord currentCounters() {
  std::string path = messageBaseFile(kMessageInfoFile);
  if (!fileExists(path)) return MessageInfoRecord{};
  auto file = env().open(path, OpenMode::kRead);
  MessageInfoRecord info = readRecord<MessageInfoRecord>(*file, 0);
  file->close();
  return info;
}

// The appends of one message, each file opened, extended and closed in its
// step. Until the header is written the message is not there: a failure
// before that cuts every file it extended back to its old length, as far as
// that still can be done.
class MessageAppends {
 public:
  // Appends `bytes` at the file's record count (of `recordSize`); returns the
  // index of the first record appended. More than `mostRecords` records in
  // all are refused before anything is written.
  std::int64_t append(const char* fileName, std::size_t recordSize, std::string_view bytes,
                      std::uint64_t mostRecords = UINT64_MAX) {
    auto file = env().open(messageBaseFile(fileName), OpenMode::kReadWrite);
    const std::uint64_t length = file->length();
    const std::int64_t index = roundedRecordCount(length, recordSize);
    if (static_cast<std::uint64_t>(index) + bytes.size() / recordSize > mostRecords)
      throw DosError(dos_error::kBadRecordNumber, std::string(fileName) + " holds the most records the base can address");
    extended_.push_back({fileName, length});
    if (!bytes.empty()) file->writeAt(static_cast<std::uint64_t>(index) * recordSize, bytes.data(), bytes.size());
    file->close();
    return index;
  }
  template <typename Record>
  void appendRecord(const char* fileName, const Record& record) {
    append(fileName, Record::kSize, record.bytes());
  }
  void cutBack() {
    for (const Extended& e : extended_) {
      try {
        auto file = env().open(messageBaseFile(e.fileName), OpenMode::kReadWrite);
        if (file->length() > e.oldLength) file->truncate(e.oldLength);
        file->close();
      } catch (const DosError&) {
      }
    }
  }

 private:
  struct Extended {
    const char* fileName;
    std::uint64_t oldLength;
  };
  std::vector<Extended> extended_;
};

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

// The header is written last but for the counters: it makes the message part
// of the base. A run stopped before it leaves text blocks and index and
// addressee records that no header has, which the next append cuts off; one
// stopped after it leaves the counters short of the message, which the next
// append completes.
void appendMessage(int board, const std::string& toName, const std::string& fromName, const std::string& subject,
                   bool isPrivate, std::string_view text) {
  if (!isValidBoard(board)) throw DosError(dos_error::kBadRecordNumber, "board " + std::to_string(board));
  if (messageBaseExists())
    checkMessageBaseBeforeAppend();
  else
    startMessageBase();
  MessageInfoRecord counters = currentCounters();
  if (counters.highestMessage() >= kLastMessageNumber)
    throw DosError(dos_error::kBadRecordNumber, "MSGINFO.BBS: no message number left");
  const auto number = static_cast<std::uint16_t>(counters.highestMessage() + 1);

  std::string blocks = textBlocksFor(text);
  std::size_t blockCount = blocks.size() / kBlockSize;
  MessageAppends appends;
  try {
    const auto start = static_cast<std::uint64_t>(appends.append(kMessageTextFile, kBlockSize, blocks, kAddressableBlocks));

    MessageIndexRecord index;
    index.setNumber(static_cast<std::int16_t>(number));
    index.setBoard(static_cast<std::uint8_t>(board));
    appends.appendRecord(kMessageIndexFile, index);

    AddresseeIndexRecord addressee;
    addressee.setName(toName);
    appends.appendRecord(kAddresseeIndexFile, addressee);

    appends.appendRecord(kMessageHeaderFile,
                         newHeader(number, start, blockCount, board, toName, fromName, subject, isPrivate));
  } catch (const DosError&) {
    appends.cutBack();
    throw;
  }

  counters.setHighestMessage(number);
  counters.countAdded(board);
  auto info = env().open(messageBaseFile(kMessageInfoFile), OpenMode::kReadWrite);
  writeRecord(*info, 0, counters);
  info->close();
}

}  // namespace kt
