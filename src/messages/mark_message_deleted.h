#pragma once
// Marking a message as deleted: the header's deleted bit, the active counters,
// the index entry and the addressee entry. The text blocks stay where they are;
// reclaiming them is the BBS's own business.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bbsfiles/message_files.h"
#include "messages/message_index_table.h"
#include "messages/record_run_writer.h"
#include "platform/env.h"

namespace kt {

// `header` is record `headerIndex` of MSGHDR.BBS; it gets its deleted bit. Each
// file is opened, changed and closed in its step. A header already marked is
// left alone (its counters were taken off when it was marked).
void markMessageDeleted(std::int64_t headerIndex, MessageHeaderRecord& header);

// The same steps over files kept open, for marking many messages in one scan
// with few writes. The counters and the index are read once (the index on the
// first mark), the addressee records of a scan's read of headers at its first
// mark. The changed records of each file are held and written in runs: marks
// close together, with the unchanged records between them, go out in one write
// (the scan hands over the headers it leaves unchanged through keepHeader).
// flush, which the scan calls after each read of headers and at its end,
// writes what is held and then the counters.
class MessageDeleter {
 public:
  MessageDeleter(File& headers, File& info, File& index, File& addressees);
  void markDeleted(std::int64_t headerIndex, MessageHeaderRecord& header);
  // Header `headerIndex`, as read, stays as it is; it may go out between two
  // marked headers.
  void keepHeader(std::int64_t headerIndex, const MessageHeaderRecord& header) {
    if (headerWriter_.holdsRun()) keepHeldHeader(headerIndex, header);
  }
  // Writes the held records of the headers, the index and the addressees, then
  // the counters when marks changed them since the last call.
  void flush();
  // After a failure: every write of flush that still succeeds (the counters
  // again if their write failed); further failures are ignored. When the
  // headers' own write failed, the held marks are not made: nothing else of
  // them is written, so no index or addressee entry is marked for a message
  // whose header stays active.
  void flushWhatItCan();
  // False after the headers of the held marks could not be written.
  bool heldMarksWritten() const { return !headersFailed_; }

 private:
  void keepHeldHeader(std::int64_t headerIndex, const MessageHeaderRecord& header);
  void holdAddresseesFrom(std::int64_t headerIndex);
  void writeCounters();

  File& info_;
  File& index_;
  File& addressees_;
  MessageInfoRecord counters_;
  bool countersChanged_ = false;
  bool headersFailed_ = false;

  // Runs a write of the header records; a failure marks the held marks as not made.
  template <typename Step>
  void onHeaders(Step&& step) {
    try {
      step();
    } catch (const DosError&) {
      headersFailed_ = true;
      throw;
    }
  }
  std::optional<MessageIndexTable> indexTable_;
  // MSGTOIDX.BBS as read from record addresseesFrom_ up to addresseesEnd_ (or
  // its end), with the marks made since; dropped by flush so that the next read
  // of headers reads it anew.
  std::optional<std::int64_t> addresseesFrom_;
  std::int64_t addresseesEnd_ = 0;
  std::string addresseesRead_;
  RecordRunWriter headerWriter_;
  RecordRunWriter indexWriter_;
  RecordRunWriter addresseeWriter_;
};

}  // namespace kt
