#pragma once
// Marking a message as deleted: the header's deleted bit, the active counters,
// the index entry and the addressee entry. The text blocks stay where they are;
// reclaiming them is the BBS's own business.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bbsfiles/message_files.h"
#include "messages/changed_record_spans.h"
#include "messages/message_index_table.h"
#include "messages/message_tally.h"
#include "platform/env.h"

namespace kt {

// `header` is record `headerIndex` of MSGHDR.BBS; it gets its deleted bit. The
// four records change in one step through the base's write-ahead copy, under
// the base's lock (`header` is read again under it: a change a stopped run
// left is completed first). A header already marked is left alone (its
// counters were taken off when it was marked).
void markMessageDeleted(std::int64_t headerIndex, MessageHeaderRecord& header);

// The same steps over files kept open, for marking many messages in one scan
// of the headers with few writes. The counters and the index are read once
// (the index on the first mark), the addressee records of a read of headers
// at its first mark. A marked header gets its deleted bit in the buffer of
// the scan's read, and goes out from there with its neighbours; so do the
// changed records of the addressees and the index, out of what is held of
// those files: marks close together, with the unchanged records between them,
// go out in one write.
// flush, which the scan calls after each read of headers, writes the headers
// of that read, the addressee records, the index entries and then the
// counters. The scan runs against files whose writes are held, and makes them
// all in one step (the base's write-ahead copy): a deleted header whose index
// entry is marked has its addressee record marked too, so a later scan looks
// into the addressees only where the index entry of a deleted header is not
// marked yet.
class MessageDeleter {
 public:
  MessageDeleter(File& headers, File& info, File& index, File& addressees);
  // `header` is record `headerIndex`, in the buffer of the current read.
  void markDeleted(std::int64_t headerIndex, MessageHeaderRecord& header);
  // `header`, record `headerIndex`, was deleted before this run: when a run
  // stopped half way left its index entry unmarked, the index entry and the
  // addressee record are marked now. The counters are left to settleCounters.
  void completeEarlierMark(std::int64_t headerIndex, const MessageHeaderRecord& header) {
    if (indexTable_ ? indexTable_->isMarkedAt(headerIndex) : indexEntryReadMarked(headerIndex)) return;  // as nearly always
    completeUnmarked(headerIndex, header);
  }
  // After the last read of a whole scan: the counters as the headers hold
  // them, written when they differ.
  void settleCounters(const MessageTally& tally);
  // Writes the marked headers out of `records`, the buffer of the current read
  // (record `first` at its start), the held records of the index and the
  // addressees, then the counters when marks changed them since the last call.
  void flush(std::int64_t first, std::string_view records);

 private:
  bool indexEntryReadMarked(std::int64_t headerIndex);
  void completeUnmarked(std::int64_t headerIndex, const MessageHeaderRecord& header);
  void holdAddresseesFor(std::int64_t headerIndex);
  void holdAddresseesFrom(std::int64_t headerIndex);
  void markHeldAddressee(std::int64_t headerIndex);
  void writeHeldAddressees();
  void writeIndexEntries();
  void writeCounters();

  File& info_;
  File& index_;
  File& addressees_;
  MessageInfoRecord counters_;
  bool countersChanged_ = false;

  // MSGIDX.BBS as read at the first mark, with the marks made since: the
  // changed entries go out of it.
  std::optional<MessageIndexTable> indexTable_;
  // Until the first mark: the index entries of the current read of headers,
  // from indexReadFrom_ on, read at its first deleted header (a scan that
  // marks nothing need not hold the whole index).
  std::string indexRead_;
  std::int64_t indexReadFrom_ = 0;
  std::int64_t indexReadEnd_ = 0;
  // MSGTOIDX.BBS as read from record addresseesFrom_ up to addresseesEnd_ (or
  // its end), with the marks made since: the changed records go out of it.
  // Dropped once written, so that the next read of headers reads it anew.
  std::optional<std::int64_t> addresseesFrom_;
  std::int64_t addresseesEnd_ = 0;
  std::string addresseesRead_;
  ChangedRecordSpans headerSpans_;
  ChangedRecordSpans indexSpans_;
  ChangedRecordSpans addresseeSpans_;
};

}  // namespace kt
