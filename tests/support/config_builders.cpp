/*
 * Lays out the BBS's configuration files as byte strings. Each builder starts from a zeroed
 * buffer, and the two put helpers write its fields at the fixed offsets of the matching layout
 * namespace. The helpers lengthen a buffer that is too short, so a field is never written past its
 * end.
 */
#include "support/config_builders.h"

#include <algorithm>

#include "bbsfiles/config_files.h"

namespace kt::fixture {

// `width` counts the length byte and must be at least 1. Longer text is cut: "HELLO" in width 4
// becomes 3, H, E, L. Bytes after shorter text keep their old contents.
void putPString(std::string& buffer, std::size_t offset, std::size_t width, const std::string& text) {
  if (buffer.size() < offset + width) buffer.resize(offset + width, '\0');
  std::size_t length = std::min(text.size(), width - 1);
  buffer[offset] = static_cast<char>(length);
  buffer.replace(offset + 1, length, text.substr(0, length));
}

// Low byte first; the unsigned cast makes -2 come out as FE FF.
void putS16(std::string& buffer, std::size_t offset, std::int16_t value) {
  if (buffer.size() < offset + 2) buffer.resize(offset + 2, '\0');
  buffer[offset] = static_cast<char>(value & 0xFF);
  buffer[offset + 1] = static_cast<char>((static_cast<std::uint16_t>(value) >> 8) & 0xFF);
}

std::string ConfigBbsBuilder::bytes() const {
  using namespace config_bbs;
  std::string b(1600, '\0');
  putPString(b, kTextPath, kTextPathWidth, textPath);
  putPString(b, kNetmailDir, kNetmailDirWidth, netmailDir);
  putS16(b, kZone, zone);
  putS16(b, kNet, net);
  putS16(b, kNode, node);
  putPString(b, kSysopName, kSysopNameWidth, sysopName);
  putPString(b, kSystemName, kSystemNameWidth, systemName);
  putS16(b, kPinnedSecurity, pinnedSecurity);
  return b;
}

std::string KConfigBuilder::bytes() const {
  using namespace kconfig_bbs;
  std::string b(3200, '\0');
  putPString(b, kMsgBasePath, kMsgBasePathWidth, msgBasePath);
  // Needs at least kDefaultColoursCount colours: with fewer, the replacement would shorten the
  // buffer.
  b.replace(kDefaultColours, kDefaultColoursCount, defaultColours.substr(0, kDefaultColoursCount));
  putPString(b, kCommonPath, kCommonPathWidth, commonPath);
  b[kCounterOpen] = counterOpen;
  b[kCounterClose] = counterClose;
  putPString(b, kNodelistDir, kNodelistDirWidth, nodelistDir);
  putPString(b, kUserFilesDir, kUserFilesDirWidth, userFilesDir);
  b[kCounterWidth] = static_cast<char>(counterWidth);
  return b;
}

std::string LanguageFileBuilder::bytes() const {
  using namespace language_file;
  // Built at no less than 10400 bytes and cut to `length` only at the end, so that a short file
  // can end in the middle of a field.
  std::string b(std::max<std::size_t>(length, 10400), '\0');
  putPString(b, kTextPath, kTextPathWidth, textPath);
  for (std::size_t k = 0; k < kBbsListLabelCount; ++k)
    putPString(b, kBbsListLabels + kBbsListLabelWidth * k, kBbsListLabelWidth, bbsListLabels[k]);
  putPString(b, kMissingFileText, kMissingFileTextWidth, missingFileText);
  b.resize(length);
  return b;
}

}  // namespace kt::fixture
