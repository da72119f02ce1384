/*
 * Synthesizes notes into square-wave samples, carrying the elapsed time and the count of samples
 * written from one render() call to the next, so that the pieces of a tune join without a gap.
 */
#include "system/tone_samples.h"

#include <cmath>

namespace kt {

namespace {

std::uint64_t sampleAt(double seconds) { return static_cast<std::uint64_t>(std::llround(seconds * kToneSampleRate)); }

}  // namespace

std::vector<std::int16_t> ToneSynthesizer::render(std::span<const Note> notes) {
  std::vector<std::int16_t> samples;
  for (const Note& note : notes) {
    const std::uint64_t soundEnd = sampleAt(elapsedSeconds_ + note.soundSeconds);
    elapsedSeconds_ += note.seconds;
    const std::uint64_t noteEnd = sampleAt(elapsedSeconds_);
    const double cyclesPerSample = note.frequency / kToneSampleRate;
    for (std::uint64_t k = 0; samplesWritten_ < noteEnd; ++k, ++samplesWritten_) {
      if (samplesWritten_ >= soundEnd || note.frequency <= 0) {
        samples.push_back(0);
        continue;
      }
      // The fraction of the cycle reached: at 441 Hz a cycle is 100 samples, so k = 25 gives 0.25,
      // high, and k = 75 gives 0.75, low.
      const double phase = k * cyclesPerSample - std::floor(k * cyclesPerSample);
      samples.push_back(phase < 0.5 ? kToneAmplitude : static_cast<std::int16_t>(-kToneAmplitude));
    }
  }
  return samples;
}

}  // namespace kt
