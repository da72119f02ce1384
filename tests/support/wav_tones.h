#pragma once
// For tests only. The tones a 16-bit mono WAV file holds, measured from its
// samples: each stretch of sound between silences, with its start, its length
// and the frequency of its square wave.
#include <optional>
#include <string>
#include <vector>

namespace kt::fixture {

struct MeasuredTone {
  double startSeconds = 0;
  double seconds = 0;    // how long it sounds
  double frequency = 0;  // from the rising edges
};

struct WavTones {
  unsigned sampleRate = 0;
  double totalSeconds = 0;
  std::vector<MeasuredTone> tones;
};

// Nothing when the bytes are no 16-bit mono PCM WAVE file.
std::optional<WavTones> measureWavTones(const std::string& wavBytes);

}  // namespace kt::fixture
