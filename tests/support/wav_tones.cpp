/*
 * Checks a WAV image held in memory and splits its samples into tones. The fixed 44-byte header is
 * validated first, then the little-endian samples are decoded and scanned once. Any zero sample
 * ends a tone, so two tones with no silence between them come out as one.
 */
#include "support/wav_tones.h"

#include <cstdint>

namespace kt::fixture {

namespace {

std::uint32_t u16At(const std::string& bytes, std::size_t at) {
  // Without the unsigned casts, a byte of 0x80 or more could sign-extend into the higher bits.
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
std::uint32_t u32At(const std::string& bytes, std::size_t at) { return u16At(bytes, at) | u16At(bytes, at + 2) << 16; }

}  // namespace

std::optional<WavTones> measureWavTones(const std::string& bytes) {
  // The size test must come first, because the reads after it use fixed offsets.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
      u32At(bytes, 4) != bytes.size() - 8 || u16At(bytes, 20) != 1 || u16At(bytes, 22) != 1 ||
      u16At(bytes, 34) != 16 || bytes.compare(36, 4, "data") != 0 || u32At(bytes, 40) != bytes.size() - 44)
    return std::nullopt;
  WavTones result;
  result.sampleRate = u32At(bytes, 24);
  std::vector<std::int16_t> samples;
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) samples.push_back(static_cast<std::int16_t>(u16At(bytes, at)));
  result.totalSeconds = static_cast<double>(samples.size()) / result.sampleRate;

  std::size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::vector<std::size_t> risingEdges{start};
    for (; i < samples.size() && samples[i] != 0; ++i)
      if (i > start && samples[i] > 0 && samples[i - 1] < 0) risingEdges.push_back(i);
    MeasuredTone tone;
    tone.startSeconds = static_cast<double>(start) / result.sampleRate;
    tone.seconds = static_cast<double>(i - start) / result.sampleRate;
    // Counts whole periods between the first and last edge: edges at 0, 100 and 200 at 44100 Hz
    // give 2 * 44100 / 200 = 441 Hz. A lone edge leaves 0.
    if (risingEdges.size() > 1)
      tone.frequency = static_cast<double>(risingEdges.size() - 1) * result.sampleRate /
                       static_cast<double>(risingEdges.back() - risingEdges.front());
    result.tones.push_back(tone);
  }
  return result;
}

}  // namespace kt::fixture
