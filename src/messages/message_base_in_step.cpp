#include "messages/message_base_in_step.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "bbsfiles/message_files.h"
#include "common/record_file.h"
#include "messages/header_scan.h"
#include "messages/header_shape.h"
#include "messages/message_base_changes.h"
#include "messages/message_tally.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr std::uint64_t kBlock = MessageTextBlock::kSize;

std::unique_ptr<File> openBaseFile(const char* name, OpenMode mode) { return env().open(messageBaseFile(name), mode); }

// The result is cut to the bytes really read, so that a short read does not pass filler zeros off
// as records.
std::string readWhole(File& file) {
  std::string bytes(static_cast<std::size_t>(file.length()), '\0');
  if (!bytes.empty()) bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
  return bytes;
}

// A deleted header needs only a deleted entry; the board is then not compared. Otherwise the
// header's number is narrowed to the signed 16-bit field, so 40000 is looked for as -25536.
bool indexEntryAgrees(const MessageIndexRecord& entry, const MessageHeaderRecord& header) {
  if (header.isDeleted()) return entry.isDeleted();
  return entry.number() == static_cast<std::int16_t>(header.number()) && entry.board() == header.board();
}

std::string_view expectedAddressee(const MessageHeaderRecord& header) {
  return header.isDeleted() ? std::string_view(AddresseeIndexRecord::kDeletedName) : header.toNameView();
}

bool addresseeAgrees(std::string_view record, const MessageHeaderRecord& header) {
  return AddresseeIndexRecord::holds(record, expectedAddressee(header));
}

// `wanted` over `held`, the bytes of the file `path`: what differs goes into
// `changes`; true when the file is to be cut to the length of `wanted`.
bool addMends(InPlaceChanges& changes, const std::string& path, const std::string& held,
                    const std::string& wanted) {
  changes.addDifferences(path, 0, held, wanted);
  return held.size() > wanted.size();
}

// The repair's refusal of a record it cannot read as a header: it is no
// header to derive records from, and not this system's to drop.
DosError noHeaderAt(std::int64_t at) {
  return DosError(dos_error::kBadRecordNumber,
                  "MSGHDR.BBS record " + std::to_string(at + 1) + " is no whole message header; the base is left as it is");
}

// Headers at the end of MSGHDR.BBS that an append cut off by a power failure
// left torn: headers not yet counted in MSGINFO.BBS (numbered above its
// highest, or 0, which no message has) whose index or addressee record, which
// an append makes durable before the headers, disagrees with them (a page of
// the headers that never reached the disk reads as zeros), or a last header
// cut short behind such records. The number of headers to keep: all but the
// first torn one and those after it. Only the headers one append writes at
// most are looked at (each has a text block); bytes among them that hold no
// header stop the repair.
std::int64_t headersBeforeTornTail(File& headers, std::int64_t count, std::int64_t whole, std::string_view index,
                                   std::string_view addressees, std::uint16_t highest) {
  std::int64_t keep = count;
  const std::int64_t first = std::max<std::int64_t>(0, count - static_cast<std::int64_t>(kMostBlocksOfAPost));
  for (std::int64_t at = count - 1; at >= first; --at) {
    const MessageHeaderRecord header = readRecord<MessageHeaderRecord>(headers, at);
    if (!holdsAMessageHeader(header)) throw noHeaderAt(at);
    if (header.number() != 0 && header.number() <= highest) break;  // counted: the append was finished
    const auto indexAt = static_cast<std::size_t>(at) * MessageIndexRecord::kSize;
    const auto addresseeAt = static_cast<std::size_t>(at) * AddresseeIndexRecord::kSize;
    if (indexAt + MessageIndexRecord::kSize > index.size() || addresseeAt + AddresseeIndexRecord::kSize > addressees.size())
      continue;  // no records to compare with: completed from the header
    const bool torn = at >= whole || header.number() == 0 ||
                      !indexEntryAgrees(MessageIndexRecord(index.substr(indexAt, MessageIndexRecord::kSize)), header) ||
                      !addresseeAgrees(addressees.substr(addresseeAt, AddresseeIndexRecord::kSize), header);
    if (torn) keep = at;
  }
  return keep;
}

// Blocks after `textEnd` that no header uses, when they are as many as one post leaves.
std::uint64_t textLengthWanted(std::uint64_t length, std::uint64_t textEnd) {
  // With textEnd 3, 768 bytes are used: a length of 1,280 gives 768, but 40,000 leaves 39,232
  // over, more than 129 blocks (33,024), and is kept. A file shorter than its headers need also
  // keeps its length.
  const std::uint64_t used = textEnd * kBlock;
  return length > used && length - used <= kMostBlocksOfAPost * kBlock ? used : length;
}

}  // namespace

bool derivedRecordCountsAgree(std::uint64_t headerLength, std::uint64_t indexLength, std::uint64_t addresseeLength) {
  const auto headers = static_cast<std::uint64_t>(roundedRecordCount(headerLength, MessageHeaderRecord::kSize));
  return indexLength == headers * MessageIndexRecord::kSize && addresseeLength == headers * AddresseeIndexRecord::kSize;
}

void checkMessageBaseInStep() {
  const std::uint64_t headerLength = env().fileLength(messageBaseFile(kMessageHeaderFile));
  if (!derivedRecordCountsAgree(headerLength, env().fileLength(messageBaseFile(kMessageIndexFile)),
                                env().fileLength(messageBaseFile(kAddresseeIndexFile))))
    return bringMessageBaseInStep();
  auto read = [](const char* name, auto record, std::int64_t index) {
    auto file = openBaseFile(name, OpenMode::kRead);
    record = readRecord<decltype(record)>(*file, index);
    file->close();
    return record;
  };
  const MessageInfoRecord info = read(kMessageInfoFile, MessageInfoRecord{}, 0);
  const std::int64_t headers = roundedRecordCount(headerLength, MessageHeaderRecord::kSize);
  const std::uint64_t textLength = env().fileLength(messageBaseFile(kMessageTextFile));
  if (headers == 0) {
    if (!MessageTally{}.agreesWith(info) || textLengthWanted(textLength, 0) != textLength) bringMessageBaseInStep();
    return;
  }
  const MessageHeaderRecord last = read(kMessageHeaderFile, MessageHeaderRecord{}, headers - 1);
  const MessageIndexRecord entry = read(kMessageIndexFile, MessageIndexRecord{}, headers - 1);
  const AddresseeIndexRecord addressee = read(kAddresseeIndexFile, AddresseeIndexRecord{}, headers - 1);
  MessageTally lastOnly;
  lastOnly.countBlocks(last);
  const bool inStep = indexEntryAgrees(entry, last) && addresseeAgrees(addressee.bytes(), last) &&
                      info.highestMessage() >= last.number() &&
                      textLengthWanted(textLength, lastOnly.textEnd()) == textLength;
  if (!inStep) bringMessageBaseInStep();
}

void bringMessageBaseInStep() {
  auto index = openBaseFile(kMessageIndexFile, OpenMode::kRead);
  auto addressees = openBaseFile(kAddresseeIndexFile, OpenMode::kRead);
  const std::string heldIndex = readWhole(*index);
  const std::string heldAddressees = readWhole(*addressees);
  std::string heldInfo(MessageInfoRecord::kSize, '\0');
  {
    auto info = openBaseFile(kMessageInfoFile, OpenMode::kRead);
    heldInfo.resize(info->readAt(0, heldInfo.data(), heldInfo.size()));
    info->close();
  }
  MessageInfoRecord counters{std::string_view(heldInfo)};
  auto headers = openBaseFile(kMessageHeaderFile, OpenMode::kRead);
  const std::uint64_t headerLength = headers->length();
  const std::int64_t count = roundedRecordCount(headerLength, MessageHeaderRecord::kSize);
  const auto whole = static_cast<std::int64_t>(headerLength / MessageHeaderRecord::kSize);
  const std::int64_t keep =
      heldInfo.size() == MessageInfoRecord::kSize
          ? headersBeforeTornTail(*headers, count, whole, heldIndex, heldAddressees, counters.highestMessage())
          : count;
  // Nothing is written before every header kept has been read whole.
  if (keep > whole) throw noHeaderAt(whole);
  std::string wantedIndex, wantedAddressees;
  MessageTally tally;
  forEachHeader(*headers, [&](std::int64_t position, MessageHeaderRecord& header) {
    if (position >= keep) return;
    if (!holdsAMessageHeader(header)) throw noHeaderAt(position);
    tally.count(header);
    tally.countBlocks(header);
    const auto at = static_cast<std::size_t>(position);
    const std::size_t indexAt = at * MessageIndexRecord::kSize, addresseeAt = at * AddresseeIndexRecord::kSize;
    std::string_view entry = std::string_view(heldIndex).substr(std::min(indexAt, heldIndex.size()), MessageIndexRecord::kSize);
    if (entry.size() == MessageIndexRecord::kSize && indexEntryAgrees(MessageIndexRecord(entry), header)) {
      wantedIndex.append(entry);
    } else {
      MessageIndexRecord fresh;
      fresh.setNumber(header.isDeleted() ? MessageIndexRecord::kDeletedNumber : static_cast<std::int16_t>(header.number()));
      fresh.setBoard(header.board());
      wantedIndex.append(fresh.bytes());
    }
    std::string_view record =
        std::string_view(heldAddressees).substr(std::min(addresseeAt, heldAddressees.size()), AddresseeIndexRecord::kSize);
    if (record.size() == AddresseeIndexRecord::kSize && addresseeAgrees(record, header)) {
      wantedAddressees.append(record);
    } else {
      AddresseeIndexRecord fresh;
      fresh.setName(expectedAddressee(header));
      wantedAddressees.append(fresh.bytes());
    }
  });
  headers->close();
  index->close();
  addressees->close();
  if (keep < count) {
    auto cut = openBaseFile(kMessageHeaderFile, OpenMode::kReadWrite);
    cut->truncate(static_cast<std::uint64_t>(keep) * MessageHeaderRecord::kSize);
    cut->close();
  }

  // The records are mended through the base's write-ahead copy, the surplus cut after.
  InPlaceChanges changes;
  const std::string indexPath = messageBaseFile(kMessageIndexFile), addresseePath = messageBaseFile(kAddresseeIndexFile);
  const bool cutIndex = addMends(changes, indexPath, heldIndex, wantedIndex);
  const bool cutAddressees = addMends(changes, addresseePath, heldAddressees, wantedAddressees);
  if (heldInfo.size() < MessageInfoRecord::kSize || !tally.agreesWith(counters)) {
    tally.applyTo(counters);
    changes.addDifferences(messageBaseFile(kMessageInfoFile), 0, heldInfo, counters.bytes());
  }
  changeMessageBase(changes);
  for (const auto& [cut, path, length] : {std::tuple{cutIndex, indexPath, wantedIndex.size()},
                                          std::tuple{cutAddressees, addresseePath, wantedAddressees.size()}}) {
    if (!cut) continue;
    auto file = env().open(path, OpenMode::kReadWrite);
    file->truncate(length);
    file->close();
  }

  auto texts = openBaseFile(kMessageTextFile, OpenMode::kReadWrite);
  const std::uint64_t textLength = texts->length();
  const std::uint64_t wantedLength = textLengthWanted(textLength, tally.textEnd());
  if (wantedLength != textLength) texts->truncate(wantedLength);
  texts->close();
}

}  // namespace kt
