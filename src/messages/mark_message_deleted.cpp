#include "messages/mark_message_deleted.h"

#include "common/record_file.h"
#include "messages/message_base_presence.h"

namespace kt {

namespace {

template <typename Change>
void changeFile(const char* fileName, Change&& change) {
  auto file = env().open(messageBaseFile(fileName), OpenMode::kReadWrite);
  change(*file);
  file->close();
}

void setDeletedBit(MessageHeaderRecord& header) {
  header.setAttributes(static_cast<std::uint8_t>(header.attributes() | message_attribute::kDeleted));
}

void markIndexEntry(File& index, MessageIndexTable& table, const MessageHeaderRecord& header) {
  if (auto position = table.takeFirst(static_cast<std::int16_t>(header.number())))
    writeRecord(index, *position, table.entry(*position));
}

AddresseeIndexRecord deletedAddressee() {
  AddresseeIndexRecord entry;
  entry.setName(AddresseeIndexRecord::kDeletedName);
  return entry;
}

}  // namespace

void markMessageDeleted(std::int64_t headerIndex, MessageHeaderRecord& header) {
  if (header.isDeleted()) return;
  if (!messageBaseExists()) throw DosError(dos_error::kFileNotFound, messageBaseFile(kMessageHeaderFile));

  setDeletedBit(header);
  changeFile(kMessageHeaderFile, [&](File& file) { writeRecord(file, headerIndex, header); });

  changeFile(kMessageInfoFile, [&](File& file) {
    MessageInfoRecord info = readRecord<MessageInfoRecord>(file, 0);
    info.countRemoved(header.board());
    writeRecord(file, 0, info);
  });

  changeFile(kMessageIndexFile, [&](File& file) {
    MessageIndexTable table(file);
    markIndexEntry(file, table, header);
  });

  changeFile(kAddresseeIndexFile, [&](File& file) { writeRecord(file, headerIndex, deletedAddressee()); });
}

MessageDeleter::MessageDeleter(File& headers, File& info, File& index, File& addressees)
    : headers_(headers),
      info_(info),
      index_(index),
      addressees_(addressees),
      counters_(readRecord<MessageInfoRecord>(info, 0)) {}

void MessageDeleter::markDeleted(std::int64_t headerIndex, MessageHeaderRecord& header) {
  if (header.isDeleted()) return;
  setDeletedBit(header);
  writeRecord(headers_, headerIndex, header);
  if (!indexTable_) indexTable_.emplace(index_);
  markIndexEntry(index_, *indexTable_, header);
  writeRecord(addressees_, headerIndex, deletedAddressee());
  counters_.countRemoved(header.board());
  countersChanged_ = true;
}

void MessageDeleter::writeCounters() {
  if (!countersChanged_) return;
  writeRecord(info_, 0, counters_);
  countersChanged_ = false;
}

}  // namespace kt
