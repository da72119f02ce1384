#pragma once
// The five files of the message base belong together: either all of them are
// there or none is (a base not started yet). A base with only some of them is
// damaged; changing it would make the files disagree further.
namespace kt {

// True when all five files exist, false when none does, or when the ones
// there are all empty (the first message of a new base was not completed).
// When only some exist and one of them holds something, throws DosError 53
// (file not found) naming the first missing one.
bool messageBaseExists();

}  // namespace kt
