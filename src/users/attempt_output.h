#pragma once
// What a command writes while one attempt of a rewrite runs, held back until
// the attempt stands or fails: an attempt that is done again because a node
// changed a file meanwhile is dropped with its lines, so that every line is
// written once, by the attempt whose work stands.
#include <string>
#include <string_view>

#include "common/output_channel.h"

namespace kt {

class AttemptOutput : public Screen {
 public:
  AttemptOutput();
  // Puts the output channel back; what is held and not delivered is dropped.
  ~AttemptOutput() override;
  AttemptOutput(const AttemptOutput&) = delete;
  AttemptOutput& operator=(const AttemptOutput&) = delete;

  void show(std::string_view text) override { text_.append(text); }
  // Puts the output channel back and writes what was held through it.
  void deliver();
  // Puts the output channel back; what was held is dropped.
  void restore();

 private:
  OutputChannel saved_;
  bool holding_ = true;
  std::string text_;
};

}  // namespace kt
