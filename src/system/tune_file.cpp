/*
 * Turns the lines of a tune file into phrases ready to play. Comment lines are passed over,
 * overlong lines are marked and left without music, and the rest have their tempo numbers raised
 * in one pass.
 */
#include "system/tune_file.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"

namespace kt {

namespace {

constexpr long kTempoCap = 255;
// The factor as a single-precision value, widened without rounding: 100 gives
// 115.99999666, which is cut to 115.
const double kTempoFactor = static_cast<double>(1.16f);

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string convertTempo(std::string_view music) {
  std::string converted;
  converted.reserve(music.size());
  std::size_t i = 0;
  while (i < music.size()) {
    const char c = music[i++];
    converted += c;
    if ((c != 'T' && c != 't') || i >= music.size() || !isDigit(music[i])) continue;
    // The running value stops at 2550, so endless digits cannot overflow it, yet it still ends
    // above the cap of 255.
    long tempo = 0;
    while (i < music.size() && isDigit(music[i])) tempo = std::min(kTempoCap * 10, tempo * 10 + (music[i++] - '0'));
    converted += std::to_string(std::min(kTempoCap, static_cast<long>(std::floor(tempo * kTempoFactor))));
  }
  return converted;
}

std::vector<TunePhrase> tunePhrases(const std::vector<std::string>& lines) {
  std::vector<TunePhrase> phrases;
  // The limit counts phrases, not lines, so comments do not use it up.
  for (std::size_t i = 0; i < lines.size() && phrases.size() < kMaxTunePhrases; ++i) {
    if (startsWith(lines[i], ";")) continue;
    const bool tooLong = lines[i].size() > kLongestTuneLine;
    phrases.push_back({static_cast<int>(i + 1), tooLong ? std::string() : convertTempo(lines[i]), tooLong});
  }
  return phrases;
}

}  // namespace kt
