#pragma once
// The sysop's next step after a failure: one line on standard error, beside the
// screen's message, which stays as it is. While the full-screen front end has
// the terminal, the lines are held and written once it is given back.
#include <string>

namespace kt {

// Writes `line` (no line end) as "ktool: LINE" on standard error, shown as the
// screen shows BBS text.
void writeSysopNote(const std::string& line);

// True while the notes are held (the full screen has the terminal).
bool sysopNotesHeld();

// Holds the notes while in scope; release() writes them.
class HeldSysopNotes {
 public:
  HeldSysopNotes();
  ~HeldSysopNotes();
  HeldSysopNotes(const HeldSysopNotes&) = delete;
  HeldSysopNotes& operator=(const HeldSysopNotes&) = delete;
  void release();

 private:
  std::string* previous_;
  std::string held_;
};

}  // namespace kt
