#pragma once
// The yell tune file: one music string (a phrase) per line, ";" lines are
// comments, at most 100 phrases. Before a phrase is played each tempo command
// ("T" and digits) is sped up by the factor the BBS plays its tunes with.
#include <string>
#include <string_view>
#include <vector>

namespace kt {

inline constexpr std::size_t kMaxTunePhrases = 100;
// A DOS text line: a longer tune line is not played.
inline constexpr std::size_t kLongestTuneLine = 255;

struct TunePhrase {
  int lineNumber = 0;    // 1-based line of the file
  std::string music;     // tempo already converted; empty for a line too long
  bool tooLong = false;  // longer than kLongestTuneLine bytes
};

// Multiplies the number of every "T" followed by digits by the single
// precision value of 1.16 (1.1599999666...), cuts it to a whole number and
// caps it at 255: "T100 L8 CDE" becomes "T115 L8 CDE", "T300" becomes "T255".
std::string convertTempo(std::string_view music);

// The phrases of a tune file's lines (comments skipped), tempo converted; a
// line too long is a phrase marked so, with no music.
std::vector<TunePhrase> tunePhrases(const std::vector<std::string>& lines);

}  // namespace kt
