#pragma once
// The cleaning of the user entries that SORT does before it sorts: commas in
// names and cities become blanks, double blanks inside them are collapsed, and
// every extended record carries the cleaned name.
#include <cstdint>
#include <string_view>
#include <vector>

#include "bbsfiles/user_files.h"

namespace kt {

// The users as SORT cleans them: the records of USERS.BBS as its bytes hold
// them, and apart from them the few records that cleaning changes, so that
// the file need not be copied whole. A partial last record is completed with
// zeros when read.
class CleanedUsers {
 public:
  // `fileBytes` (the whole of USERS.BBS) must outlive this.
  explicit CleanedUsers(std::string_view fileBytes);

  std::int64_t count() const { return count_; }
  UserRecord read(std::int64_t index) const { return UserRecord(bytesOf(index)); }
  // The bytes of record `index` as cleaned (fewer for a partial last record);
  // valid until the next replace().
  std::string_view bytesOf(std::int64_t index) const {
    if (index < 0 || index >= count_) return {};
    const auto at = static_cast<std::size_t>(index);
    if (!changedAt_.empty() && changedAt_[at] >= 0) return changed_[static_cast<std::size_t>(changedAt_[at])].bytes();
    return file_.substr(at * UserRecord::kSize, UserRecord::kSize);
  }
  void replace(std::int64_t index, const UserRecord& cleaned);

 private:
  std::string_view file_;
  std::int64_t count_ = 0;
  std::vector<std::int32_t> changedAt_;  // per user: index into changed_, or -1; empty while none changed
  std::vector<UserRecord> changed_;
};

// Writes "Cleaning user entries." and cleans every user's name and city.
// Returns, for each of the `extraCount` extended records, the user whose
// cleaned name field it takes (the last user pointing at it), or -1. When
// KUSERS.BBS and USERS.BBS do not hold the same number of records (exact
// quotients of their lengths), writes the three warning lines instead, cleans
// nothing and returns -1 for every record. Every extraIndex must lie within
// 0 .. extraCount - 1.
std::vector<std::int32_t> cleanUserEntries(CleanedUsers& users, std::uint64_t usersFileLength,
                                           std::uint64_t extrasFileLength, std::int64_t extraCount);

// A PString field: `field` points at its length byte, `width` characters
// follow. Every "," among the characters (padding included) becomes a blank.
void replaceCommas(std::uint8_t* field, std::size_t width);
// Collapses double blanks: while the first two consecutive blanks of the
// characters (padding included) start at position k (1-based) with
// k + 1 < length, one of them is removed (a blank fills the end of the field)
// and the length byte decreases by one.
void collapseDoubleBlanks(std::uint8_t* field, std::size_t width);

}  // namespace kt
