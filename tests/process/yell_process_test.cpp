// ktool as a process on the yell tune and switch: PLAY writing the tune into
// the WAV file KTOOL_WAV names, and SETYELL where no console can be reached.
#include <gtest/gtest.h>

#include "process/ktool_process.h"
#include "support/host_files.h"
#include "support/wav_tones.h"

namespace kt::fixture {
namespace {

class YellProcess : public KtoolProcessTest {
 protected:
  void SetUp() override {
    KtoolProcessTest::SetUp();
    // Three eighths, then a quarter A in octave 3, a quarter rest and note 46; the line with the
    // semicolon adds no tone.
    writeHostFile(bbs_.bbsDir() + "kbbsyell.ctl", crlfLines({"; yell", "T100 L8 CDE", "O3 L4 A P4 N46"}));
  }
};

TEST_F(YellProcess, PlayWritesTheTuneIntoTheWavFileWithItsPitchesAndLengths) {
  environment_["KTOOL_WAV"] = bbs_.root() + "/yell.wav";
  ProcessResult play = run({"PLAY"}, bbs_.bbsDir());
  EXPECT_EQ(play.exitStatus, 0) << play.errors;
  EXPECT_EQ(afterDateLine(play.output),
            "Playing Yell File\n-----------------\nPress any key to stop.\nActive: 00:00:00\n");
  const std::optional<WavTones> wav = measureWavTones(readHostFile(bbs_.root() + "/yell.wav"));
  ASSERT_TRUE(wav);
  // A quarter lasts 60 / 115 = 0.5217 s, an eighth half of that, 0.2609 s.
  const double eighth = 60.0 / 115 / 2;  // T100 plays as T115
  // N counts semitones from 1 at the C of octave 0, so 3 * 12 + 10 = 46 is the A of octave 3, the
  // same 440 Hz as the A before the rest.
  const double frequencies[] = {523.25, 587.33, 659.26, 440.0, 440.0};
  // The A starts after 3 eighths and takes 2, the rest takes 2 more, so N46 starts at 7.
  const double starts[] = {0, eighth, 2 * eighth, 3 * eighth, 7 * eighth};
  // The loop indexes the tones by this count, so a mismatch has to stop the test here.
  ASSERT_EQ(wav->tones.size(), std::size(frequencies));
  for (std::size_t i = 0; i < std::size(frequencies); ++i) {
    EXPECT_NEAR(wav->tones[i].frequency, frequencies[i], frequencies[i] * 0.002) << i;
    EXPECT_NEAR(wav->tones[i].startSeconds, starts[i], 1e-4) << i;
    // A tone sounds for 7/8 of its length, 0.2283 s for an eighth, and is silent for the
    // remainder.
    EXPECT_NEAR(wav->tones[i].seconds, (i < 3 ? eighth : 2 * eighth) * 7 / 8, 1e-4) << i;
  }
  // N46 fills eighths 7 to 9, so the silence after it belongs to the file too: 2.348 s in all.
  EXPECT_NEAR(wav->totalSeconds, 9 * eighth, 1e-4);
}

// Run from cron, where no console can be reached: the schedule's decision is
// in the log as written, the note that the switch stayed as it was on
// standard error.
TEST_F(YellProcess, SetYellWithoutAConsolePrintsTheDecisionAndNotesTheSwitchOnStandardError) {
  // Every day line empty: yell is off all day, whenever the test runs.
  writeHostFile(bbs_.bbsDir() + "YELL.CTL", crlfLines({"; no yell this week", "", "", "", "", "", "", ""}));
  for (const std::optional<std::string>& console : {std::optional<std::string>(), std::optional<std::string>("/dev/null")}) {
    if (console) environment_["KTOOL_CONSOLE"] = *console;
    ProcessResult set = run({"SETYELL", "YELL.CTL"}, bbs_.bbsDir());
    EXPECT_EQ(set.exitStatus, 0) << set.errors;
    const std::string why = console ? "/dev/null is no virtual console"
                                    : "the terminal is no virtual console and KTOOL_CONSOLE names none";
    EXPECT_EQ(afterDateLine(set.output),
              "Set Yell Control\n----------------\nSwitching off yell.\n\nActive: 00:00:00\n");
    EXPECT_EQ(set.errors, "The yell switch (Scroll Lock of a virtual console) can't be reached from here: " + why +
                              ".  Yell is left as it is.\n");
  }
}

}  // namespace
}  // namespace kt::fixture
