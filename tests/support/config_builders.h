#pragma once
// Builders of the BBS's configuration files: only the fields the program
// reads are set, every other byte is zero.
#include <cstdint>
#include <string>

namespace kt::fixture {

struct ConfigBbsBuilder {
  std::string textPath;
  std::string netmailDir;
  std::int16_t zone = 2, net = 280, node = 1;
  std::string sysopName = "Sysop";
  std::string systemName = "Demo BBS";
  std::int16_t pinnedSecurity = 0;
  std::string bytes() const;
};

struct KConfigBuilder {
  std::string msgBasePath;
  std::string defaultColours = std::string("\x0b\x0e\x08\x0d\x03\x0e\x0e\x08\x09\x03", 10);
  std::string commonPath;
  char counterOpen = ' ', counterClose = ' ';
  std::string nodelistDir;
  std::string userFilesDir;
  std::uint8_t counterWidth = 0;
  std::string bytes() const;
};

struct LanguageFileBuilder {
  std::string textPath;
  std::string bbsListLabels[8];
  std::string missingFileText = "** MISSING **";
  std::size_t length = 10400;  // a shorter file leaves the later fields out
  std::string bytes() const;
};

// Writes a PString(width - 1) field into `buffer` at `offset`.
void putPString(std::string& buffer, std::size_t offset, std::size_t width, const std::string& text);
void putS16(std::string& buffer, std::size_t offset, std::int16_t value);

}  // namespace kt::fixture
