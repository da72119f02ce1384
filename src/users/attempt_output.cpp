#include "users/attempt_output.h"

namespace kt {

AttemptOutput::AttemptOutput() : saved_(outputChannel()) {
  OutputChannel& channel = outputChannel();
  channel.redirectFile = nullptr;
  channel.screen = this;
  channel.held = nullptr;  // text held before the attempt stays where it is, ahead of the attempt's
}

AttemptOutput::~AttemptOutput() { restore(); }

void AttemptOutput::restore() {
  if (!holding_) return;
  holding_ = false;
  outputChannel() = saved_;
}

void AttemptOutput::deliver() {
  restore();
  std::string text = std::move(text_);
  text_.clear();
  if (!text.empty()) writeLine(text);
}

}  // namespace kt
