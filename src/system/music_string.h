#pragma once
// The PC speaker's music strings (the BASIC PLAY notation) turned into notes:
// notes A-G with # or + (sharp) and - (flat), lengths and dots, O octave,
// < and > octave steps, L default length, T tempo, P pause, N note number and
// the articulations MN, ML and MS. Letters may be in either case and blanks
// are ignored. The state (tempo, octave, length, articulation) carries from
// one string to the next, as on the speaker.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

struct MusicState {
  int tempo = 120;  // quarter notes a minute, 32..255
  int octave = 4;   // 0..6; octave 3 starts with middle C
  int length = 4;   // the default note length: 1 whole, 4 quarter ... 64
  double articulation = 7.0 / 8;  // the part of a note's time that sounds
};

struct Note {
  double frequency = 0;     // hertz; 0 for a pause
  double seconds = 0;       // the note's whole time
  double soundSeconds = 0;  // the part of it that sounds; silence for the rest
  bool operator==(const Note&) const = default;
};

struct ParsedMusic {
  std::vector<Note> notes;
  // Why the string cannot be played ("unknown command H"); set: no notes.
  std::optional<std::string> error;
};

// The frequency of note number 1..84 (1 is the C of octave 0; 46 is the A of
// 440 Hz above middle C).
double noteNumberFrequency(int noteNumber);

// Parses one music string from `state`, which is left as the string leaves it.
ParsedMusic parseMusicString(std::string_view text, MusicState& state);

}  // namespace kt
