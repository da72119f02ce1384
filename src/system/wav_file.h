#pragma once
// The bytes of a RIFF WAVE file of 16-bit mono PCM samples.
#include <cstdint>
#include <span>
#include <string>

namespace kt {

std::string wavFileBytes(std::span<const std::int16_t> samples, unsigned sampleRate);

}  // namespace kt
