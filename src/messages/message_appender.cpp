#include "messages/message_appender.h"

#include <cstdio>
#include <utility>

#include "bbsfiles/message_files.h"
#include "common/directory_sync.h"
#include "common/file_helpers.h"
#include "common/record_file.h"
#include "common/text_file.h"
#include "messages/append_message.h"
#include "messages/message_base_in_step.h"
#include "messages/message_base_presence.h"

namespace kt {

namespace {

// 65535 read as s16 is -1, the deleted mark of MSGIDX.BBS: the last number a
// message can get is 65534.
constexpr std::uint16_t kLastMessageNumber = 65534;
constexpr std::uint64_t kAddressableBlocks = 65536;
constexpr std::uint64_t kBlockSize = MessageTextBlock::kSize;
constexpr const char* kNoNumberLeft = "MSGINFO.BBS: no message number left";
constexpr const char* kNoBlockLeft = "MSGTXT.BBS holds the most records the base can address";

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// The five files of a new base, empty, before anything is written into one:
// a run stopped in between leaves only empty files, which count as no base.
// Their names are flushed with their directory before anything is written, so
// that a power failure cannot keep some of the five and not the others.
void startMessageBase() {
  for (const char* name : {kMessageInfoFile, kMessageIndexFile, kMessageHeaderFile, kMessageTextFile, kAddresseeIndexFile}) {
    const std::string path = messageBaseFile(name);
    if (!fileExists(path)) env().open(path, OpenMode::kReadWrite)->close();
  }
  syncDirectoryOf(messageBaseFile(kMessageHeaderFile));
}

}  // namespace

struct MessageAppender::Waiting {
  MessageHeaderRecord header;  // all but the number and the start block
  std::string toName;
  std::string blocks;
};

// A file the run appends records to, with its length as the run left it.
struct AppendedFile {
  std::unique_ptr<File> file;
  std::size_t recordSize = 0;
  std::uint64_t length = 0;

  std::uint64_t recordCount() const { return static_cast<std::uint64_t>(roundedRecordCount(length, recordSize)); }
  // Writes `bytes` at the record count, as a single append does.
  void append(std::string_view bytes) {
    const std::uint64_t at = recordCount() * recordSize;
    if (bytes.empty()) return;
    file->writeAt(at, bytes.data(), bytes.size());
    length = std::max(length, at + bytes.size());
  }
};

struct MessageAppender::OpenBase {
  // In the order a write appends to them: the headers after what they point to.
  AppendedFile text, index, addressee, header;
  std::unique_ptr<File> info;
  MessageInfoRecord counters;

  ~OpenBase() {
    for (AppendedFile* f : {&text, &index, &addressee, &header}) closeQuietly(f->file);
    closeQuietly(info);
  }
  // Whether nobody changed the base since this run's last write.
  bool asLeft() {
    for (AppendedFile* f : {&text, &index, &addressee, &header})
      if (f->file->length() != f->length) return false;
    MessageInfoRecord held;
    return info->readAt(0, held.data(), MessageInfoRecord::kSize) == MessageInfoRecord::kSize && held == counters;
  }
};

MessageAppender::MessageAppender() = default;
MessageAppender::~MessageAppender() = default;

void MessageAppender::openBase() {
  if (messageBaseExists())
    checkMessageBaseInStep();
  else
    startMessageBase();
  auto base = std::make_unique<OpenBase>();
  const std::pair<AppendedFile*, std::pair<const char*, std::size_t>> files[] = {
      {&base->text, {kMessageTextFile, kBlockSize}},
      {&base->index, {kMessageIndexFile, MessageIndexRecord::kSize}},
      {&base->addressee, {kAddresseeIndexFile, AddresseeIndexRecord::kSize}},
      {&base->header, {kMessageHeaderFile, MessageHeaderRecord::kSize}}};
  for (const auto& [file, what] : files) {
    file->file = env().open(messageBaseFile(what.first), OpenMode::kReadWrite);
    file->recordSize = what.second;
    file->length = file->file->length();
  }
  base->info = env().open(messageBaseFile(kMessageInfoFile), OpenMode::kReadWrite);
  base->counters = readRecord<MessageInfoRecord>(*base->info, 0);
  base_ = std::move(base);
}

void MessageAppender::add(int board, const std::string& toName, const std::string& fromName,
                          const std::string& subject, bool isPrivate, std::string_view text) {
  if (!isValidBoard(board)) throw DosError(dos_error::kBadRecordNumber, "board " + std::to_string(board));
  using namespace message_attribute;
  const DateTime now = env().now();
  Waiting message;
  MessageHeaderRecord& header = message.header;
  message.blocks = textBlocksFor(text);
  header.setBlockCount(static_cast<std::uint16_t>(message.blocks.size() / kBlockSize));
  header.setAttributes(static_cast<std::uint8_t>(kWrittenByUs | kLocal | (isPrivate ? kPrivate : 0)));
  header.setBoard(static_cast<std::uint8_t>(board));
  header.setPostTime(twoDigits(now.hour) + ":" + twoDigits(now.minute));
  header.setPostDate(twoDigits(now.month) + "-" + twoDigits(now.day) + "-" + twoDigits(now.year));
  header.setToName(toName);
  header.setFromName(fromName);
  header.setSubject(subject);
  message.toName = toName;
  waitingBlocks_ += message.blocks.size() / kBlockSize;
  waiting_.push_back(std::move(message));
}

bool MessageAppender::hasRoomFor(std::string_view text) const {
  const std::uint64_t blocks = (text.size() + MessageTextBlock::kTextCapacity - 1) / MessageTextBlock::kTextCapacity;
  return waiting_.empty() || waitingBlocks_ + blocks <= kMostBlocksOfAPost;
}

void MessageAppender::write() {
  if (waiting_.empty()) return;
  const std::vector<Waiting> batch = std::move(waiting_);
  waiting_.clear();
  waitingBlocks_ = 0;
  try {
    if (base_ && !base_->asLeft()) base_.reset();
    if (!base_) openBase();
  } catch (const DosError&) {
    base_.reset();
    throw;
  }
  OpenBase& base = *base_;

  // The messages that get a number and blocks a header can address.
  const std::uint64_t textStart = base.text.recordCount();
  std::size_t fit = 0;
  const char* refusal = nullptr;
  for (std::uint64_t blocks = 0; fit < batch.size(); ++fit) {
    if (base.counters.highestMessage() + fit + 1 > kLastMessageNumber) {
      refusal = kNoNumberLeft;
      break;
    }
    blocks += batch[fit].blocks.size() / kBlockSize;
    if (textStart + blocks > kAddressableBlocks) {
      refusal = kNoBlockLeft;
      break;
    }
  }

  std::string blocks, indexes, addressees, headers;
  MessageInfoRecord counters = base.counters;
  std::uint64_t start = textStart;
  for (std::size_t i = 0; i < fit; ++i) {
    const auto number = static_cast<std::uint16_t>(counters.highestMessage() + 1);
    MessageHeaderRecord header = batch[i].header;
    header.setNumber(number);
    header.setStartBlock(static_cast<std::uint16_t>(start));  // above 32767: the same 16 bits
    start += header.blockCount();
    blocks += batch[i].blocks;
    MessageIndexRecord index;
    index.setNumber(static_cast<std::int16_t>(number));
    index.setBoard(header.board());
    indexes += index.bytes();
    AddresseeIndexRecord addressee;
    addressee.setName(batch[i].toName);
    addressees += addressee.bytes();
    headers += header.bytes();
    counters.setHighestMessage(number);
    counters.countAdded(header.board());
  }

  if (fit > 0) {
    // What the headers point to is on the disk before the headers are
    // written, and the headers before the counters: a power failure leaves
    // no header without its text and records, and no counters ahead of the
    // headers. Four flushes a write, however many messages it holds.
    AppendedFile* const pointedTo[] = {&base.text, &base.index, &base.addressee};
    const std::pair<AppendedFile*, const std::string*> steps[] = {
        {&base.text, &blocks}, {&base.index, &indexes}, {&base.addressee, &addressees}, {&base.header, &headers}};
    std::vector<std::pair<AppendedFile*, std::uint64_t>> extended;
    try {
      for (const auto& [file, bytes] : steps) {
        if (file == &base.header) {
          for (AppendedFile* f : pointedTo) f->file->startWriteback();
          for (AppendedFile* f : pointedTo) f->file->sync();
        }
        extended.emplace_back(file, file->length);
        file->append(*bytes);
      }
      base.header.file->sync();
    } catch (const DosError&) {
      // Until the headers are there the messages are not: cut every file
      // extended back to its old length, as far as that still can be done.
      for (const auto& [file, oldLength] : extended) {
        try {
          if (file->file->length() > oldLength) file->file->truncate(oldLength);
        } catch (const DosError&) {
        }
      }
      base_.reset();
      throw;
    }
    try {
      writeRecord(*base.info, 0, counters);
    } catch (const DosError&) {
      base_.reset();
      throw;
    }
    base.counters = counters;
  }
  if (refusal) throw DosError(dos_error::kBadRecordNumber, refusal);
}

void MessageAppender::close() {
  if (!base_) return;
  std::unique_ptr<OpenBase> base = std::move(base_);
  for (AppendedFile* f : {&base->text, &base->index, &base->addressee, &base->header}) {
    f->file->close();
    f->file.reset();
  }
  // The counters of the last write on the disk too: the base is whole and in step there when the run ends.
  base->info->sync();
  base->info->close();
  base->info.reset();
}

}  // namespace kt
