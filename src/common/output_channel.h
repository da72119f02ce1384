#pragma once
// Every report and message line of the command side goes through writeLine:
// to the redirect file of the command line being run (byte for byte), and to
// the screen. Texts carry their own CR LF line ends (crlf).
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

// Receives the text exactly as handed to writeLine (code page 437, CR LF).
class Screen {
 public:
  virtual ~Screen() = default;
  virtual void show(std::string_view text) = 0;
};

// The real screen: standard output, and the controlling terminal as well when
// standard output is not a terminal.
class TerminalScreen : public Screen {
 public:
  void show(std::string_view text) override;
  // Ends the terminal's last line when the text shown last left it open, so
  // that the shell's prompt starts on a line of its own. Standard output
  // redirected by the shell, and redirect files, get nothing.
  void endOpenLine();

 private:
  bool lineOpen_ = false;
};

struct OutputChannel {
  File* redirectFile = nullptr;  // owned by whoever opened it (the dispatcher)
  Screen* screen = nullptr;      // nullptr: the terminal
  std::string* held = nullptr;   // while a HeldOutput is in scope: its text
};

OutputChannel& outputChannel();

// The screen that writeLine uses when no test has put another in place.
TerminalScreen& terminalScreen();

std::string crlf(int n);
void writeLine(std::string_view text);
void writeHeading(std::string_view text);

// Holds what writeLine is given while in scope and hands it on in one piece,
// to the redirect file and the screen, on release(), whenever some kilobytes
// have gathered, and at the end of the scope: a command that writes many short
// lines in a burst writes them in a few calls. A HeldOutput made while another
// is in scope holds nothing of its own.
class HeldOutput {
 public:
  HeldOutput();
  // Hands on what is held; a failure to write it then goes unreported.
  ~HeldOutput();
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;
  void release();

 private:
  bool holds_ = false;
  std::string text_;
};

// For tests: collects the screen text while in scope.
class ScreenCapture : public Screen {
 public:
  ScreenCapture();
  ~ScreenCapture() override;
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;
  void show(std::string_view text) override { text_.append(text); }
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  Screen* previous_;
  std::string text_;
};

}  // namespace kt
