/*
 * Builds a complete mono 16-bit WAVE file in memory: a fixed 44-byte header whose size fields are
 * worked out from the sample count, then the samples, all written through the same little-endian
 * helpers.
 */
#include "system/wav_file.h"

namespace kt {

namespace {

// Low byte first, whatever the byte order of the host: 0x1234 is stored as 34 12.
void putU16(std::string& to, std::uint32_t value) {
  to += static_cast<char>(value & 0xFF);
  to += static_cast<char>((value >> 8) & 0xFF);
}
void putU32(std::string& to, std::uint32_t value) {
  putU16(to, value & 0xFFFF);
  putU16(to, value >> 16);
}

}  // namespace

std::string wavFileBytes(std::span<const std::int16_t> samples, unsigned sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 are 36.
  putU32(bytes, 36 + dataBytes);
  bytes += "WAVEfmt ";
  putU32(bytes, 16);              // the format chunk's size
  putU16(bytes, 1);               // PCM
  putU16(bytes, 1);               // one channel
  putU32(bytes, sampleRate);
  putU32(bytes, sampleRate * 2);  // bytes a second
  putU16(bytes, 2);               // bytes a sample
  putU16(bytes, 16);              // bits a sample
  bytes += "data";
  putU32(bytes, dataBytes);
  // The cast keeps the two's complement bits, so a sample of -1 is stored as FF FF.
  for (std::int16_t sample : samples) putU16(bytes, static_cast<std::uint16_t>(sample));
  return bytes;
}

}  // namespace kt
