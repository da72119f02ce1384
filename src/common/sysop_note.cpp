/*
 * Turns each note into screen text, then appends it to the text of the current holder or, with
 * none, writes it to standard error. Nested holders pass their text outwards through heldNotes.
 */
#include "common/sysop_note.h"

#include "common/output_channel.h"
#include "common/screen_text.h"
#include "platform/env.h"

namespace kt {

namespace {

std::string* heldNotes = nullptr;

}  // namespace

void writeSysopNote(const std::string& line) {
  const std::string text = toScreenText("ktool: " + line + "\n", env().localeIsUtf8());
  if (heldNotes) {
    heldNotes->append(text);
    return;
  }
  // On a terminal the note starts a line of its own.
  terminalScreen().endOpenLine();
  env().writeStderr(text);
}

bool sysopNotesHeld() { return heldNotes != nullptr; }

HeldSysopNotes::HeldSysopNotes() : previous_(heldNotes) { heldNotes = &held_; }

HeldSysopNotes::~HeldSysopNotes() { release(); }

void HeldSysopNotes::release() {
  if (heldNotes == &held_) heldNotes = previous_;
  if (held_.empty()) return;
  std::string text;
  // Empties held_, so that the destructor's call after an explicit release() writes nothing twice.
  text.swap(held_);
  if (heldNotes) {
    heldNotes->append(text);
    return;
  }
  terminalScreen().endOpenLine();
  env().writeStderr(text);
}

}  // namespace kt
