#pragma once
// Fields of the BBS's configuration files (CONFIG.BBS, KCONFIG.BBS and the
// language file). The program reads single fields at fixed offsets and never
// writes these files.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kt {

// Opens the file for shared reading, reads the PString of `width` bytes at
// `offset` and closes it. A field beyond the end of the file reads as empty;
// the text ends at a NUL byte inside the length (a path padded with NULs).
std::string readPStringField(const std::string& file, std::size_t offset, std::size_t width);
std::int16_t readS16Field(const std::string& file, std::size_t offset);
// `count` raw bytes at `offset` (zero bytes where the file is shorter).
std::string readBytesField(const std::string& file, std::size_t offset, std::size_t count);

// Field offsets and widths (the width includes the length byte).
namespace config_bbs {
inline constexpr const char* kFileName = "config.bbs";
inline constexpr std::size_t kTextPath = 422, kTextPathWidth = 67;
inline constexpr std::size_t kNetmailDir = 489, kNetmailDirWidth = 67;
inline constexpr std::size_t kZone = 598, kNet = 600, kNode = 602;
inline constexpr std::size_t kSysopName = 766, kSysopNameWidth = 36;
inline constexpr std::size_t kSystemName = 1291, kSystemNameWidth = 40;
inline constexpr std::size_t kPinnedSecurity = 1338;
}  // namespace config_bbs

namespace kconfig_bbs {
inline constexpr const char* kFileName = "kconfig.bbs";
inline constexpr std::size_t kMsgBasePath = 67, kMsgBasePathWidth = 67;
inline constexpr std::size_t kDefaultColours = 1792, kDefaultColoursCount = 10;
inline constexpr std::size_t kCommonPath = 1848, kCommonPathWidth = 80;
inline constexpr std::size_t kCounterOpen = 2292, kCounterClose = 2293;
inline constexpr std::size_t kNodelistDir = 2547, kNodelistDirWidth = 73;
inline constexpr std::size_t kUserFilesDir = 2629, kUserFilesDirWidth = 67;
inline constexpr std::size_t kCounterWidth = 3120;
}  // namespace kconfig_bbs

namespace language_file {
inline constexpr std::size_t kTextPath = 258, kTextPathWidth = 80;
inline constexpr std::size_t kBbsListLabels = 10119, kBbsListLabelWidth = 16, kBbsListLabelCount = 8;
inline constexpr std::size_t kMissingFileText = 10283, kMissingFileTextWidth = 20;
}  // namespace language_file

}  // namespace kt
