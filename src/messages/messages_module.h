#pragma once
// A failure inside POST is reported by POST's own module, whoever called it.
#include "platform/dos_error.h"

namespace kt {

template <typename Body>
void asMessagesModule(Body&& body) {
  try {
    body();
  } catch (const DosError& error) {
    if (!error.module().empty()) throw;
    throw DosError(error.code(), error.what(), "MESSAGES");
  }
}

}  // namespace kt
