#pragma once
// Notes turned into the sound of the PC speaker: a square wave of each note's
// frequency for the part that sounds, silence for the rest, as 16-bit mono
// samples. Note boundaries fall on the sample nearest to their time from the
// start of the tune, so that long tunes do not drift.
#include <cstdint>
#include <span>
#include <vector>

#include "system/music_string.h"

namespace kt {

inline constexpr unsigned kToneSampleRate = 44100;
inline constexpr std::int16_t kToneAmplitude = 8000;

class ToneSynthesizer {
 public:
  // The samples of `notes`, played after every note given before.
  std::vector<std::int16_t> render(std::span<const Note> notes);

 private:
  double elapsedSeconds_ = 0;
  std::uint64_t samplesWritten_ = 0;
};

}  // namespace kt
