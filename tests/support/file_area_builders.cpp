/*
 * Produces the bytes of file areas and the text lines of their file lists, placing the record's
 * fields with the put helpers of the configuration builders.
 */
#include "support/file_area_builders.h"

#include "bbsfiles/file_area_files.h"
#include "support/config_builders.h"

namespace kt::fixture {

std::string FileAreaBuilder::bytes() const {
  using R = FileAreaRecord;
  // The fill goes in first; the fields then overwrite their part of it, and bytes behind a short
  // string keep the fill.
  std::string b(R::kSize, unreadFill);
  putPString(b, R::kAreaNameOffset, R::kAreaNameLength + 1, areaName);
  putPString(b, R::kAreaPathOffset, R::kAreaPathLength + 1, areaPath);
  putS16(b, R::kSecurityOffset, security);
  putPString(b, R::kListPathOffset, R::kListPathLength + 1, listPath);
  return b;
}

std::string flsearchBytes(const std::vector<FileAreaBuilder>& areas) {
  std::string bytes;
  for (const FileAreaBuilder& area : areas) bytes += area.bytes();
  return bytes;
}

std::string fileListEntry(std::string_view name, std::string_view counterDigits, std::string_view description) {
  std::string line(name);
  // Pads but never cuts: "GAMES12.ZIP" gets two blanks, a name of 13 or more characters none.
  if (line.size() < 13) line.resize(13, ' ');
  return line + "[" + std::string(counterDigits) + "] " + std::string(description);
}

}  // namespace kt::fixture
