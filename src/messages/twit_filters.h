#pragma once
// The filter lists of TWIT. A filter is two characters of kind ("/F" From,
// "/S" Subject, "/I" MsgId, "/O" Origin, in either case) and a text, kept in
// upper case.
#include <string>
#include <string_view>
#include <vector>

#include "bbsfiles/message_files.h"

namespace kt {

struct TwitFilters {
  std::vector<std::string> from;
  std::vector<std::string> subject;
  std::vector<std::string> msgId;
  std::vector<std::string> origin;

  // Takes the filter of one text "/Ktext" when its kind is one of the four and
  // its text is not empty (an empty text would match every message).
  void add(std::string_view filter);
  bool empty() const { return from.empty() && subject.empty() && msgId.empty() && origin.empty(); }

  // The lines listing the filters, the non-empty lists in the order From,
  // Subject, MsgId, Origin.
  std::string listing() const;

  // True when a filter of any list matches the header (or, for MsgId, the
  // message's first text block).
  bool matchesFrom(const MessageHeaderRecord& header) const;
  bool matchesSubject(const MessageHeaderRecord& header) const;
  bool matchesMsgId(std::string_view firstBlockText) const;
  bool matchesOrigin(const MessageHeaderRecord& header) const;
};

// True when `upperPart` occurs in `text` read in upper case.
bool containsInUpperCase(std::string_view text, std::string_view upperPart);

}  // namespace kt
