/*
 * Feeds a printout piece by piece to a printer process that the first send starts, and looks at
 * the keyboard whenever the printer has not taken a whole piece at once.
 */
#include "menu/printer_feed.h"

#include "menu/get_key.h"
#include "menu/printer.h"

namespace kt {

namespace {

// How long one wait for the printer lasts before the keyboard is looked at.
constexpr int kWaitMilliseconds = 50;

}  // namespace

bool PrinterFeed::escPressed() {
  if (!escSeen_)
    if (std::optional<Key> key = pendingKey(console_); key && *key == keys::kEsc) escSeen_ = true;
  return escSeen_;
}

bool PrinterFeed::send(std::string_view bytes) {
  if (!started_) {
    // Set before the start is tried, so a printer that failed to start is not started again.
    started_ = true;
    printer_ = service<ProgramFeeds>().start(printerCommand());
  }
  if (!printer_) return false;
  while (!bytes.empty()) {
    const std::size_t taken = printer_->feed(bytes, kWaitMilliseconds);
    if (printer_->stoppedReading()) return false;
    bytes.remove_prefix(taken);
    // The result is not used: Esc is remembered in escSeen_, and the rest of these bytes still
    // goes out.
    if (!bytes.empty()) escPressed();
  }
  return true;
}

bool PrinterFeed::finish() {
  if (!started_) return true;
  return printer_ && printer_->finish() == 0;
}

}  // namespace kt
