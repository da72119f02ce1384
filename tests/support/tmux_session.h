#pragma once
// A program run in a real pseudo-terminal: a tmux server of its own (its own
// socket name), one window of a chosen size without a status line, keys sent
// as tmux names them, the screen read back. The pane stays after its program
// ends, showing what it left; the program's exit status is noted in a file.
// The server is ended when the session object goes.
#include <map>
#include <string>
#include <vector>

namespace kt::fixture {

class TmuxSession {
 public:
  // True when tmux can be run here.
  static bool available();

  // Starts `command` (run by /bin/sh -c) in a window of width x height, with
  // exactly `environment` (TERM is the pane's own).
  TmuxSession(const std::string& command, const std::map<std::string, std::string>& environment, int width,
              int height);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux's names ("Down", "M-q", "Escape", "Enter", "F1") or, with
  // `literally`, the text as typed.
  void sendKeys(const std::vector<std::string>& keys);
  void type(const std::string& text);
  void resize(int width, int height);
  // A tmux option of the window ("alternate-screen", "off"), for what the
  // pane's program starts from now on.
  void setWindowOption(const std::string& name, const std::string& value);
  // Ends the pane as closing the terminal window does: its pseudo-terminal is gone.
  void hangUp();

  // The screen's rows (trailing blanks removed); with `escapes`, with the
  // colour and attribute sequences that draw them.
  std::vector<std::string> screen(bool escapes = false);
  std::string row(int number);  // 1-based, as the screen buffer counts
  // Waits (up to ten seconds) until some row of the screen (with `escapes`,
  // as screen(true) reads it) contains `text`; false when it never did.
  bool waitForText(const std::string& text, bool escapes = false);
  bool waitForRow(int number, const std::string& text);
  // Waits for the pane's program to end: its exit status, or -1 when it did not end.
  int waitForExit();
  std::string screenText();  // every row, joined with "\n", for failure messages

 private:
  std::string tmux(const std::vector<std::string>& arguments, int* status = nullptr);
  std::string socket_, configFile_, statusFile_;
  std::map<std::string, std::string> clientEnvironment_;
  int serverPid_ = 0;
};

// `text` in single quotes for /bin/sh.
std::string shellQuoted(const std::string& text);

}  // namespace kt::fixture
