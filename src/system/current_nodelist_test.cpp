/*
 * Checks which file findCurrentNodelist picks and what it writes when it finds none, on a drive C:
 * that the fixture keeps in a host directory. The first tests call the function directly; the last
 * one goes through the two commands that use it, because they pass different numbers of line ends.
 * A successful search must leave the screen empty.
 */
#include "system/current_nodelist.h"

#include <gtest/gtest.h>

#include "support/nodelist_test_bbs.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::NodelistTestBbs;

class CurrentNodelistTest : public ::testing::Test {
 protected:
  std::optional<std::string> find() {
    t.screen.clear();
    // Two different numbers of line ends show in the output which of the two was used for a
    // message.
    return findCurrentNodelist(1, 3);
  }
  NodelistTestBbs t;
};

TEST_F(CurrentNodelistTest, TakesTheFirstNodelistWithANumberForItsExtension) {
  // NODELIST.358 is written before 351 and has the higher number, yet 351 is expected: neither the
  // order of writing nor the number decides, but the order in which the search gives the names.
  t.writeOnC("C:\\NODELIST\\NODELIST.ZIP", "");
  t.writeOnC("C:\\NODELIST\\NODELIST.358", "");
  t.writeOnC("C:\\NODELIST\\nodelist.351", "");
  t.writeOnC("C:\\NODELIST\\NODELIST.000", "");
  t.writeOnC("C:\\NODELIST\\NODEDIFF.358", "");
  EXPECT_EQ(find(), "C:\\NODELIST\\NODELIST.351");
  EXPECT_EQ(t.screen.text(), "");
}

TEST_F(CurrentNodelistTest, TheDirectoryIsADosPathInAnyCase) {
  t.writeKConfig("c:/nodelist");
  t.writeOnC("C:\\NODELIST\\NODELIST.007", "");
  EXPECT_EQ(find(), "C:/NODELIST\\NODELIST.007");
}

TEST_F(CurrentNodelistTest, SaysWhyThereIsNone) {
  // The first two rows have no file of the right name and the third has only names without a
  // number above 0, hence its other message and three line ends. A missing directory, a missing
  // drive and an empty setting read like an empty directory.
  const struct {
    const char* setting;
    std::vector<const char*> files;
    std::string shown;
  } cases[] = {
      {"C:\\NODELIST", {}, "Nodelist Not Found in C:\\NODELIST\\\r\n"},
      {"C:\\NODELIST", {"NODEDIFF.351"}, "Nodelist Not Found in C:\\NODELIST\\\r\n"},
      {"C:\\NODELIST", {"NODELIST.ZIP", "NODELIST.000", "NODELIST"}, "Nodelist Not Found.\r\n\r\n\r\n"},
      {"C:\\NO\\SUCH", {}, "Nodelist Not Found in C:\\NO\\SUCH\\\r\n"},
      {"Q:\\NODELIST", {}, "Nodelist Not Found in Q:\\NODELIST\\\r\n"},
      {"", {"NODELIST.351"}, "Nodelist Not Found in \r\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.host("C:\\NODELIST"));
    // The directory is made again even when a case puts no files in it, so that "empty" and
    // "missing" are tested apart.
    fixture::makeHostDirs(t.host("C:\\NODELIST"));
    for (const char* name : c.files) t.writeOnC(std::string("C:\\NODELIST\\") + name, "");
    t.writeOnC("C:\\NODELIST.351", "");  // the drive's root is no nodelist directory
    t.writeKConfig(c.setting);
    EXPECT_EQ(find(), std::nullopt) << c.setting;
    EXPECT_EQ(t.screen.text(), c.shown) << c.setting;
  }
}

TEST_F(CurrentNodelistTest, EachCommandEndsTheMessagesItsOwnWay) {
  const std::string toolConfig = t.toolDir() + "KCONFIG.BBS";
  const auto run = [&](void (*command)(const std::string&), const std::string& arguments) {
    t.screen.clear();
    command(arguments);
    return t.screen.text();
  };
  const std::string news = NodelistTestBbs::heading("Extracting News Bulletin From Nodelist");
  const std::string bbs = NodelistTestBbs::heading("Creating BBS Directory");
  // The steps build on each other: first an empty directory, then one with only a ZIP, then no
  // configuration file. nodeNewsCommand ends the first two messages with one and three line ends,
  // node2BbsCommand both with two; the message about KCONFIG.BBS ends alike for both.
  EXPECT_EQ(run(nodeNewsCommand, "5"), news + "Nodelist Not Found in C:\\NODELIST\\\r\n");
  EXPECT_EQ(run(node2BbsCommand, "2:63"), bbs + "Nodelist Not Found in C:\\NODELIST\\\r\n\r\n");
  t.writeOnC("C:\\NODELIST\\NODELIST.ZIP", "");
  EXPECT_EQ(run(nodeNewsCommand, "5"), news + "Nodelist Not Found.\r\n\r\n\r\n");
  EXPECT_EQ(run(node2BbsCommand, "2:63"), bbs + "Nodelist Not Found.\r\n\r\n");
  std::filesystem::remove(toolConfig);
  EXPECT_EQ(run(nodeNewsCommand, "5"), news + t.toolDir() + "KCONFIG.BBS not found.\r\n\r\n");
  EXPECT_EQ(run(node2BbsCommand, "2:63"), bbs + t.toolDir() + "KCONFIG.BBS not found.\r\n\r\n");
  // A command that finds no nodelist must stop before it leaves a file in the work directory.
  EXPECT_EQ(t.workDirectory(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kt
