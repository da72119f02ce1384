#include "messages/twit_filters.h"

#include "common/output_channel.h"
#include "common/text.h"

namespace kt {

void TwitFilters::add(std::string_view filter) {
  if (filter.size() < 3) return;
  std::string kind = toUpper(filter.substr(0, 2));
  std::string text = toUpper(filter.substr(2));
  if (kind == "/F") from.push_back(text);
  if (kind == "/S") subject.push_back(text);
  if (kind == "/I") msgId.push_back(text);
  if (kind == "/O") origin.push_back(text);
}

std::string TwitFilters::listing() const {
  std::string text;
  auto list = [&](const char* title, const std::vector<std::string>& filters) {
    if (filters.empty()) return;
    text += title + crlf(1);
    for (const std::string& filter : filters) text += filter + crlf(1);
    text += crlf(1);
  };
  list("From: ", from);
  list("Subject: ", subject);
  list("MsgId: ", msgId);
  list("Origin: ", origin);
  return text;
}

namespace {

// Upper case of every byte, as toUpperChar gives it, looked up in a table:
// the scans test every header of the base.
struct UpperCaseTable {
  char of[256];
  UpperCaseTable() {
    for (int c = 0; c < 256; ++c) of[c] = toUpperChar(static_cast<char>(c));
  }
  char operator()(char c) const { return of[static_cast<unsigned char>(c)]; }
};
const UpperCaseTable kUpper;

}  // namespace

bool containsInUpperCase(std::string_view text, std::string_view upperPart) {
  if (upperPart.empty()) return true;
  if (upperPart.size() > text.size()) return false;
  const char first = upperPart[0];
  const std::size_t last = text.size() - upperPart.size();
  for (std::size_t at = 0; at <= last; ++at) {
    if (kUpper(text[at]) != first) continue;
    std::size_t i = 1;
    while (i < upperPart.size() && kUpper(text[at + i]) == upperPart[i]) ++i;
    if (i == upperPart.size()) return true;
  }
  return false;
}

namespace {

bool anyIn(const std::vector<std::string>& filters, std::string_view text) {
  for (const std::string& filter : filters)
    if (containsInUpperCase(text, filter)) return true;
  return false;
}

}  // namespace

bool TwitFilters::matchesFrom(const MessageHeaderRecord& header) const {
  return !from.empty() && anyIn(from, header.fromNameView());
}

bool TwitFilters::matchesSubject(const MessageHeaderRecord& header) const {
  return !subject.empty() && anyIn(subject, header.subjectView());
}

// The control line keyword is matched as stored; the identification after it
// in either case, since the filter text is always upper case and many programs
// write their serial numbers in lower-case hexadecimal.
bool TwitFilters::matchesMsgId(std::string_view firstBlockText) const {
  static constexpr std::string_view kKludge = "\x01MSGID: ";
  for (std::size_t at = firstBlockText.find(kKludge); at != std::string_view::npos;
       at = firstBlockText.find(kKludge, at + 1)) {
    std::string_view value = firstBlockText.substr(at + kKludge.size());
    for (const std::string& filter : msgId)
      if (value.size() >= filter.size() && containsInUpperCase(value.substr(0, filter.size()), filter)) return true;
  }
  return false;
}

bool TwitFilters::matchesOrigin(const MessageHeaderRecord& header) const {
  return !origin.empty() && anyIn(origin, header.originText());
}

}  // namespace kt
