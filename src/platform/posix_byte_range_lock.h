#pragma once
// Exclusive advisory locks on byte ranges of host files. The lock belongs to
// a descriptor of its own (an open-file-description lock), so closing any
// other descriptor of the file, as the commands do when they are done with
// it, does not give it up, and two locks in one process exclude each other.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/env.h"

namespace kt {

// Waits until the bytes are free. Throws DosError when the file cannot be
// opened for writing; `name` is the BBS path for error details.
std::unique_ptr<ByteRangeLock> lockHostFileBytes(const std::string& hostPath, const std::string& name,
                                                 std::uint64_t offset, std::uint64_t length);

}  // namespace kt
