/*
 * Carries program text from writeLine() to its destinations: held text first gathers in a
 * HeldOutput, then deliver() appends to the redirect file, if set, and shows the text on the
 * current screen. HeldOutput and ScreenCapture alter the one shared channel while they live, so
 * captures must end in the reverse order of their start.
 */
#include "common/output_channel.h"

#include "common/screen_text.h"

namespace kt {

OutputChannel& outputChannel() {
  static OutputChannel channel;
  return channel;
}

void TerminalScreen::show(std::string_view text) {
  Env& e = env();
  std::string shown = toScreenText(text, e.localeIsUtf8());
  e.writeStdout(shown);
  // With stdout redirected, the terminal gets the text as well.
  if (!e.stdoutIsTerminal()) e.writeTerminal(shown);
  if (!shown.empty()) lineOpen_ = shown.back() != '\n';
}

void TerminalScreen::endOpenLine() {
  if (!lineOpen_) return;
  lineOpen_ = false;
  Env& e = env();
  if (e.stdoutIsTerminal())
    e.writeStdout("\n");
  else
    e.writeTerminal("\n");
}

TerminalScreen& terminalScreen() {
  static TerminalScreen terminal;
  return terminal;
}

static Screen& currentScreen() {
  Screen* screen = outputChannel().screen;
  return screen ? *screen : terminalScreen();
}

std::string crlf(int n) {
  std::string result;
  for (int i = 0; i < n; ++i) result += "\r\n";
  return result;
}

namespace {

// Held text is handed on once it reaches this size.
constexpr std::size_t kMostHeld = 16 * 1024;

void deliver(std::string_view text) {
  OutputChannel& channel = outputChannel();
  if (channel.redirectFile && !text.empty()) {
    // Comes before the screen, so text that cannot be appended is not shown either.
    try {
      channel.redirectFile->append(text.data(), text.size());
    } catch (const DosError& error) {
      DosError inUtility = error;
      throw inUtility.setModule("UTILITY");
    }
  }
  currentScreen().show(text);
}

}  // namespace

void writeLine(std::string_view text) {
  std::string* held = outputChannel().held;
  if (!held) return deliver(text);
  held->append(text);
  if (held->size() >= kMostHeld) {
    // Emptied before delivery, so text whose delivery throws is not delivered a second time.
    const std::string gathered = std::move(*held);
    held->clear();
    deliver(gathered);
  }
}

// Inside another HeldOutput this one holds nothing; the outer one goes on gathering.
HeldOutput::HeldOutput() : holds_(outputChannel().held == nullptr) {
  if (holds_) outputChannel().held = &text_;
}

HeldOutput::~HeldOutput() {
  if (!holds_) return;
  // A destructor must not throw; a caller that needs to learn of a failed write calls release()
  // itself.
  try {
    release();
  } catch (const DosError&) {
  }
  outputChannel().held = nullptr;
}

void HeldOutput::release() {
  if (!holds_ || text_.empty()) return;
  const std::string text = std::move(text_);
  text_.clear();
  deliver(text);
}

void writeHeading(std::string_view text) {
  std::string heading(text);
  writeLine(heading + crlf(1));
  writeLine(std::string(text.size(), '\xC4') + crlf(1));
}

ScreenCapture::ScreenCapture() : previous_(outputChannel().screen) { outputChannel().screen = this; }

ScreenCapture::~ScreenCapture() { outputChannel().screen = previous_; }

}  // namespace kt
