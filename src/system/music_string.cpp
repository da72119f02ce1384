/*
 * Reads a music string from left to right with a single position, one command letter at a time,
 * and collects notes and rests. Each command takes its own sign, number and dots from the text
 * before the next letter is read. Settings such as tempo and octave are written straight into the
 * caller's state, while notes gather in the parser's result. The first command that cannot be
 * played stops the loop and discards the notes, but settings changed before it stay changed.
 */
#include "system/music_string.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"

namespace kt {

namespace {

constexpr int kMinTempo = 32;
constexpr int kMaxTempo = 255;
constexpr int kHighestOctave = 6;
// Seven octaves of twelve semitones, octaves 0 to 6.
constexpr int kHighestNote = 84;
// A number longer than this says nothing more: every range ends well below it.
constexpr long kNumberCeiling = 100000;

// Semitones of the note letters above C, A..G.
constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};
// The white keys with a black key just above (sharp) or just below (flat).
bool hasSharp(char letter) { return letter != 'B' && letter != 'E'; }
bool hasFlat(char letter) { return letter != 'C' && letter != 'F'; }

class MusicParser {
 public:
  MusicParser(std::string_view text, MusicState& state) : text_(text), state_(state) {}

  ParsedMusic parse() {
    while (skipBlanks(), position_ < text_.size()) {
      // The letter is passed on twice: in upper case to choose the command, and as written so that
      // the error message shows what the user typed.
      const char c = text_[position_++];
      if (!command(toUpperChar(c), c)) break;
    }
    return std::move(result_);
  }

 private:
  bool command(char c, char asWritten) {
    switch (c) {
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': return note(c);
      case 'N': return noteNumber();
      case 'P': return pause();
      case 'O': {
        std::optional<long> octave = number();
        if (!octave || *octave > kHighestOctave) return fail("O needs an octave from 0 to 6");
        state_.octave = static_cast<int>(*octave);
        return true;
      }
      // The octave steps stop at the ends of the range without an error, unlike O with a number
      // above 6.
      case '<': state_.octave = std::max(0, state_.octave - 1); return true;
      case '>': state_.octave = std::min(kHighestOctave, state_.octave + 1); return true;
      case 'L': {
        std::optional<long> length = lengthNumber();
        if (!length) return fail("L needs a length from 1 to 64");
        state_.length = static_cast<int>(*length);
        return true;
      }
      case 'T': {
        std::optional<long> tempo = number();
        if (!tempo) return fail("T needs a tempo");
        // A tempo out of range is moved to the nearest limit instead of being refused: T300 plays
        // as 255 and T10 as 32.
        state_.tempo = static_cast<int>(std::clamp<long>(*tempo, kMinTempo, kMaxTempo));
        return true;
      }
      case 'M': return mode();
      case 'X': return fail("X (a substring) cannot be played from a file");
      default: return fail(std::string("unknown command ") + asWritten);
    }
  }

  bool note(char letter) {
    int semitone = kSemitone[letter - 'A'];
    skipBlanks();
    if (position_ < text_.size() && (text_[position_] == '#' || text_[position_] == '+' || text_[position_] == '-')) {
      const bool sharp = text_[position_++] != '-';
      // Refusing these signs also keeps the note number within 1 to 84: C of octave 0 cannot be
      // lowered and B of octave 6 cannot be raised.
      if (sharp ? !hasSharp(letter) : !hasFlat(letter))
        return fail(std::string(1, letter) + (sharp ? " has no sharp" : " has no flat"));
      semitone += sharp ? 1 : -1;
    }
    int length = state_.length;
    skipBlanks();
    if (position_ < text_.size() && isDigit(text_[position_])) {
      std::optional<long> own = lengthNumber();
      if (!own) return fail("a note length runs from 1 to 64");
      length = static_cast<int>(*own);
    }
    // Note numbers start at 1, hence the added one: A in octave 3 is 3 * 12 + 9 + 1 = 46, which is
    // 440 Hz.
    addNote(noteNumberFrequency(state_.octave * 12 + semitone + 1), length);
    return true;
  }

  bool noteNumber() {
    std::optional<long> n = number();
    if (!n || *n > kHighestNote) return fail("N needs a note number from 0 to 84");
    // Note number 0 is a rest; it takes the default length, as N has no length of its own.
    if (*n == 0)
      addRest(state_.length);
    else
      addNote(noteNumberFrequency(static_cast<int>(*n)), state_.length);
    return true;
  }

  bool pause() {
    std::optional<long> length = lengthNumber();
    if (!length) return fail("P needs a length from 1 to 64");
    addRest(static_cast<int>(*length));
    return true;
  }

  bool mode() {
    skipBlanks();
    // At the end of the text the NUL stands in for the missing letter and falls through to the
    // error.
    const char m = position_ < text_.size() ? toUpperChar(text_[position_++]) : '\0';
    switch (m) {
      case 'N': state_.articulation = 7.0 / 8; return true;
      case 'L': state_.articulation = 1.0; return true;
      case 'S': state_.articulation = 3.0 / 4; return true;
      case 'F': case 'B': return true;  // foreground and background: a tune always plays in the foreground
      default: return fail("M must be followed by N, L, S, F or B");
    }
  }

  void addNote(double frequency, int length) {
    // This call also consumes the dots behind the note, so it must run exactly once per note,
    // after the length has been read.
    const double seconds = noteSeconds(length);
    result_.notes.push_back({frequency, seconds, seconds * state_.articulation});
  }
  void addRest(int length) { result_.notes.push_back({0, noteSeconds(length), 0}); }

  // A note of `length` at the current tempo, lengthened by half for each dot.
  double noteSeconds(int length) {
    // A quarter note is one beat: at tempo 120, length 4 gives 60 / 120 * 4 / 4 = 0.5 seconds.
    // Each dot multiplies the time again, so two dots make 1.125 seconds.
    double seconds = 60.0 / state_.tempo * 4.0 / length;
    while (skipBlanks(), position_ < text_.size() && text_[position_] == '.') {
      seconds *= 1.5;
      ++position_;
    }
    return seconds;
  }

  std::optional<long> lengthNumber() {
    std::optional<long> n = number();
    if (!n || *n < 1 || *n > 64) return std::nullopt;
    return n;
  }

  std::optional<long> number() {
    skipBlanks();
    if (position_ >= text_.size() || !isDigit(text_[position_])) return std::nullopt;
    long value = 0;
    // The ceiling is applied at every digit, so a long row of digits cannot overflow.
    while (position_ < text_.size() && isDigit(text_[position_]))
      value = std::min(kNumberCeiling, value * 10 + (text_[position_++] - '0'));
    return value;
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  void skipBlanks() {
    while (position_ < text_.size() && text_[position_] == ' ') ++position_;
  }

  bool fail(std::string reason) {
    result_.error = std::move(reason);
    // Notes parsed before the error are dropped, so a faulty string is never half played.
    result_.notes.clear();
    return false;
  }

  std::string_view text_;
  MusicState& state_;
  std::size_t position_ = 0;
  ParsedMusic result_;
};

}  // namespace

// Twelve numbers up double the frequency: 46 gives 440 Hz, 58 gives 880 Hz.
double noteNumberFrequency(int noteNumber) { return 440.0 * std::pow(2.0, (noteNumber - 46) / 12.0); }

ParsedMusic parseMusicString(std::string_view text, MusicState& state) { return MusicParser(text, state).parse(); }

}  // namespace kt
