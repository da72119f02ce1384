// ktool as a process: what reaches the screen in a UTF-8 and in the C locale,
// and what reaches a redirect file.
#include <gtest/gtest.h>

#include "process/ktool_process.h"
#include "support/host_files.h"
#include "support/message_builders.h"

namespace kt::fixture {
namespace {

class ScreenProcess : public KtoolProcessTest {
 protected:
  // Runs in the BBS's root, because the relative name OUT.TXT has to end up where redirected()
  // reads it.
  ProcessResult runInRoot(const std::vector<std::string>& arguments) { return run(arguments, bbs_.root()); }
  std::string redirected() { return afterRedirectHeader(readHostFile(bbs_.root() + "/OUT.TXT")); }
};

TEST_F(ScreenProcess, TypedUtf8BecomesCodePage437AndShowsAsUnicode) {
  environment_["LC_ALL"] = "C.UTF-8";
  ProcessResult result = runInRoot({"Caf\u00E9_\u00DCber \u00BD?", ">", "OUT.TXT"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(afterDateLine(result.output, utf8BannerText()),
            "Unknown command: Caf\u00E9_\u00DCber \u00BD?\n\nActive: 00:00:00\n");
  EXPECT_EQ(redirected(), "Unknown command: Caf\x82_\x9A" "ber \xAB?\r\n\r\n");
}

// A byte that is no UTF-8 (from a DOS-era script or terminal) is the code page
// 437 byte it is: the sender below is stored as typed, not read as "?", which
// would have shown POST's help.
TEST_F(ScreenProcess, ARawByteTypedInAUtf8LocaleIsStoredAsTheByteItIs) {
  environment_["LC_ALL"] = "C.UTF-8";
  MessageBaseBuilder().writeTo(bbs_.msgBaseDir());
  writeHostFile(bbs_.root() + "/MAINT.TXT", "Maintenance tonight.\r\n");
  ProcessResult result = runInRoot({"POST", "2", "MAINT.TXT", "All", "J\x81rgen", "T"});
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  // The post flushes the base: on a busy disk that may take a second or two.
  const std::string shown = afterDateLine(result.output, utf8BannerText());
  EXPECT_EQ(shown.substr(0, shown.find("Active: ")),
            "Post Message\n\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\n"
            "Posting MAINT.TXT to board 2\n\n");
  const std::string header = readHostFile(bbs_.msgBaseDir() + "MSGHDR.BBS");
  ASSERT_EQ(header.size(), 187u);
  EXPECT_EQ(header.substr(78, 8), "\x06J\x81rgen ");
  EXPECT_EQ(result.errors, "");
}

// A character code page 437 lacks cannot be stored as typed: one line on
// standard error names it, and nothing runs (no banner, no redirect file).
TEST_F(ScreenProcess, ACharacterCodePage437LacksStopsTheCommandWithOneLine) {
  environment_["LC_ALL"] = "C.UTF-8";
  MessageBaseBuilder().writeTo(bbs_.msgBaseDir());
  writeHostFile(bbs_.root() + "/MAINT.TXT", "Maintenance tonight.\r\n");
  ProcessResult result = runInRoot({"POST", "2", "MAINT.TXT", "All", "Sysop", "5_\u20AC", ">", "OUT.TXT"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "The character \u20AC (U+20AC) is not in code page 437, the BBS's character set: the "
                           "command was not run.\n");
  EXPECT_FALSE(hostFileExists(bbs_.root() + "/OUT.TXT"));
  EXPECT_EQ(readHostFile(bbs_.msgBaseDir() + "MSGHDR.BBS"), "");
}

TEST_F(ScreenProcess, OutsideUtf8TypedBytesStayAndTheScreenGetsAscii) {
  ProcessResult result = runInRoot({"Caf\u00E9", ">", "OUT.TXT"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(afterDateLine(result.output), "Unknown command: Caf+- \n\nActive: 00:00:00\n");
  EXPECT_EQ(redirected(), "Unknown command: Caf\u00E9 \r\n\r\n");
}

TEST_F(ScreenProcess, TextFromBbsFilesReachesTheScreenWithoutControlBytes) {
  const std::string text = "\x1B[2J\x1B]0;owned\x07\xDA\xC4\xBF caf\x82";
  writeHostFile(helpDir_ + "/ktool.h01", crlfLines({"*main*", text, "*end*"}));
  const struct {
    const char* locale;
    std::string banner;
    std::string shown;
  } cases[] = {
      {"C", bannerText(), "?[2J?]0;owned?+-+ cafe"},
      {"C.UTF-8", utf8BannerText(), "\u2190[2J\u2190]0;owned\u2022\u250C\u2500\u2510 caf\u00E9"},
  };
  for (const auto& c : cases) {
    environment_["LC_ALL"] = c.locale;
    ProcessResult result = runInRoot({"HELP", ">", "OUT.TXT"});
    // The banner depends on the locale too, so each case brings its own; the file's bytes are the
    // same in both.
    EXPECT_EQ(afterDateLine(result.output, c.banner), c.shown + "\n\nActive: 00:00:00\n") << c.locale;
    EXPECT_EQ(redirected(), text + "\r\n\r\n") << c.locale;
  }
}

}  // namespace
}  // namespace kt::fixture
