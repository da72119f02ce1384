/*
 * Keeps one process-wide flag, set by any refusal, that decides the exit status.
 */
#include "common/command_refusal.h"

namespace kt {

namespace {

bool refused = false;

}  // namespace

void noteRefusal() { refused = true; }

int refusalStatus() { return refused ? exit_status::kRefused : exit_status::kDone; }

void clearRefusals() { refused = false; }

}  // namespace kt
