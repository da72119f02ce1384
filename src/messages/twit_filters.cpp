#include "messages/twit_filters.h"

#include <cstring>

#include "common/output_channel.h"
#include "common/text.h"

namespace kt {

void TwitFilters::add(std::string_view filter) {
  if (filter.size() < 3) return;
  std::string kind = toUpper(filter.substr(0, 2));
  std::string text = toUpper(filter.substr(2));
  if (kind == "/F") from.emplace_back(text);
  if (kind == "/S") subject.emplace_back(text);
  if (kind == "/I") msgId.emplace_back(text);
  if (kind == "/O") origin.emplace_back(text);
}

std::string TwitFilters::listing() const {
  std::string text;
  auto list = [&](const char* title, const std::vector<UpperCaseSearch>& filters) {
    if (filters.empty()) return;
    text += title + crlf(1);
    for (const UpperCaseSearch& filter : filters) text += filter.part() + crlf(1);
    text += crlf(1);
  };
  list("From: ", from);
  list("Subject: ", subject);
  list("MsgId: ", msgId);
  list("Origin: ", origin);
  return text;
}

// The control line keyword is matched as stored; the identification after it
// in either case, since the filter text is always upper case and many programs
// write their serial numbers in lower-case hexadecimal.
bool TwitFilters::matchesMsgId(std::string_view firstBlockText) const {
  static constexpr std::string_view kKeyword = "MSGID: ";  // after the byte 1 that starts a control line
  if (firstBlockText.empty()) return false;  // a block beyond the end of MSGTXT.BBS has no bytes to search
  const char* const end = firstBlockText.data() + firstBlockText.size();
  for (const char* at = firstBlockText.data(); (at = static_cast<const char*>(std::memchr(at, '\x01', end - at))); ++at) {
    std::string_view rest(at + 1, static_cast<std::size_t>(end - at - 1));
    if (rest.size() < kKeyword.size() || std::memcmp(rest.data(), kKeyword.data(), kKeyword.size()) != 0) continue;
    std::string_view value = rest.substr(kKeyword.size());
    for (const UpperCaseSearch& filter : msgId) {
      const std::size_t size = filter.part().size();
      if (value.size() >= size && filter.foundIn(value.substr(0, size))) return true;
    }
  }
  return false;
}

bool TwitFilters::anyOriginMatches(const MessageHeaderRecord& header) const {
  return anyFoundIn(origin, header.originText());
}

}  // namespace kt
