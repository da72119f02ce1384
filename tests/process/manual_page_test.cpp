// The manual pages cannot go stale: ktool(1) names every keyword of the
// keyword table and every variable the program reads.
#include <gtest/gtest.h>

#include "app/keyword_table.h"
#include "common/text.h"
#include "support/host_files.h"

namespace kt::fixture {
namespace {

// Checks the roff source of the pages as plain text, read from the source tree, so the macros and
// quoting must match exactly, not just the wording.
std::string page(const char* name) { return readHostFile(std::string(KTOOL_SOURCE_DIR) + "/doc/" + name); }

TEST(ManualPage, NamesEveryKeywordWithItsEntry) {
  const std::string text = page("ktool.1");
  for (const KeywordEntry& entry : keywordTable()) {
    const std::string keyword = entry.keyword;
    // An entry is the quoted keyword alone after .B, or after .BI with a space and a further
    // quoted argument. The closing quote or space keeps a longer keyword from matching.
    EXPECT_TRUE(contains(text, "\n.B \"" + keyword + "\"\n") || contains(text, "\n.BI \"" + keyword + " \" \""))
        << keyword;
  }
  EXPECT_FALSE(contains(text, "Unknown command\n.")) << "every keyword is built";
}

TEST(ManualPage, NamesEveryVariableAndTheExitStatuses) {
  const std::string text = page("ktool.1");
  // Unlike the keywords, this list is kept by hand: a new variable must be added here. The
  // character after each name stops KTOOL_HOME from passing for KTOOL.
  for (const char* variable : {"KBBS", "KTOOL", "TMP", "KBBS_DRIVES", "KTOOL_HOME", "FD", "TASK", "KTOOL_WAV",
                               "KTOOL_CONSOLE", "KTOOL_LOCK_WAIT", "KTOOL_PRINTER", "TERM", "ESCDELAY", "NO_COLOR",
                               "VISUAL", "EDITOR", "SHELL"})
    EXPECT_TRUE(contains(text, ".B " + std::string(variable) + "\n") || contains(text, ".BR " + std::string(variable) + " ") ||
                contains(text, "\" " + std::string(variable) + " \"") || contains(text, "\" " + std::string(variable) + "\n"))
        << variable;
  for (const char* section : {".SH EXIT STATUS", ".SH FILES", ".SH SEE ALSO", ".SH ENVIRONMENT"})
    EXPECT_TRUE(contains(text, section)) << section;
  EXPECT_TRUE(contains(page("nodmsg.1"), ".SH EXIT STATUS")) << "nodmsg(1)";
}

}  // namespace
}  // namespace kt::fixture
