#pragma once
// The filter lists of TWIT. A filter is two characters of kind ("/F" From,
// "/S" Subject, "/I" MsgId, "/O" Origin, in either case) and a text, kept in
// upper case.
#include <string>
#include <string_view>
#include <vector>

#include "bbsfiles/message_files.h"
#include "messages/upper_case_search.h"

namespace kt {

struct TwitFilters {
  std::vector<UpperCaseSearch> from;
  std::vector<UpperCaseSearch> subject;
  std::vector<UpperCaseSearch> msgId;
  std::vector<UpperCaseSearch> origin;

  // Takes the filter of one text "/Ktext" when its kind is one of the four and
  // its text is not empty (an empty text would match every message).
  void add(std::string_view filter);
  bool empty() const { return from.empty() && subject.empty() && msgId.empty() && origin.empty(); }

  // The lines listing the filters, the non-empty lists in the order From,
  // Subject, MsgId, Origin.
  std::string listing() const;

  // True when a filter of any list matches the header (or, for MsgId, the
  // message's first text block). The sender and subject tests are inline:
  // every header of the base goes through them.
  bool matchesFrom(const MessageHeaderRecord& header) const {
    return !from.empty() && anyFoundIn(from, header.fromNameView());
  }
  bool matchesSubject(const MessageHeaderRecord& header) const {
    return !subject.empty() && anyFoundIn(subject, header.subjectView());
  }
  bool matchesMsgId(std::string_view firstBlockText) const;
  bool matchesOrigin(const MessageHeaderRecord& header) const { return !origin.empty() && anyOriginMatches(header); }

 private:
  static bool anyFoundIn(const std::vector<UpperCaseSearch>& filters, std::string_view text) {
    for (const UpperCaseSearch& filter : filters)
      if (filter.foundIn(text)) return true;
    return false;
  }
  bool anyOriginMatches(const MessageHeaderRecord& header) const;
};

}  // namespace kt
