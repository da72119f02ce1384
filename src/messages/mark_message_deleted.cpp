#include "messages/mark_message_deleted.h"

#include <string_view>

#include "common/held_writes_file.h"
#include "common/record_file.h"
#include "messages/header_scan.h"
#include "messages/message_base_changes.h"
#include "messages/message_base_lock.h"
#include "messages/message_base_presence.h"

namespace kt {

namespace {

// The open file `name` of the base, its writes held in `changes`.
struct HeldBaseFile {
  HeldBaseFile(const char* name, InPlaceChanges& changes)
      : file(env().open(messageBaseFile(name), OpenMode::kRead)), held(*file, messageBaseFile(name), changes) {}
  std::unique_ptr<File> file;
  HeldWritesFile held;
};

void setDeletedBit(MessageHeaderRecord& header) {
  header.setAttributes(static_cast<std::uint8_t>(header.attributes() | message_attribute::kDeleted));
}

void markIndexEntry(File& index, MessageIndexTable& table, std::int64_t headerIndex, const MessageHeaderRecord& header) {
  if (auto position = table.takeFirst(static_cast<std::int16_t>(header.number()), headerIndex))
    writeRecord(index, *position, table.entry(*position));
}

AddresseeIndexRecord deletedAddressee() {
  AddresseeIndexRecord entry;
  entry.setName(AddresseeIndexRecord::kDeletedName);
  return entry;
}

}  // namespace

void markMessageDeleted(std::int64_t headerIndex, MessageHeaderRecord& header) {
  const auto lock = lockMessageBase();  // and a change a stopped run left half made completed
  if (!messageBaseExists()) throw DosError(dos_error::kFileNotFound, messageBaseFile(kMessageHeaderFile));

  InPlaceChanges changes;
  {
    HeldBaseFile headers(kMessageHeaderFile, changes), info(kMessageInfoFile, changes),
        index(kMessageIndexFile, changes), addressees(kAddresseeIndexFile, changes);
    // The record as it stands now: a completed change may have marked it.
    header = readRecord<MessageHeaderRecord>(headers.held, headerIndex);
    if (header.isDeleted()) return;
    setDeletedBit(header);
    writeRecord(headers.held, headerIndex, header);
    MessageInfoRecord counters = readRecord<MessageInfoRecord>(info.held, 0);
    counters.countRemoved(header.board());
    writeRecord(info.held, 0, counters);
    MessageIndexTable table(index.held);
    markIndexEntry(index.held, table, headerIndex, header);
    writeRecord(addressees.held, headerIndex, deletedAddressee());
    for (HeldBaseFile* f : {&headers, &info, &index, &addressees}) f->file->close();
  }
  changeMessageBase(changes);
}

// Unchanged records between two marked ones are written back with exactly the
// bytes read moments before (the headers and addressee records of the current
// read of headers; index entries as held in the table, which was read whole at
// the first mark and carries this run's marks): one write instead of two saves
// a system call, and their bytes stay the same. Up to about 12 KB of
// unchanged records costs less to write again than the call it saves.
namespace {
constexpr std::int64_t kMaxBridgedIndexEntries = 4096;  // of 3 bytes
constexpr std::int64_t kMaxBridgedAddressees = 341;     // of 36 bytes
constexpr std::size_t kAddresseeSize = AddresseeIndexRecord::kSize;
}  // namespace

MessageDeleter::MessageDeleter(File& headers, File& info, File& index, File& addressees)
    : info_(info),
      index_(index),
      addressees_(addressees),
      counters_(readRecord<MessageInfoRecord>(info, 0)),
      headerSpans_(headers, MessageHeaderRecord::kSize, kMaxBridgedHeaders),
      indexSpans_(index, MessageIndexRecord::kSize, kMaxBridgedIndexEntries),
      addresseeSpans_(addressees, kAddresseeSize, kMaxBridgedAddressees) {}

void MessageDeleter::markDeleted(std::int64_t headerIndex, MessageHeaderRecord& header) {
  if (header.isDeleted()) return;
  // The reads a mark needs come before any change.
  if (!indexTable_) indexTable_.emplace(index_);
  holdAddresseesFor(headerIndex);

  setDeletedBit(header);
  headerSpans_.changed(headerIndex);
  if (auto position = indexTable_->takeFirst(static_cast<std::int16_t>(header.number()), headerIndex))
    indexSpans_.changed(*position);
  markHeldAddressee(headerIndex);
  counters_.countRemoved(header.board());
  countersChanged_ = true;
}

bool MessageDeleter::indexEntryReadMarked(std::int64_t headerIndex) {
  constexpr std::size_t kEntry = MessageIndexRecord::kSize;
  if (headerIndex < indexReadFrom_ || headerIndex >= indexReadEnd_) {
    const auto perRead = static_cast<std::int64_t>(kHeadersPerRead);
    indexReadFrom_ = headerIndex;
    indexReadEnd_ = (headerIndex / perRead + 1) * perRead;
    indexRead_.resize(static_cast<std::size_t>(indexReadEnd_ - headerIndex) * kEntry);
    indexRead_.resize(index_.readAt(static_cast<std::uint64_t>(headerIndex) * kEntry, indexRead_.data(), indexRead_.size()));
  }
  const auto at = static_cast<std::size_t>(headerIndex - indexReadFrom_) * kEntry;
  return at + kEntry <= indexRead_.size() && MessageIndexRecord(std::string_view(indexRead_).substr(at, kEntry)).isDeleted();
}

void MessageDeleter::completeUnmarked(std::int64_t headerIndex, const MessageHeaderRecord& header) {
  if (!indexTable_) indexTable_.emplace(index_);
  auto position = indexTable_->completeMark(static_cast<std::int16_t>(header.number()), headerIndex);
  if (!position) return;  // marked: its addressee record was written before it
  indexSpans_.changed(*position);
  holdAddresseesFor(headerIndex);
  const auto offset = static_cast<std::size_t>(headerIndex - *addresseesFrom_) * kAddresseeSize;
  const std::string_view held = std::string_view(addresseesRead_).substr(std::min(offset, addresseesRead_.size()));
  if (!AddresseeIndexRecord::holds(held.substr(0, kAddresseeSize), AddresseeIndexRecord::kDeletedName))
    markHeldAddressee(headerIndex);
}

void MessageDeleter::settleCounters(const MessageTally& tally) {
  if (tally.agreesWith(counters_)) return;
  tally.applyTo(counters_);
  countersChanged_ = true;
  writeCounters();
}

void MessageDeleter::holdAddresseesFor(std::int64_t headerIndex) {
  if (!addresseesFrom_ || headerIndex < *addresseesFrom_ || headerIndex >= addresseesEnd_)
    holdAddresseesFrom(headerIndex);
}

// The addressee records from the first mark in a read of headers to the end
// of that read. What is held is written first, so that the records read carry
// every earlier mark.
void MessageDeleter::holdAddresseesFrom(std::int64_t headerIndex) {
  writeHeldAddressees();
  const auto perRead = static_cast<std::int64_t>(kHeadersPerRead);
  addresseesEnd_ = (headerIndex / perRead + 1) * perRead;
  addresseesRead_.resize(static_cast<std::size_t>(addresseesEnd_ - headerIndex) * kAddresseeSize);
  std::uint64_t offset = static_cast<std::uint64_t>(headerIndex) * kAddresseeSize;
  addresseesRead_.resize(addressees_.readAt(offset, addresseesRead_.data(), addresseesRead_.size()));
  addresseesFrom_ = headerIndex;
}

// A record past the end of a short MSGTOIDX.BBS is written all the same, the
// records between the end and it as zeros (what the file would read as there).
void MessageDeleter::markHeldAddressee(std::int64_t headerIndex) {
  static const AddresseeIndexRecord deleted = deletedAddressee();
  const auto offset = static_cast<std::size_t>(headerIndex - *addresseesFrom_) * kAddresseeSize;
  if (addresseesRead_.size() < offset + kAddresseeSize) addresseesRead_.resize(offset + kAddresseeSize, '\0');
  addresseesRead_.replace(offset, kAddresseeSize, deleted.bytes());
  addresseeSpans_.changed(headerIndex);
}

void MessageDeleter::writeHeldAddressees() {
  if (!addresseesFrom_) return;
  const std::int64_t from = *addresseesFrom_;
  addresseesFrom_.reset();  // read anew after any write, failed or not
  addresseeSpans_.writeFrom(from, addresseesRead_);
}

void MessageDeleter::writeIndexEntries() {
  if (indexTable_) indexSpans_.writeFrom(0, indexTable_->bytes());
}

void MessageDeleter::flush(std::int64_t first, std::string_view records) {
  headerSpans_.writeFrom(first, records);
  writeHeldAddressees();
  writeIndexEntries();
  writeCounters();
}

void MessageDeleter::writeCounters() {
  if (!countersChanged_) return;
  writeRecord(info_, 0, counters_);
  countersChanged_ = false;
}

}  // namespace kt
