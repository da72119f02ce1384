#pragma once
// A printout fed to the printer (printerCommand) while it is being made, with
// the keyboard watched meanwhile: a printer that takes its input slowly never
// keeps Esc from being read, and the front end's screen stays up.
#include <memory>
#include <string_view>

#include "menu/console.h"
#include "platform/fed_program.h"

namespace kt {

class PrinterFeed {
 public:
  explicit PrinterFeed(Console& console) : console_(console) {}

  // Looks for a key typed since the last look: true once Esc has been
  // pressed (other keys are passed over).
  bool escPressed();
  // True when Esc has been pressed, without looking again.
  bool escSeen() const { return escSeen_; }
  // Hands `bytes` to the printer whole (it is started at the first call),
  // looking for Esc while the printer makes this wait. False when the printer
  // cannot be started or reads no more: nothing more is worth sending.
  bool send(std::string_view bytes);
  // Ends the printout: true when nothing was sent, or when the printer ended
  // with status 0; false when it could not be started or reported a failure.
  bool finish();

 private:
  Console& console_;
  std::unique_ptr<FedProgram> printer_;
  bool started_ = false;
  bool escSeen_ = false;
};

}  // namespace kt
