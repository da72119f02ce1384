/*
 * Hands out the current environment: the replacement when one is set, which is not owned here and
 * must outlive its use, otherwise a real one built on first call.
 */
#include "platform/env.h"

#include "platform/posix_env.h"

namespace kt {

namespace {

Env* replacementEnv = nullptr;

}  // namespace

Env& realEnv() {
  static std::unique_ptr<Env> real = makePosixEnv();
  return *real;
}

Env& env() { return replacementEnv != nullptr ? *replacementEnv : realEnv(); }

void setEnv(Env* replacement) { replacementEnv = replacement; }

ScopedEnv::ScopedEnv(Env& replacement) : previous_(replacementEnv) { replacementEnv = &replacement; }

ScopedEnv::~ScopedEnv() { replacementEnv = previous_; }

}  // namespace kt
