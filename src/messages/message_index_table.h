#pragma once
// MSGIDX.BBS held in memory for finding, again and again, the first entry that
// carries a message number: each search takes time independent of the size of
// the file. An index whose numbers rise from entry to entry (as appending
// leaves it) holds each number once, so the entry a caller expects is checked
// directly; any other index gets a table of every number's entries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsfiles/message_files.h"
#include "platform/env.h"

namespace kt {

class MessageIndexTable {
 public:
  // Reads the whole of MSGIDX.BBS from the open file (its rounded record count;
  // a partial last record is completed with zeros).
  explicit MessageIndexTable(File& indexFile);

  std::int64_t recordCount() const { return static_cast<std::int64_t>(raw_.size() / MessageIndexRecord::kSize); }

  // The position of the first entry, counted from the first record, whose
  // number is `number`, which from then on counts as deleted (-1). Nothing for
  // a number not found, and for -1 itself: an entry already marked needs no
  // second mark.
  std::optional<std::int64_t> takeFirst(std::int16_t number);
  // The same, where the entry at `likelyPosition` (the message's header record)
  // is the one to look at first.
  std::optional<std::int64_t> takeFirst(std::int16_t number, std::int64_t likelyPosition);

  // For a message deleted earlier whose entry may not have been marked: the
  // entry at `position` (the message's header record) when it still carries
  // `number`, else the first entry that does, from then on deleted. Nothing
  // when the entry at `position` is marked already, or no entry carries it.
  std::optional<std::int64_t> completeMark(std::int16_t number, std::int64_t position);
  // Whether the entry at `position` is marked deleted (-1).
  bool isMarkedAt(std::int64_t position) const { return position < recordCount() && numberAt(position) == kDeletedKey; }

  // The entry at `position` as held now (with the marks of takeFirst).
  MessageIndexRecord entry(std::int64_t position) const;
  // All entries as held now, entry i at i × 3.
  std::string_view bytes() const { return raw_; }

 private:
  static constexpr std::uint16_t kDeletedKey = static_cast<std::uint16_t>(MessageIndexRecord::kDeletedNumber);
  void build();
  std::uint16_t numberAt(std::int64_t position) const {
    const auto* entry = reinterpret_cast<const unsigned char*>(raw_.data()) + position * MessageIndexRecord::kSize;
    return static_cast<std::uint16_t>(entry[0] | (entry[1] << 8));
  }
  void markAt(std::int64_t position);

  // Whether the numbers not deleted rise strictly from entry to entry: looked
  // at on the first search that can use it.
  bool rising();

  std::string raw_;
  std::optional<bool> rising_;
  bool built_ = false;
  std::vector<std::int32_t> first_;  // per 16-bit number: first position, -1 none
  std::vector<std::int32_t> next_;   // per position: next one with the same number
};

}  // namespace kt
