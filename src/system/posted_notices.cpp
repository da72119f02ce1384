/*
 * Works out which notices of a carrier check already stand in the message base. Unfound notices
 * wait in a map under addressee and text, while the headers from the check's starting point on are
 * read in batches. The message text is fetched only for a header whose board, subject and sender
 * fit, and such a header settles at most one notice. The search ends early once none is waiting.
 */
#include "system/posted_notices.h"

#include <deque>
#include <map>
#include <memory>

#include "bbsfiles/message_files.h"
#include "common/numeric_value.h"
#include "common/text_file.h"
#include "messages/text_block_reader.h"
#include "platform/env.h"
#include "system/carrier_notice.h"

namespace kt {

namespace {

// Names are cut to this length before they are compared with those in a header.
constexpr std::size_t kNameLength = 35;
constexpr std::size_t kHeadersPerRead = 700;

}  // namespace

std::int64_t messageHeaderCount() {
  const std::string path = messageBaseFile(kMessageHeaderFile);
  if (!fileExists(path)) return 0;
  // The division drops a part record at the end of the file.
  return static_cast<std::int64_t>(env().fileLength(path) / MessageHeaderRecord::kSize);
}

std::vector<bool> noticesInBase(const CarrierCheckRecord& record) {
  std::vector<bool> found(record.notices.size(), false);
  const std::string headerPath = messageBaseFile(kMessageHeaderFile);
  const std::string textPath = messageBaseFile(kMessageTextFile);
  if (record.notices.empty() || !fileExists(headerPath) || !fileExists(textPath)) return found;
  auto headers = env().open(headerPath, OpenMode::kRead);
  const std::uint64_t total = headers->length() / MessageHeaderRecord::kSize;
  // A negative start counts as zero, so the whole base is searched.
  const auto first = static_cast<std::uint64_t>(std::max<std::int64_t>(record.headersBefore, 0));
  if (total <= first) return found;

  // The notices not yet found, by addressee and text, in the order posted.
  std::map<std::pair<std::string, std::string>, std::deque<std::size_t>> waiting;
  for (std::size_t i = 0; i < record.notices.size(); ++i) {
    const LostCarrier& notice = record.notices[i];
    // Notices with the same addressee and text share one queue, so two of them need two headers.
    waiting[{notice.caller.substr(0, kNameLength), carrierNoticeText(record.templateLines, notice)}].push_back(i);
  }
  const auto board = static_cast<int>(roundedValue(numericValue(record.board)));
  const std::string sysop = record.sysop.substr(0, kNameLength);

  auto texts = env().open(textPath, OpenMode::kRead);
  TextBlockReader blocks(*texts);
  std::string buffer;
  for (std::uint64_t read = first; read < total && !waiting.empty(); read += kHeadersPerRead) {
    const std::uint64_t count = std::min<std::uint64_t>(kHeadersPerRead, total - read);
    buffer.resize(static_cast<std::size_t>(count) * MessageHeaderRecord::kSize);
    // A short read shrinks the buffer, and the loop below takes whole records only.
    buffer.resize(headers->readAt(read * MessageHeaderRecord::kSize, buffer.data(), buffer.size()));
    for (std::size_t at = 0; at + MessageHeaderRecord::kSize <= buffer.size(); at += MessageHeaderRecord::kSize) {
      const MessageHeaderRecord header(std::string_view(buffer).substr(at, MessageHeaderRecord::kSize));
      if (header.board() != board || header.subjectView() != kCarrierNoticeSubject || header.fromNameView() != sysop)
        continue;
      std::string text;
      for (std::uint16_t block = 0; block < header.blockCount(); ++block)
        text.append(blocks.blockText(static_cast<std::uint16_t>(header.startBlock() + block)));
      // An empty text sorts before any other, so this finds the addressee's first entry.
      for (auto entry = waiting.lower_bound({std::string(header.toNameView()), std::string()});
           entry != waiting.end() && entry->first.first == header.toNameView(); ++entry) {
        if (!text.ends_with(entry->first.second)) continue;
        found[entry->second.front()] = true;
        entry->second.pop_front();
        // Erasing invalidates the iterator, so the break must follow before the loop advances it.
        if (entry->second.empty()) waiting.erase(entry);
        break;
      }
    }
  }
  headers->close();
  texts->close();
  return found;
}

}  // namespace kt
