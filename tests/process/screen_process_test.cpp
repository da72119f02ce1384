// ktool as a process: what reaches the screen in a UTF-8 and in the C locale,
// and what reaches a redirect file.
#include <gtest/gtest.h>

#include "process/ktool_process.h"
#include "support/host_files.h"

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
  // The euro sign has no place in code page 437, so it turns into a question mark as it is read,
  // and the screen and the file both show that.
  ProcessResult result = runInRoot({"Caf\u00E9_\u00DCber \u20AC", ">", "OUT.TXT"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(afterDateLine(result.output, utf8BannerText()),
            "Unknown command: Caf\u00E9_\u00DCber ?\n\nActive: 00:00:00\n");
  // The literal is split after \x9A because b and e are hex digits and would lengthen the escape.
  EXPECT_EQ(redirected(), "Unknown command: Caf\x82_\x9A" "ber ?\r\n\r\n");
}

TEST_F(ScreenProcess, OutsideUtf8TypedBytesStayAndTheScreenGetsAscii) {
  ProcessResult result = runInRoot({"Caf\u00E9", ">", "OUT.TXT"});
  EXPECT_EQ(result.exitStatus, 0);
  // The UTF-8 bytes of the accented letter, C3 and A9, count as two code page 437 characters here:
  // the screen shows + and - for them, the file keeps both bytes.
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
