#include "menu/about_box.h"

#include "common/file_helpers.h"
#include "common/format.h"
#include "common/screen/screen_primitives.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/version.h"
#include "menu/colours.h"
#include "menu/get_key.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr int kValueColumn = 44;  // after a 22-character label at column 22
constexpr int kWidestValue = 76 - kValueColumn + 1;  // a blank before the frame

// A byte count with thousands separators, right-aligned in 11 columns (wider
// when it needs more), then " bytes".
std::string byteCount(std::int64_t bytes) {
  if (bytes < 0) return "    unknown";
  std::string digits = formatNumber(bytes, "#,##0");
  if (digits.size() < 11) digits.insert(0, 11 - digits.size(), ' ');
  return digits + " bytes";
}

// A configured path as DOS shows it, in upper case; a host path keeps its
// case, since on the host the case is part of the name. A path too long for
// the box shows its end.
std::string pathText(const std::string& path) {
  std::string shown = !path.empty() && path.front() == '/' ? path : toUpper(path);
  if (shown.size() > kWidestValue) shown = "..." + shown.substr(shown.size() - (kWidestValue - 3));
  return shown;
}

std::string nameText(const std::string& name) { return name.substr(0, kWidestValue); }

}  // namespace

void showAbout(Console& console) {
  ScreenBuffer& screen = console.screen;
  const SavedRect saved = saveScreenRect(screen, 2, 1, kScreenRows, kScreenColumns);
  const CursorShape cursor = screen.cursorShape();
  screen.setCursorShape(CursorShape::kHidden);
  const std::uint8_t attribute = console.colour() ? attributeOf(0, 7) : kWhiteOnBlack;
  if (console.colour()) {
    screen.paint(25, 4, 76, kShadowAttribute);
    for (int row = 3; row <= 24; ++row) screen.paint(row, 79, 1, kShadowAttribute);
  }
  drawBox(screen, 2, 3, 24, 78, attribute & 0x0F, attribute >> 4);

  const SystemConfig& config = systemConfig();
  const std::string programFile = env().programFile();
  const std::string compiled = programFile.empty() ? std::string() : fileInfo(programFile).shortDate;
  const DriveSpaceInfo disk = diskSpace(0);
  const struct {
    int row, column;
    std::string text;
  } lines[] = {
      {3, 29, "KESTREL BBS UTILITIES " + std::string(kVersionText)},
      {8, 22, "Date compiled:                " + compiled},
      {9, 22, "Available memory:     " + byteCount(static_cast<std::int64_t>(env().freeMemory()))},
      {10, 22, "Available disk space: " + byteCount(disk.freeBytes)},
      {11, 22, "Disk size:            " + byteCount(disk.freeBytes < 0 ? -1 : disk.totalBytes)},
      {13, 22, "System Name:          " + nameText(config.systemName)},
      {14, 22, "System Operator:      " + nameText(config.sysopName)},
      {15, 22, "KTool Path:           " + pathText(env().programDir())},
      {16, 22, "System Path:          " + pathText(config.bbsDir)},
      {17, 22, "Config Path:          " + pathText(config.toolDir)},
      {18, 22, "Text Path:            " + pathText(config.textPath)},
      {19, 22, "Message Base Path:    " + pathText(config.msgBasePath)},
      {20, 22, "Temporary Path:       " + pathText(config.tempDir)},
      {21, 22, "Common Path:          " + pathText(config.commonPath)},
      {22, 22, "Language File:        " + pathText(config.languageFile)},
      {23, 28, "Press any key to continue ..."},
  };
  for (const auto& line : lines) screen.write(line.row, line.column, line.text, attribute);

  getKey(console, false);
  restoreScreenRect(screen, 2, 1, saved);
  screen.setCursorShape(cursor);
  console.refresh();
}

}  // namespace kt
