/*
 * Runs dateFileCommand on real files below the fixture's drive C: under a set clock, then checks
 * the message, the directory's contents and the bytes of the files. Besides the new name, the
 * tests watch what must not change: files that already have the wanted name, other directories,
 * and the file itself when the command shows its help or an error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/system_test_bbs.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::SystemTestBbs;

class DateFileTest : public ::testing::Test {
 protected:
  std::vector<std::string> directory(const std::string& dosPath) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(bbs_.host(dosPath)))
      names.push_back(entry.path().filename().string());
    // The host gives directory entries in no fixed order, so they are sorted before a comparison.
    std::sort(names.begin(), names.end());
    return names;
  }
  SystemTestBbs bbs_;
};

TEST_F(DateFileTest, RenamesToTodaysDateKeepingTheExtensionAndNeverReplacingAFile) {
  // The counter overwrites the end of the dated name: with "93-12-21.LOG" taken, 1 gives
  // "93-12-21.LO1", and 10 takes two characters and gives "93-12-21.L10". For README the counter 1
  // only rebuilds "93-12-21", which is taken, so 2 gives "93-12-22". The extension starts at the
  // first dot, which keeps ".TAR.GZ" whole.
  const struct {
    DateTime now;
    std::string file;
    std::vector<std::string> taken;  // files already in the directory
    std::string newName;
  } cases[] = {
      {{1993, 12, 21, 16, 5, 9}, "SYSTEM.LOG", {}, "93-12-21.LOG"},
      {{1993, 12, 21, 16, 5, 9}, "SYSTEM.LOG", {"93-12-21.LOG"}, "93-12-21.LO1"},
      {{1993, 12, 21, 16, 5, 9}, "SYSTEM.LOG", {"93-12-21.LOG", "93-12-21.LO1"}, "93-12-21.LO2"},
      {{1993, 12, 21, 16, 5, 9},
       "SYSTEM.LOG",
       {"93-12-21.LOG", "93-12-21.LO1", "93-12-21.LO2", "93-12-21.LO3", "93-12-21.LO4", "93-12-21.LO5",
        "93-12-21.LO6", "93-12-21.LO7", "93-12-21.LO8", "93-12-21.LO9"},
       "93-12-21.L10"},
      {{2026, 12, 23, 22, 0, 0}, "SYSTEM.LOG", {}, "26-12-23.LOG"},
      {{2026, 12, 23, 22, 0, 0}, "ARC.TAR.GZ", {}, "26-12-23.TAR.GZ"},
      // Without an extension the counter replaces the date's own last digits.
      {{1993, 12, 21, 16, 5, 9}, "README", {}, "93-12-21"},
      {{1993, 12, 21, 16, 5, 9}, "README", {"93-12-21"}, "93-12-22"},
  };
  for (const auto& c : cases) {
    // Files left by the case before would count as taken names and push the counter on.
    std::filesystem::remove_all(bbs_.host("C:\\LOGS"));
    bbs_.fake.fixedNow = c.now;
    bbs_.writeOnC("C:\\LOGS\\" + c.file, "the log\r\n");
    // Each taken file holds its own name as text, so an overwritten or swapped one can be told
    // from the rest.
    for (const std::string& name : c.taken) bbs_.writeOnC("C:\\LOGS\\" + name, "taken " + name);
    bbs_.screen.clear();
    dateFileCommand("C:\\LOGS\\" + c.file);
    EXPECT_EQ(bbs_.screen.text(), SystemTestBbs::heading("Rename File To Date") + "C:\\LOGS\\" + c.file +
                                      " -> C:\\LOGS\\" + c.newName + "\r\n\r\n")
        << c.newName;
    EXPECT_EQ(fixture::readHostFile(bbs_.host("C:\\LOGS\\" + c.newName)), "the log\r\n") << c.newName;
    for (const std::string& name : c.taken)
      EXPECT_EQ(fixture::readHostFile(bbs_.host("C:\\LOGS\\" + name)), "taken " + name) << c.newName;
    // One file more than the taken ones means the old name is gone and no copy was left.
    EXPECT_EQ(directory("C:\\LOGS").size(), c.taken.size() + 1) << c.newName;
  }
}

TEST_F(DateFileTest, KeepsTheFileInItsOwnDirectory) {
  // The directory is called LOG like the file, so a path split at the wrong "LOG" would show. The
  // date is that of the fixture's clock, as this test sets none.
  bbs_.writeOnC("C:\\LOG\\LOG.TXT", "text");
  bbs_.writeOnC("C:\\OTHER\\KEEP.TXT", "keep");
  dateFileCommand("C:\\LOG\\LOG.TXT");
  EXPECT_EQ(directory("C:\\LOG"), std::vector<std::string>{"93-12-21.TXT"});
  EXPECT_EQ(directory("C:\\OTHER"), std::vector<std::string>{"KEEP.TXT"});
}

TEST_F(DateFileTest, ShowsTheHelpOrSaysWhenTheFileIsMissing) {
  // A question mark brings the help even inside a path, while a star brings the "Can't find"
  // message.
  const struct {
    std::string arguments;
    std::string shown;
  } cases[] = {
      {"", SystemTestBbs::helpText("datefile")},
      {"?", SystemTestBbs::helpText("datefile")},
      {"C:\\LOGS\\?.LOG", SystemTestBbs::helpText("datefile")},
      {"C:\\LOGS\\NONE.LOG", SystemTestBbs::heading("Rename File To Date") + "Can't find C:\\LOGS\\NONE.LOG\r\n\r\n"},
      {"C:\\LOGS\\*.LOG", SystemTestBbs::heading("Rename File To Date") + "Can't find C:\\LOGS\\*.LOG\r\n\r\n"},
  };
  // This file fits both "?.LOG"-like and "*.LOG" requests closely enough to notice a careless
  // match; it must keep its name in every case.
  bbs_.writeOnC("C:\\LOGS\\SYSTEM.LOG", "log");
  for (const auto& c : cases) {
    bbs_.screen.clear();
    dateFileCommand(c.arguments);
    EXPECT_EQ(bbs_.screen.text(), c.shown) << c.arguments;
    EXPECT_EQ(directory("C:\\LOGS"), std::vector<std::string>{"SYSTEM.LOG"}) << c.arguments;
  }
}

}  // namespace
}  // namespace kt
