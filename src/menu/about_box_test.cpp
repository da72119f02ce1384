/*
 * Checks the about box by drawing it on a scripted console over a faked environment, and reading
 * text and attributes back while the box is waiting for a key. The fixture fixes what the box
 * reports: the program file and its date, free memory, disk figures and the global configuration.
 * Each test first queues a check and then a key, and calls showAbout last. The script therefore
 * has to be complete before the call, and the check sees the box while it is still open.
 */
#include "menu/about_box.h"

#include <gtest/gtest.h>

#include "common/system_config.h"
#include "menu/colours.h"
#include "platform/fault_env.h"
#include "support/host_files.h"
#include "support/scratch_program_dir.h"
#include "support/scripted_console.h"

namespace kt {
namespace {

// A program file of a known date, and a drive that may not be ready.
class ProgramFileEnv : public FaultInjectingEnv {
 public:
  using FaultInjectingEnv::FaultInjectingEnv;
  std::string programFile() override { return file; }
  std::optional<DiskSpace> diskSpace(const std::string& path) override {
    // An empty result stands for a drive that gives no figures, while the other calls keep
    // answering from the fixed values.
    if (driveNotReady) return std::nullopt;
    return FaultInjectingEnv::diskSpace(path);
  }
  std::string file;
  bool driveNotReady = false;
};

class AboutBoxTest : public ::testing::Test {
 protected:
  AboutBoxTest() {
    // The file has to exist before it gets a stamp; the stamp's 21 December 1993 is what the box
    // shows as "21-Dec-93".
    home_.write("ktool", "program");
    fake_.file = home_.path("ktool");
    fake_.setFileStamp(fake_.file, DateTime{1993, 12, 21, 16, 5, 8});
    fake_.fixedFreeMemory = 612'345;
    // The total is beyond 32 bits and, with its separators, takes 17 characters, so it tests both
    // the arithmetic and a figure wider than its column.
    fake_.fixedDiskSpace = DiskSpace{.freeBytes = 41'234'567, .totalBytes = 1'234'567'890'123};
    SystemConfig config;
    config.systemName = "The Kestrel's Nest";
    config.sysopName = "Harold Finch";
    config.bbsDir = "C:\\bbs\\";
    config.toolDir = "C:\\Ktool\\";
    config.textPath = "C:\\BBS\\TEXT\\";
    config.msgBasePath = "/srv/Bbs/MsgBase/";
    config.tempDir = "C:\\BBS\\TEMP\\";
    // This makes a path of 14 + 40 + 5 = 59 characters, while the box has 33 columns for it:
    // "...", the last 25 of the x characters and "\END\".
    config.commonPath = "C:\\BBS\\COMMON\\" + std::string(40, 'x') + "\\END\\";
    config.languageFile = "c:\\bbs\\english.lng";
    setSystemConfig(config);
  }
  // The configuration is global, so the one found at the start is put back for the tests that
  // follow.
  ~AboutBoxTest() override { setSystemConfig(previous_); }

  // The order of these members matters. They are destroyed in reverse, so useFake_ goes before the
  // fake_ it was given. previous_ is initialised before the constructor body runs and so holds the
  // configuration from before the change.
  fixture::ScratchProgramDir home_;
  ProgramFileEnv fake_{realEnv()};
  ScopedEnv useFake_{fake_};
  SystemConfig previous_ = systemConfig();
};

TEST_F(AboutBoxTest, FiguresNamesAndPathsAtTheirPlaces) {
  ::fixture::ScriptedConsole scripted;
  // The background differs from the box's attributeOf(0, 7), so a cell the box left alone can be
  // told from one it painted.
  scripted.console.screen.clear(attributeOf(7, 1));
  const ScreenBuffer before = scripted.console.screen;
  scripted.keys.check([&] {
    // scripted.text takes the last column inclusively, hence the length less one.
    auto at = [&](int row, int column, std::size_t length) { return scripted.text(row, column, column + length - 1); };
    EXPECT_EQ(at(3, 29, 28), "KESTREL BBS UTILITIES v0.44 ");
    EXPECT_EQ(at(8, 22, 39), "Date compiled:                21-Dec-93");
    EXPECT_EQ(at(9, 22, 39), "Available memory:         612,345 bytes");
    EXPECT_EQ(at(10, 22, 39), "Available disk space:  41,234,567 bytes");
    EXPECT_EQ(at(11, 22, 45), "Disk size:            1,234,567,890,123 bytes")
        << "a figure wider than 11 columns is shown whole";
    EXPECT_EQ(at(13, 22, 40), "System Name:          The Kestrel's Nest");
    EXPECT_EQ(at(14, 22, 34), "System Operator:      Harold Finch");
    EXPECT_EQ(at(15, 22, 22 + home_.dir.path().size() + 1), "KTool Path:           " + home_.dir.path() + "/");
    EXPECT_EQ(at(16, 22, 29), "System Path:          C:\\BBS\\");
    EXPECT_EQ(at(17, 22, 31), "Config Path:          C:\\KTOOL\\");
    EXPECT_EQ(at(19, 22, 39), "Message Base Path:    /srv/Bbs/MsgBase/") << "a host path keeps its case";
    EXPECT_EQ(scripted.text(21, 22, 78), "Common Path:          ..." + std::string(25, 'X') + "\\END\\ \xB3")
        << "a long path shows its end inside the box";
    EXPECT_EQ(at(22, 22, 40), "Language File:        C:\\BBS\\ENGLISH.LNG");
    EXPECT_EQ(at(23, 28, 29), "Press any key to continue ...");
    EXPECT_EQ(scripted.text(2, 3, 78), "\xDA" + std::string(74, '\xC4') + "\xBF");
    EXPECT_EQ(scripted.text(24, 3, 78), "\xC0" + std::string(74, '\xC4') + "\xD9");
    EXPECT_EQ(scripted.attribute(13, 40), attributeOf(0, 7));
    EXPECT_EQ(scripted.attribute(2, 3), attributeOf(0, 7));
    // The box covers rows 2 to 24 and columns 3 to 78. Its shadow lies one row lower and one
    // column further right, so row 25 starts at column 4 and column 79 starts at row 3; the
    // corners (25, 3) and (2, 79) keep the old attribute.
    EXPECT_EQ(scripted.attribute(25, 4), kShadowAttribute);
    EXPECT_EQ(scripted.attribute(25, 79), kShadowAttribute);
    EXPECT_EQ(scripted.attribute(25, 3), attributeOf(7, 1));
    EXPECT_EQ(scripted.attribute(3, 79), kShadowAttribute);
    EXPECT_EQ(scripted.attribute(24, 79), kShadowAttribute);
    EXPECT_EQ(scripted.attribute(2, 79), attributeOf(7, 1));
    EXPECT_EQ(scripted.attribute(10, 80), attributeOf(7, 1));
  });
  scripted.keys.type("x");
  showAbout(scripted.console);
  EXPECT_TRUE(scripted.keys.finished());
  // Closing the box must restore the whole buffer, including the cells under the shadow.
  EXPECT_TRUE(scripted.console.screen == before);
}

TEST_F(AboutBoxTest, MonochromeIsWhiteOnBlackWithoutShadow) {
  ::fixture::ScriptedConsole scripted(VideoMode::kMonochrome);
  // On this background a shadow cell would change from 0x70 to kShadowAttribute, which the two
  // checks beside and below the box would catch.
  scripted.console.screen.clear(0x70);
  scripted.keys.check([&] {
    EXPECT_EQ(scripted.attribute(13, 40), kWhiteOnBlack);
    EXPECT_EQ(scripted.attribute(25, 10), 0x70);
    EXPECT_EQ(scripted.attribute(10, 79), 0x70);
  });
  scripted.keys.press(keys::kEnter);
  showAbout(scripted.console);
}

TEST_F(AboutBoxTest, DriveThatCannotBeMeasuredShowsUnknownFigures) {
  fake_.driveNotReady = true;
  ::fixture::ScriptedConsole scripted;
  scripted.keys.check([&] {
    // The word is right-aligned in the same 11 columns as a figure, 44 to 54.
    EXPECT_EQ(scripted.text(10, 22, 55), "Available disk space:     unknown ");
    EXPECT_EQ(scripted.text(11, 22, 55), "Disk size:                unknown ");
  });
  scripted.keys.press(keys::kEnter);
  showAbout(scripted.console);
}

}  // namespace
}  // namespace kt
