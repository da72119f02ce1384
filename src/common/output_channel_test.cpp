#include "common/output_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fault_env.h"

namespace kt {
namespace {

// A redirect file in memory.
class MemoryFile : public File {
 public:
  std::string bytes;
  // Makes append fail as a full disk would; writeAt is not affected.
  bool failWrites = false;
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    // Reading at or past the end gives 0 bytes. The test also keeps the subtraction below from
    // wrapping around.
    if (offset >= bytes.size()) return 0;
    std::size_t n = std::min<std::size_t>(count, bytes.size() - offset);
    bytes.copy(static_cast<char*>(buffer), n, offset);
    return n;
  }
  void writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
    // Grown first, because replace needs an offset inside the string. A gap before the offset is
    // filled with zero bytes.
    if (bytes.size() < offset + count) bytes.resize(offset + count);
    bytes.replace(offset, count, static_cast<const char*>(data), count);
  }
  void append(const void* data, std::size_t count) override {
    if (failWrites) throw DosError(dos_error::kDiskFull, "disk full");
    bytes.append(static_cast<const char*>(data), count);
  }
  std::uint64_t length() override { return bytes.size(); }
  void truncate(std::uint64_t length) override { bytes.resize(length); }
  void sync() override {}
  void close() override {}
};

// While in scope, writeLine's redirect file is `file`.
class ScopedRedirect {
 public:
  // Keeps the former pointer instead of assuming there was none, so redirects can be nested. The
  // file must outlive this object.
  explicit ScopedRedirect(File& file) : previous_(outputChannel().redirectFile) { outputChannel().redirectFile = &file; }
  ~ScopedRedirect() { outputChannel().redirectFile = previous_; }

 private:
  File* previous_;
};

TEST(Crlf, PairsOfCrLf) {
  EXPECT_EQ(crlf(0), "");
  EXPECT_EQ(crlf(1), "\r\n");
  EXPECT_EQ(crlf(3), "\r\n\r\n\r\n");
}

TEST(WriteLine, RedirectFileGetsTheBytesUnchanged) {
  // The texts are ones that a conversion of line ends or characters would alter: a lone LF, a lone
  // CR, no line end, and bytes above 127.
  const std::string texts[] = {crlf(2), "lone\nLF", "lone\rCR", "no end", "\xC4\xCD\r\n"};
  for (const std::string& text : texts) {
    MemoryFile file;
    ScreenCapture screen;
    {
      ScopedRedirect redirect(file);
      writeLine(text);
    }
    // Both sides get the raw text, since ScreenCapture stands in front of the conversion that
    // TerminalScreen does.
    EXPECT_EQ(file.bytes, text);
    EXPECT_EQ(screen.text(), text);
  }
}

TEST(WriteLine, WithoutRedirectOnlyTheScreen) {
  ScreenCapture screen;
  writeLine("one" + crlf(1));
  writeLine("two");
  writeLine(" three" + crlf(1));
  EXPECT_EQ(screen.text(), "one\r\ntwo three\r\n");
}

TEST(WriteLine, ARedirectWriteErrorIsReportedForTheUtilityModule) {
  MemoryFile file;
  file.failWrites = true;
  ScreenCapture screen;
  ScopedRedirect redirect(file);
  try {
    writeLine("x" + crlf(1));
    // Reached only when writeLine does not throw; otherwise a missing error would pass unnoticed.
    FAIL() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), dos_error::kDiskFull);
    EXPECT_EQ(error.module(), "UTILITY");
  }
}

// The screen's calls, one text each.
class CallCapture : public Screen {
 public:
  // Unlike ScreenCapture it keeps the calls apart, so a test can tell one call with two lines from
  // two calls.
  CallCapture() : previous_(outputChannel().screen) { outputChannel().screen = this; }
  ~CallCapture() override { outputChannel().screen = previous_; }
  void show(std::string_view text) override { calls.emplace_back(text); }
  std::vector<std::string> calls;

 private:
  Screen* previous_;
};

TEST(HeldOutput, HandsTheLinesOnInOnePieceToTheRedirectFileAndTheScreen) {
  MemoryFile file;
  CallCapture screen;
  ScopedRedirect redirect(file);
  {
    HeldOutput held;
    writeLine("one" + crlf(1));
    {
      HeldOutput inner;  // holds nothing of its own
      writeLine("two" + crlf(1));
      // The inner object does not own the held text, so its release must not push out what the
      // outer one has gathered.
      inner.release();
    }
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_EQ(file.bytes, "");
    held.release();
    // Both lines arrive in a single call, the one written under the inner object included.
    EXPECT_EQ(screen.calls, std::vector<std::string>{"one\r\ntwo\r\n"});
    writeLine("three");
  }
  // The end of the scope hands on the rest; then lines go out as they come.
  writeLine(crlf(1));
  // "three" was still held when the block ended, so it comes from the destructor. The line end
  // after it went out directly, as a call of its own.
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"one\r\ntwo\r\n", "three", "\r\n"}));
  EXPECT_EQ(file.bytes, "one\r\ntwo\r\nthree\r\n");

  // Much text is not held back until the end.
  screen.calls.clear();
  // Declared after the file, the screen and the redirect, so it is destroyed before them and its
  // last delivery still finds them in place.
  HeldOutput held;
  const std::string line(1000, 'x');
  // 40 lines of 1000 bytes pass the limit of 16384 twice, after the 17th line and after the 34th.
  // The remaining 6000 bytes wait for the end of the scope.
  for (int i = 0; i < 40; ++i) writeLine(line);
  EXPECT_FALSE(screen.calls.empty());
}

TEST(WriteHeading, TitleAndRuleOfTheSameLength) {
  MemoryFile file;
  ScreenCapture screen;
  {
    ScopedRedirect redirect(file);
    writeHeading("User report");  // eleven characters
  }
  // The rule has one byte for each byte of the title, here 11.
  const std::string expected = "User report\r\n" + std::string(11, '\xC4') + "\r\n";
  EXPECT_EQ(file.bytes, expected);
  EXPECT_EQ(screen.text(), expected);
}

TEST(WriteHeading, EmptyTitleGivesAnEmptyLineAndAnEmptyRule) {
  MemoryFile file;
  ScreenCapture screen;
  {
    ScopedRedirect redirect(file);
    writeHeading("");
  }
  EXPECT_EQ(file.bytes, "\r\n\r\n");
  EXPECT_EQ(screen.text(), "\r\n\r\n");
}

// While in scope, writeLine shows its texts on `screen`.
class ScopedScreen {
 public:
  // For a screen that does not install itself, such as the terminal screen, where ScreenCapture
  // does so in its constructor.
  explicit ScopedScreen(Screen& screen) : previous_(outputChannel().screen) { outputChannel().screen = &screen; }
  ~ScopedScreen() { outputChannel().screen = previous_; }

 private:
  Screen* previous_;
};

// The console as the terminal screen sees it.
class ConsoleEnv : public FaultInjectingEnv {
 public:
  ConsoleEnv() : FaultInjectingEnv(realEnv()) {}
  // A plain terminal without UTF-8 unless a test changes it. The values are asked for at each
  // show, so they can be set after construction.
  bool terminal = true;
  bool utf8 = false;
  std::string stdoutText, terminalText;
  bool stdoutIsTerminal() override { return terminal; }
  bool localeIsUtf8() override { return utf8; }
  void writeStdout(std::string_view bytes) override { stdoutText.append(bytes); }
  void writeTerminal(std::string_view bytes) override { terminalText.append(bytes); }
};

TEST(TerminalScreen, EachCrLfIsOneLineBreak) {
  ConsoleEnv console;
  ScopedEnv scoped(console);
  TerminalScreen screen;
  screen.show(crlf(2));
  // A lone CR also becomes a line break, while the CR LF after it gives one break and not two.
  screen.show("A\rB\r\n");
  EXPECT_EQ(console.stdoutText, "\n\nA\nB\n");
  EXPECT_EQ(console.terminalText, "");
}

TEST(TerminalScreen, RedirectedStandardOutputAlsoGoesToTheTerminal) {
  ConsoleEnv console;
  console.terminal = false;
  ScopedEnv scoped(console);
  TerminalScreen screen;
  screen.show("Line" + crlf(1));
  // Both copies are the converted text, so the shell's output file gets LF line ends and not the
  // CR LF that was passed in.
  EXPECT_EQ(console.stdoutText, "Line\n");
  EXPECT_EQ(console.terminalText, "Line\n");
}

TEST(TerminalScreen, CodePage437AsUnicodeInUtf8ElseAsciiStandIns) {
  for (bool utf8 : {true, false}) {
    ConsoleEnv console;
    console.utf8 = utf8;
    ScopedEnv scoped(console);
    TerminalScreen screen;
    screen.show("\xC4\xC4\r\n");
    // Byte C4 is the horizontal line of code page 437, U+2500 in Unicode. Without UTF-8 a plain
    // "-" takes its place.
    EXPECT_EQ(console.stdoutText, utf8 ? "\u2500\u2500\n" : "--\n");
  }
}

TEST(WriteLine, ControlBytesReachOnlyTheRedirectFileAsThemselves) {
  // A TWIT line with a sender written by a remote caller: a screen clear and
  // a terminal title sequence.
  const std::string line = "   12  \x1B[2JSPAMMER\x1B]0;owned\x07  Re: hello\r\n";
  for (bool terminal : {true, false}) {
    for (bool utf8 : {true, false}) {
      ConsoleEnv console;
      console.utf8 = utf8;
      console.terminal = terminal;
      ScopedEnv scoped(console);
      // Names the terminal screen outright, so the test does not depend on which screen the
      // channel held before.
      ScopedScreen useTerminal(terminalScreen());
      MemoryFile file;
      {
        ScopedRedirect redirect(file);
        writeLine(line);
      }
      // In UTF-8 the escape byte shows as the arrow and the bell byte as the bullet that code page
      // 437 has at those codes; otherwise both become "?". The letters and brackets after them
      // stay, but without the escape byte they are ordinary text to the terminal.
      const std::string shown = utf8 ? "   12  \u2190[2JSPAMMER\u2190]0;owned\u2022  Re: hello\n"
                                     : "   12  ?[2JSPAMMER?]0;owned?  Re: hello\n";
      EXPECT_EQ(file.bytes, line);
      EXPECT_EQ(console.stdoutText, shown);
      // The terminal gets its own copy only when standard output goes elsewhere; otherwise the
      // line would appear twice.
      EXPECT_EQ(console.terminalText, terminal ? "" : shown);
    }
  }
}

TEST(TerminalScreen, AnOpenLastLineIsEndedOnTheTerminalOnly) {
  // In the redirected case the closing line break goes to the terminal copy alone, and standard
  // output keeps its text without one. The row with the empty text shows that it does not reopen a
  // line that was already ended.
  const struct {
    const char* what;
    std::vector<std::string> shown;
    bool terminal;
    std::string stdoutText, terminalText;
  } cases[] = {
      {"message without line end", {"X:\\BBS\\ directory not found."}, true,
       "X:\\BBS\\ directory not found.\n", ""},
      {"redirected standard output", {"KCONFIG.BBS not found."}, false, "KCONFIG.BBS not found.",
       "KCONFIG.BBS not found.\n"},
      {"line already ended", {"Active: 00:00:01\r\n"}, true, "Active: 00:00:01\n", ""},
      {"open line, then an ended one", {"A", "B\r\n"}, true, "AB\n", ""},
      {"ended line, then an empty text", {"A\r\n", ""}, true, "A\n", ""},
      {"nothing shown", {}, true, "", ""},
  };
  for (const auto& c : cases) {
    ConsoleEnv console;
    console.terminal = c.terminal;
    ScopedEnv scoped(console);
    // A new screen for each case, because whether a line is open is remembered from one show to
    // the next.
    TerminalScreen screen;
    for (const std::string& text : c.shown) screen.show(text);
    screen.endOpenLine();
    screen.endOpenLine();  // once only
    EXPECT_EQ(console.stdoutText, c.stdoutText) << c.what;
    EXPECT_EQ(console.terminalText, c.terminalText) << c.what;
  }
}

}  // namespace
}  // namespace kt
