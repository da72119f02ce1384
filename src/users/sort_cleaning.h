#pragma once
// The cleaning of the user entries that SORT does before it sorts: commas in
// names and cities become blanks, double blanks inside them are collapsed, and
// every extended record carries the cleaned name.
#include <cstdint>
#include <vector>

#include "bbsfiles/user_files.h"

namespace kt {

// Writes "Cleaning user entries." and cleans every user's name and city in
// memory. Returns, for each of the `extraCount` extended records, the user
// whose cleaned name field it takes (the last user pointing at it), or -1.
// When KUSERS.BBS and USERS.BBS do not hold the same number of records (exact
// quotients of their lengths), writes the three warning lines instead, cleans
// nothing and returns -1 for every record. Every extraIndex must lie within
// 0 .. extraCount - 1.
std::vector<std::int32_t> cleanUserEntries(std::vector<UserRecord>& users, std::uint64_t usersFileLength,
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
