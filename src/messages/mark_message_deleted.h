#pragma once
// Marking a message as deleted: the header's deleted bit, the active counters,
// the index entry and the addressee entry. The text blocks stay where they are;
// reclaiming them is the BBS's own business.
#include <cstdint>
#include <memory>
#include <optional>

#include "bbsfiles/message_files.h"
#include "messages/message_index_table.h"
#include "platform/env.h"

namespace kt {

// `header` is record `headerIndex` of MSGHDR.BBS; it gets its deleted bit. Each
// file is opened, changed and closed in its step. A header already marked is
// left alone (its counters were taken off when it was marked).
void markMessageDeleted(std::int64_t headerIndex, MessageHeaderRecord& header);

// The same steps over files kept open, for marking many messages in one scan.
// The counters and the index are read once (the index on the first mark).
// Each mark writes its header, index and addressee records at once; the
// counters, one record changed by every mark, are written by writeCounters,
// which the scan calls after each large read and at its end.
class MessageDeleter {
 public:
  MessageDeleter(File& headers, File& info, File& index, File& addressees);
  void markDeleted(std::int64_t headerIndex, MessageHeaderRecord& header);
  // Writes MSGINFO.BBS when marks changed its counters since the last call.
  void writeCounters();

 private:
  File& headers_;
  File& info_;
  File& index_;
  File& addressees_;
  MessageInfoRecord counters_;
  bool countersChanged_ = false;
  std::optional<MessageIndexTable> indexTable_;
};

}  // namespace kt
