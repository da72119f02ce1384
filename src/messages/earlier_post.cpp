/*
 * Finds out whether a given post is already in the message base. headerCountBeforePost gives the
 * number of headers at one moment; baseHoldsPost later looks only at headers from such a position
 * on, first comparing the header fields and then, for those that match, the stored text. Both
 * bring in the in-step check before they count.
 */
#include "messages/earlier_post.h"

#include <memory>
#include <string>

#include "bbsfiles/message_files.h"
#include "common/numeric_value.h"
#include "common/record_file.h"
#include "messages/message_base_in_step.h"
#include "messages/message_base_presence.h"
#include "messages/posted_line_ends.h"
#include "platform/env.h"

namespace kt {

namespace {

// The request's names and subject are cut to these lengths before comparing, because the header
// holds no more: a name of 40 characters would otherwise never match its own post.
constexpr std::size_t kNameLength = 35;
constexpr std::size_t kSubjectLength = 72;

bool isPostOf(const MessageHeaderRecord& header, const PostRequest& request) {
  const auto board = static_cast<int>(roundedValue(numericValue(request.boardText)));
  return header.board() == board && header.isPrivate() == request.isPrivate &&
         (header.attributes() & message_attribute::kWrittenByUs) != 0 &&
         header.toNameView() == std::string_view(request.toName).substr(0, kNameLength) &&
         header.fromNameView() == std::string_view(request.fromName).substr(0, kNameLength) &&
         header.subjectView() == std::string_view(request.subject).substr(0, kSubjectLength);
}

// The message's text as its blocks hold it.
std::string messageText(File& texts, const MessageHeaderRecord& header) {
  std::string blocks(std::size_t{header.blockCount()} * MessageTextBlock::kSize, '\0');
  // A text file that ends early returns fewer bytes, and the buffer shrinks to them. The loop then
  // takes whole blocks only: of 300 bytes read, the first 256 count and the other 44 are dropped.
  blocks.resize(texts.readAt(std::uint64_t{header.startBlock()} * MessageTextBlock::kSize, blocks.data(), blocks.size()));
  std::string text;
  for (std::size_t at = 0; at + MessageTextBlock::kSize <= blocks.size(); at += MessageTextBlock::kSize)
    text += MessageTextBlock(std::string_view(blocks).substr(at, MessageTextBlock::kSize)).text();
  return text;
}

}  // namespace

std::int64_t headerCountBeforePost() {
  if (!messageBaseExists()) return 0;
  checkMessageBaseInStep();
  return roundedRecordCount(env().fileLength(messageBaseFile(kMessageHeaderFile)), MessageHeaderRecord::kSize);
}

bool baseHoldsPost(std::int64_t fromHeader, const PostRequest& request, std::string_view text) {
  const std::int64_t count = headerCountBeforePost();
  // Nothing was added since fromHeader, so the files need not be opened. A missing base counts as
  // 0 and ends here too when fromHeader is 0.
  if (count <= fromHeader) return false;
  auto headers = env().open(messageBaseFile(kMessageHeaderFile), OpenMode::kRead);
  auto texts = env().open(messageBaseFile(kMessageTextFile), OpenMode::kRead);
  // Brought to the line ends of a stored text, since the comparison below is exact.
  const std::string storedText = withLoneLineFeedsAsCr(text);
  bool found = false;
  for (std::int64_t at = std::max<std::int64_t>(fromHeader, 0); at < count && !found; ++at) {
    const MessageHeaderRecord header = readRecord<MessageHeaderRecord>(*headers, at);
    if (!isPostOf(header, request)) continue;
    const std::string stored = messageText(*texts, header);
    // The first stored line is not part of the caller's text and is skipped: a stored "abc\rHello"
    // is compared as "Hello". A stored text without any CR never matches.
    const std::size_t controlLineEnd = stored.find('\r');
    found = controlLineEnd != std::string::npos && std::string_view(stored).substr(controlLineEnd + 1) == storedText;
  }
  texts->close();
  headers->close();
  return found;
}

}  // namespace kt
