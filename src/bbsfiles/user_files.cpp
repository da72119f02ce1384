/*
 * Builds name index entries and the starting extended record of the user base. nameIndexFor hands
 * views of the name and alias fields to nameIndexOf, and both hashes go through nameIndexCrc, so a
 * lookup has to hash its text the same way to match an entry.
 */
#include "bbsfiles/user_files.h"

#include <cstring>

#include "common/crc32.h"

namespace kt {

const char* userAttributeName(int number) {
  static const char* const kNames[user_attribute::kCount] = {
      "Deleted",           "Screen Clear Codes",        "More Prompt",           "ANSI Graphics",
      "No-Kill",           "Ignore D/l Hours",          "ANSI Editor",           "Do Not Disturb",
      "Log On Mail Check", "Log On New Files Check",    "No Download Ratio",     "Female",
      "Delete File After Viewing", "Display File Only Once", "File Viewed",     "Fullscreen Viewer",
      "Combined Mail Check", "No Hotkeys"};
  return (number >= 0 && number < user_attribute::kCount) ? kNames[number] : "";
}

std::int32_t nameIndexCrc(std::string_view text) { return crc32OfUpperCase(text); }

NameIndexRecord nameIndexOf(std::string_view name, std::string_view alias) {
  NameIndexRecord entry;
  std::int32_t nameCrc = nameIndexCrc(name);
  entry.setNameCrc(nameCrc);
  entry.setAliasCrc(alias.empty() ? nameCrc : nameIndexCrc(alias));
  return entry;
}

NameIndexRecord nameIndexFor(const UserRecord& user, const ExtraUserRecord& extra) {
  return nameIndexOf(user.nameChars(), extra.aliasChars());
}

ExtraUserRecord newExtraRecord() {
  ExtraUserRecord r;
  std::uint8_t* b = r.data();
  // Blanks go in first because the stores below overwrite them. A text field then needs just a
  // zero length byte, while a number must be cleared in full: two blanks would read as 0x2020,
  // which is 8224.
  std::memset(b, ' ', ExtraUserRecord::kSize);
  // PString fields: empty, their padding blanks.
  for (std::size_t offset : {0u, 36u, 51u, 57u, 91u, 185u, 225u, 238u, 250u}) b[offset] = 0;
  r.setExtraAttributes(0);
  b[171] = 0;
  r.setUserIndex(0);
  static const std::uint8_t kColours[10] = {11, 14, 8, 13, 3, 14, 14, 8, 9, 3};
  std::memcpy(b + 174, kColours, 10);
  b[184] = 0;
  r.setMinutesOnline(0);
  r.setU16(247, 0);
  b[249] = ' ';
  // Clears the 23 bytes 259 to 281; from 283 on the blanks stay.
  std::memset(b + 259, 0, 282 - 259);
  b[282] = 0;
  return r;
}

}  // namespace kt
