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

void writeLine(std::string_view text) {
  OutputChannel& channel = outputChannel();
  if (channel.redirectFile && !text.empty()) {
    try {
      channel.redirectFile->append(text.data(), text.size());
    } catch (const DosError& error) {
      throw DosError(error.code(), error.what(), "UTILITY");
    }
  }
  currentScreen().show(text);
}

void writeHeading(std::string_view text) {
  std::string heading(text);
  writeLine(heading + crlf(1));
  writeLine(std::string(text.size(), '\xC4') + crlf(1));
}

ScreenCapture::ScreenCapture() : previous_(outputChannel().screen) { outputChannel().screen = this; }

ScreenCapture::~ScreenCapture() { outputChannel().screen = previous_; }

}  // namespace kt
