/*
 * Feeds short music strings to the parser and compares the resulting notes, the error text or the
 * state left behind. The tables of playable and refused strings give each case a fresh default
 * state, so the cases do not depend on their order. The last test does the opposite and passes one
 * state through several strings. Expected frequencies are mostly written as numbers, so that they
 * check the formula instead of repeating it.
 */
#include "system/music_string.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kt {
namespace {

// Frequencies of equal temperament around A = 440 Hz (octave 3 starts with middle C).
const double kC4 = 523.2511306;  // the C an octave above middle C: default octave 4
const double kA3 = 440.0;
const double kASharp3 = 466.1637615;
// Four octaves below kC4: 523.2511306 / 16.
const double kC0 = 32.7031957;

struct Expected {
  double frequency;
  double seconds;
  double soundSeconds;
};

// The count is asserted first because the loop indexes `expected` by the size of `notes`.
// Frequencies get a wider tolerance than times, since the constants above are rounded to seven
// decimals.
void expectNotes(const std::string& text, const std::vector<Note>& notes, const std::vector<Expected>& expected) {
  ASSERT_EQ(notes.size(), expected.size()) << text;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_NEAR(notes[i].frequency, expected[i].frequency, 1e-4) << text << " note " << i;
    EXPECT_NEAR(notes[i].seconds, expected[i].seconds, 1e-9) << text << " note " << i;
    EXPECT_NEAR(notes[i].soundSeconds, expected[i].soundSeconds, 1e-9) << text << " note " << i;
  }
}

// Most times follow from 60 / tempo * 4 / length, with 7/8 of the result sounding. In "L2C4D" the
// C has a length of its own and lasts 0.5 seconds, while D falls back to the default half note and
// lasts 1.0.
TEST(MusicStringTest, TurnsEachCommandIntoNotesFromTheDefaultState) {
  // The default state: tempo 120 (a quarter note lasts half a second),
  // octave 4, quarter notes, normal articulation (7/8 of the time sounds).
  const struct {
    const char* text;
    std::vector<Expected> notes;
  } cases[] = {
      {"C", {{kC4, 0.5, 0.4375}}},
      {"O3A", {{kA3, 0.5, 0.4375}}},
      {"o3 a", {{kA3, 0.5, 0.4375}}},
      {"O 3 A 4", {{kA3, 0.5, 0.4375}}},
      {"O3A#", {{kASharp3, 0.5, 0.4375}}},
      {"O3A+", {{kASharp3, 0.5, 0.4375}}},
      {"O3B-", {{kASharp3, 0.5, 0.4375}}},
      {"C8", {{kC4, 0.25, 0.21875}}},
      {"C1", {{kC4, 2.0, 1.75}}},
      {"C64", {{kC4, 1.0 / 32, 1.0 / 32 * 0.875}}},
      {"L8C", {{kC4, 0.25, 0.21875}}},
      {"L2C4D", {{kC4, 0.5, 0.4375}, {587.3295358, 1.0, 0.875}}},
      {"C.", {{kC4, 0.75, 0.65625}}},
      {"C..", {{kC4, 1.125, 0.984375}}},
      {"C8.", {{kC4, 0.375, 0.328125}}},
      {"T60C", {{kC4, 1.0, 0.875}}},
      {"T255C", {{kC4, 60.0 / 255, 60.0 / 255 * 0.875}}},
      {"T300C", {{kC4, 60.0 / 255, 60.0 / 255 * 0.875}}},  // above the fastest tempo: the fastest
      {"T10C", {{kC4, 60.0 / 32, 60.0 / 32 * 0.875}}},     // below the slowest: the slowest
      {"MSC", {{kC4, 0.5, 0.375}}},
      {"MLC", {{kC4, 0.5, 0.5}}},
      {"MS MN C", {{kC4, 0.5, 0.4375}}},
      {"MF MB C", {{kC4, 0.5, 0.4375}}},
      {"P4", {{0, 0.5, 0}}},
      {"P8.", {{0, 0.375, 0}}},
      {"MS P2", {{0, 1.0, 0}}},
      {"N0", {{0, 0.5, 0}}},
      {"N46", {{kA3, 0.5, 0.4375}}},
      {"N1", {{kC0, 0.5, 0.4375}}},
      {"L8 N46.", {{kA3, 0.375, 0.328125}}},
      {"O0C", {{kC0, 0.5, 0.4375}}},
      {">C", {{kC4 * 2, 0.5, 0.4375}}},
      {"<<C", {{kC4 / 4, 0.5, 0.4375}}},
      {"O6>C", {{kC4 * 4, 0.5, 0.4375}}},  // no octave above 6
      {"O0<C", {{kC0, 0.5, 0.4375}}},      // none below 0
      {"O6B", {{noteNumberFrequency(84), 0.5, 0.4375}}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    // A new state for each case; otherwise "T60C" would slow down all the cases after it.
    MusicState state;
    const ParsedMusic parsed = parseMusicString(c.text, state);
    // The streamed message is evaluated only when the check fails, and then the error is set, so
    // reading it is valid.
    EXPECT_FALSE(parsed.error) << c.text << ": " << *parsed.error;
    expectNotes(c.text, parsed.notes, c.notes);
  }
}

// The list covers a sign on a key that has none, letters that are no command, missing numbers, and
// numbers just outside their range, such as L0 and L65.
TEST(MusicStringTest, RefusesAStringWithACommandOrValueThatCannotBePlayed) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"CDE#", "E has no sharp"},
      {"B#", "B has no sharp"},
      {"C-", "C has no flat"},
      {"F-", "F has no flat"},
      {"CDH", "unknown command H"},
      {"C;D", "unknown command ;"},
      {"T=120", "T needs a tempo"},
      {"T", "T needs a tempo"},
      {"O7C", "O needs an octave from 0 to 6"},
      {"O", "O needs an octave from 0 to 6"},
      {"L0", "L needs a length from 1 to 64"},
      {"L65", "L needs a length from 1 to 64"},
      {"C65", "a note length runs from 1 to 64"},
      {"C0", "a note length runs from 1 to 64"},
      {"N85", "N needs a note number from 0 to 84"},
      {"P0", "P needs a length from 1 to 64"},
      {"P", "P needs a length from 1 to 64"},
      {"MX", "M must be followed by N, L, S, F or B"},
      {"M", "M must be followed by N, L, S, F or B"},
      {"X", "X (a substring) cannot be played from a file"},
      {".C", "unknown command ."},
  };
  for (const auto& c : cases) {
    MusicState state;
    const ParsedMusic parsed = parseMusicString(c.text, state);
    // An assertion rather than an expectation, because the next line reads the error and needs it
    // to be there.
    ASSERT_TRUE(parsed.error) << c.text;
    EXPECT_EQ(*parsed.error, c.reason) << c.text;
    // In "CDE#" and "CDH" two good notes come before the fault; they must be gone as well.
    EXPECT_TRUE(parsed.notes.empty()) << c.text;
  }
}

TEST(MusicStringTest, TempoOctaveLengthAndArticulationCarryIntoTheNextString) {
  MusicState state;
  // A string of settings alone is valid and yields no notes; its whole effect is in the state.
  EXPECT_TRUE(parseMusicString("T60 O3 L8 MS", state).notes.empty());
  EXPECT_EQ(state.tempo, 60);
  EXPECT_EQ(state.octave, 3);
  EXPECT_EQ(state.length, 8);
  const ParsedMusic next = parseMusicString("A", state);
  // An eighth note at tempo 60 lasts 60 / 60 * 4 / 8 = 0.5 seconds, of which staccato lets three
  // quarters sound, 0.375.
  expectNotes("A after T60 O3 L8 MS", next.notes, {{kA3, 0.5, 0.375}});
  // A note's own length changes only that note.
  const ParsedMusic own = parseMusicString("A2A", state);
  // The half note lasts 2.0 seconds; the second A is back at the eighth note set by L8.
  expectNotes("A2A", own.notes, {{kA3, 2.0, 1.5}, {kA3, 0.5, 0.375}});
}

}  // namespace
}  // namespace kt
