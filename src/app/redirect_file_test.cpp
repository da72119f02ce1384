/*
 * Checks which names a redirect accepts and what becomes of the file when writing it fails. The
 * failure tests put a fault-injecting environment in place of the real one, choose the operation
 * that is to fail, and send a command line through the dispatcher. Afterwards they compare the
 * file on disk, and in several cases the screen, with what should remain. Nested scripts and a
 * named pipe cover the cases where a neighbouring file or a device must not be touched.
 */
#include "app/redirect_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "app/app_test_support.h"
#include "app/dispatcher.h"
#include "common/program_exit.h"
#include "common/text.h"
#include "platform/fault_env.h"

namespace kt {
namespace {

TEST(RedirectTarget, DosFileNamesOnly) {
  for (const char* name : {"OUT.TXT", "out", "C:\\LOGS\\OUT.TXT", "c:OUT.TXT", "..\\OUT.TXT", "/tmp/out.txt",
                           "REPORT-1_2.$$$"})
    EXPECT_TRUE(isValidRedirectTarget(name)) << name;
  // Covers an empty name, the forbidden characters, blanks and control bytes, and a colon that
  // does not follow a single drive letter at the start.
  for (const char* name : {"", "A.TXT > B.TXT", "A>B", "A<B", "A|B", "\"A\"", "A B", "A\tB", "A\x1B[2J", "A\x7F",
                           "A*.TXT", "A?.TXT", "AB:C", "1:OUT.TXT", "C:\\A:B"})
    EXPECT_FALSE(isValidRedirectTarget(name)) << name;
}

// A redirect file that could not be written whole is taken back: a ">" file
// is removed, a ">>" file cut back to what it held before the line.
class RedirectFailureTest : public CommandTest {
 protected:
  // Declared before useFake_, which refers to it and therefore has to be destroyed first.
  FaultInjectingEnv fake_{realEnv()};
  ScopedEnv useFake_{fake_};
};

// The position of the failing write decides how much the screen shows. With ">" write 1 is the
// header, write 2 the help text and write 3 the empty line after it; ">>" has no header, so its
// help text is write 1. Text whose write failed does not reach the screen. A failed header only
// refuses the command, while the later failures end the program.
TEST_F(RedirectFailureTest, FileThatCouldNotBeWrittenIsTakenBack) {
  const std::string trap = "Error 61 occurred in module UTILITY.  See manual for details.\r\n";
  const std::string notRun = "Can't create output file OUT.TXT.  Command not run.\r\n\r\n";
  const struct Case {
    const char* line;
    std::optional<std::string> before;  // OUT.TXT before the line; nothing: missing
    unsigned kinds;
    int nth;
    bool ends;  // the error trap ends the program
    std::string shown;
  } cases[] = {
      {"HELP > OUT.TXT", std::nullopt, fault_op::kWrite, 1, false, notRun},  // the header
      {"HELP > OUT.TXT", std::nullopt, fault_op::kWrite, 2, true, trap},
      {"HELP > OUT.TXT", std::nullopt, fault_op::kClose, 1, true, "Main help.\r\n\r\n" + trap},
      {"HELP > OUT.TXT", "an old report\r\n", fault_op::kWrite, 3, true, "Main help.\r\n" + trap},
      {"HELP >> OUT.TXT", "old\r\n", fault_op::kWrite, 1, true, trap},
      {"HELP >> OUT.TXT", "old\r\n", fault_op::kWrite, 2, true, "Main help.\r\n" + trap},
      {"HELP >> OUT.TXT", "old\r\n", fault_op::kClose, 1, true, "Main help.\r\n\r\n" + trap},
      {"HELP >> OUT.TXT", std::nullopt, fault_op::kWrite, 2, true, "Main help.\r\n" + trap},
  };
  for (const Case& c : cases) {
    const std::string out = bbs_.root() + "/OUT.TXT";
    std::remove(out.c_str());
    if (c.before) putHostFile("OUT.TXT", *c.before);
    const std::string trace = std::string(c.line) + " failing at " + std::to_string(c.nth);
    screen_.clear();
    // Armed after OUT.TXT is prepared, so that nth counts the operations of the command line
    // itself.
    fake_.failAt(c.kinds, c.nth);
    bool ended = false;
    try {
      dispatchCommand(c.line);
    } catch (const ProgramExit& exit) {
      ended = true;
      EXPECT_EQ(exit.status, 1) << trace;
    }
    // Lifted before the checks, so that no fault is left over for them or for the next case.
    fake_.reset();
    EXPECT_EQ(ended, c.ends) << trace;
    EXPECT_EQ(screen_.text(), c.shown) << trace;
    // The channel must let go of the file even when an exception ended the line.
    EXPECT_EQ(outputChannel().redirectFile, nullptr) << trace;
    bool append = contains(c.line, ">>");
    // Only appending to an earlier file leaves anything behind. A ">" line removes the file even
    // where an old report stood before.
    if (append && c.before)
      EXPECT_EQ(hostFile("OUT.TXT"), *c.before) << trace;
    else
      EXPECT_FALSE(fixture::hostFileExists(out)) << trace;
  }
}

TEST_F(RedirectFailureTest, DiskFullInTheMiddleOfAScriptCutsTheAppendedLogBack) {
  putHostFile("S.TXT", fixture::crlfLines({"HELP", "HELP", "HELP"}));
  putHostFile("LOG.TXT", "earlier runs\r\n");
  std::string heading = "Executing Script File: S.TXT";
  // The heading has 28 characters, so the limit is 30 + 30 + 14 = 74 bytes. The second HELP no
  // longer fits, and the 74 bytes already written must go as well.
  fake_.diskFullAfter(heading.size() + 2 + heading.size() + 2 + 14);  // the heading and one help text
  EXPECT_THROW(dispatchCommand("AUTO S.TXT >> LOG.TXT"), ProgramExit);
  EXPECT_EQ(hostFile("LOG.TXT"), "earlier runs\r\n");
  EXPECT_TRUE(endsWith(screen_.text(), "Main help.\r\n\r\nError 61 occurred in module UTILITY.  See manual for details.\r\n"))
      << screen_.text();
}

TEST_F(RedirectFailureTest, AScriptLineWhoseOwnFileFailsLeavesTheOuterFileWhole) {
  putHostFile("S.TXT", fixture::crlfLines({"HELP", "HELP > INNER.TXT"}));
  // INNER.TXT is closed while the script still runs, so its close comes first. OUTER.TXT has had
  // no failed write of its own and still takes the error message.
  fake_.failAt(fault_op::kClose, 1);  // INNER.TXT's close
  EXPECT_THROW(dispatchCommand("AUTO S.TXT > OUTER.TXT"), ProgramExit);
  EXPECT_FALSE(fixture::hostFileExists(bbs_.root() + "/INNER.TXT"));
  EXPECT_TRUE(endsWith(hostFile("OUTER.TXT"),
                       "\r\nMain help.\r\n\r\nError 61 occurred in module UTILITY.  See manual for details.\r\n"))
      << hostFile("OUTER.TXT");
}

// A device or pipe named as the redirect target is written to; a failed write
// leaves it in place (removing it would remove a device's name as root).
TEST_F(RedirectFailureTest, APipeThatCouldNotBeWrittenIsLeftInPlace) {
  const std::string pipe = bbs_.root() + "/PIPE";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Stays open through both lines, because writing to a pipe without a reader would fail by
  // itself.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);  // so that ktool's open does not wait
  ASSERT_GE(reader, 0);
  for (const char* line : {"HELP >> PIPE", "HELP > PIPE"}) {
    // The second write is the empty line for ">>" and the help text for ">", so both fail after
    // something has been written.
    fake_.failAt(fault_op::kWrite, 2);
    try {
      dispatchCommand(line);
    } catch (const ProgramExit&) {
    }
    fake_.reset();
    struct stat info;
    EXPECT_TRUE(::stat(pipe.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) << line;
  }
  ::close(reader);
}

}  // namespace
}  // namespace kt
