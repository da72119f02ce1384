#pragma once
// Reading a mapped file that another program shortens meanwhile: the kernel
// answers a read of the cut-off pages with SIGBUS, which would end the program
// on the spot, in the middle of a rewrite. While a mapping is registered here,
// such a read instead finds a page of zero bytes put in place of the lost one
// and the mapping is marked, so its owner can refuse the bytes it read and end
// through the error trap with the old files in place.
#include <cstddef>

namespace kt {

// A slot of the registry; nothing when every slot is taken (the mapping is
// then unguarded, as without this guard).
int guardMappedRange(const void* start, std::size_t size);
void unguardMappedRange(int slot);
// True when a read of the range found bytes cut off.
bool mappedRangeWasCut(int slot);

}  // namespace kt
