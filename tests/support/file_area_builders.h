#pragma once
// Builders of FLSEARCH.BBS records and file lists, for the tests and the demo
// BBS generator.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kt::fixture {

// One 253-byte area record. The bytes no command reads are filled with
// `unreadFill` so that a test can prove they come through a rewrite.
struct FileAreaBuilder {
  std::string areaName;
  std::string areaPath;  // e.g. C:\FILES\UPLOADS
  std::int16_t security = 10;
  std::string listPath;  // empty: the default list in areaPath
  char unreadFill = '\0';
  std::string bytes() const;
};

std::string flsearchBytes(const std::vector<FileAreaBuilder>& areas);

// An entry line as the BBS writes it: the name padded to 13 characters, the
// counter in [ ] and the description ("GAMES12.ZIP  [03] Twelve small games").
std::string fileListEntry(std::string_view name, std::string_view counterDigits, std::string_view description);

}  // namespace kt::fixture
