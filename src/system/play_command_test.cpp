/*
 * Runs playCommand on tune files in a simulated BBS directory and checks what comes out at its two
 * ends: a WAV file that is measured back into tones, or a fake sound device that records the
 * phrases given to it. KTOOL_WAV chooses between them, so one fixture sets the variable and the
 * other clears it. The cases cover timing, the bounds on lines and phrases, stopping by key, and
 * the refusals that must come before a note sounds.
 */
#include <gtest/gtest.h>

#include "support/system_test_bbs.h"
#include "support/wav_tones.h"
#include "support/yell_devices.h"
#include "system/system_commands.h"
#include "system/tune_file.h"
#include "system/wav_file.h"

namespace kt {
namespace {

using fixture::SystemTestBbs;

const std::string kTunePath = "C:\\BBS\\KBBSYELL.CTL";
const std::string kTune =
    "; The yell tune\r\n"
    "T100 L8 CDE\r\n"
    "; between the phrases\r\n"
    "MS O3 A4 P4 A.\r\n";

// The tests hand the fakes to nobody: playCommand reaches the sound device and the keys through
// service<>(), so both must exist before it is called.
class PlayCommandTest : public ::testing::Test {
 protected:
  std::string wavPath() const { return bbs_.bbs.root() + "/yell.wav"; }
  static std::string playingLines() { return SystemTestBbs::heading("Playing Yell File") + "Press any key to stop.\r\n"; }

  SystemTestBbs bbs_;
  fixture::FakeSoundDevices sound_;
  fixture::FakeTerminalKeys keys_;
};

class PlayToWavTest : public PlayCommandTest {
 protected:
  // wavPath() reads bbs_, which is ready here because the members of the base class are
  // constructed first.
  testing_platform::ScopedVariable wav_{"KTOOL_WAV", wavPath()};
};

class PlayOnDeviceTest : public PlayCommandTest {
 protected:
  // Unset explicitly, so that a KTOOL_WAV in the environment of whoever runs the tests can't send
  // the tune to a file.
  testing_platform::ScopedVariable noWav_{"KTOOL_WAV", std::nullopt};
};

TEST_F(PlayToWavTest, WritesEveryNoteWithItsPitchAndLengthAtTheConvertedTempo) {
  bbs_.writeOnC(kTunePath, kTune);
  playCommand(kTunePath);
  EXPECT_EQ(bbs_.screen.text(), playingLines());
  const std::optional<fixture::WavTones> wav = fixture::measureWavTones(fixture::readHostFile(wavPath()));
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->sampleRate, 44100u);

  // T100 plays as T115: an eighth note lasts 60 / 115 / 2 seconds, of which
  // 7/8 sound; after MS a quarter note sounds for 3/4 of its time. The pause
  // and the dotted A follow, the A an eighth (L8 carries over from the line
  // before) and half as long again.
  const double eighth = 60.0 / 115 / 2;
  // 60 / 115 / 2 is about 0.261 seconds, so the quarter takes about 0.522.
  const double quarter = 2 * eighth;
  const struct {
    double start, seconds, frequency;
  } expected[] = {
      {0, eighth * 7 / 8, 523.25},
      {eighth, eighth * 7 / 8, 587.33},
      {2 * eighth, eighth * 7 / 8, 659.26},
      {3 * eighth, quarter * 3 / 4, 440.0},
      {3 * eighth + 2 * quarter, 1.5 * eighth * 3 / 4, 440.0},
  };
  // Five tones from six elements: P4 makes no tone and shows only as the gap before the last A,
  // which starts two quarters after the first A did.
  ASSERT_EQ(wav->tones.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_NEAR(wav->tones[i].startSeconds, expected[i].start, 1e-4) << "tone " << i;
    EXPECT_NEAR(wav->tones[i].seconds, expected[i].seconds, 1e-4) << "tone " << i;
    // The pitch may be off by 0.2 percent, about 1 Hz at 523.25, while the times must fit within a
    // tenth of a millisecond.
    EXPECT_NEAR(wav->tones[i].frequency, expected[i].frequency, expected[i].frequency * 0.002) << "tone " << i;
  }
  // Three eighths, a quarter note, a quarter pause and one and a half eighths make about 2.217
  // seconds. The silent tail of the last note belongs to the total.
  EXPECT_NEAR(wav->totalSeconds, 4.5 * eighth + 2 * quarter, 1e-4);
}

// The first tune names no tempo and plays at the T140 that parseTune puts in front. A tempo
// written in the tune is converted: T120 gives 139 and T219 gives 254, one below the cap, while
// T220 and T300 both end at 255.
TEST_F(PlayToWavTest, StartsAtTempo140AndCapsAConvertedTempoAt255) {
  const struct {
    const char* tune;
    double quarterSeconds;
  } cases[] = {
      {"C\r\n", 60.0 / 140},
      {"T300 C\r\n", 60.0 / 255},
      {"T220 C\r\n", 60.0 / 255},
      {"T219 C\r\n", 60.0 / 254},
      {"T120 C\r\n", 60.0 / 139},
  };
  for (const auto& c : cases) {
    bbs_.writeOnC(kTunePath, c.tune);
    playCommand(kTunePath);
    const auto wav = fixture::measureWavTones(fixture::readHostFile(wavPath()));
    ASSERT_TRUE(wav);
    // A lone C is a quarter note, so the length of the whole file, silence included, gives the
    // tempo directly: 60 / 140 is about 0.429 seconds.
    EXPECT_NEAR(wav->totalSeconds, c.quarterSeconds, 1e-4) << c.tune;
  }
}

// Compares whole files byte by byte, so a comment that added even one sample of silence, or reset
// the L8 carried from one line to the next, would show.
TEST_F(PlayToWavTest, CommentLinesNeitherSoundNorChangeThePhrasesAroundThem) {
  bbs_.writeOnC(kTunePath, "T100 L8 CDE\r\nMS O3 A4 P4 A.\r\n");
  playCommand(kTunePath);
  const std::string withoutComments = fixture::readHostFile(wavPath());
  bbs_.writeOnC(kTunePath, kTune);
  playCommand(kTunePath);
  EXPECT_EQ(fixture::readHostFile(wavPath()), withoutComments);
}

// The 101st line is left out without an error, since an error would have kept the WAV file from
// being written. The starting T140 takes none of the hundred places, because parseTune adds it
// outside the phrases of the file.
TEST_F(PlayToWavTest, PlaysNoMoreThanAHundredPhrases) {
  std::string tune;
  for (int i = 0; i < 101; ++i) tune += "L64 C\r\n";
  bbs_.writeOnC(kTunePath, tune);
  playCommand(kTunePath);
  const auto wav = fixture::measureWavTones(fixture::readHostFile(wavPath()));
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->tones.size(), 100u);
}

TEST_F(PlayOnDeviceTest, PlaysPhraseByPhraseTheSameSoundAsTheWavFile) {
  bbs_.writeOnC(kTunePath, kTune);
  playCommand(kTunePath);
  EXPECT_EQ(bbs_.screen.text(), playingLines());
  EXPECT_EQ(sound_.openedRate, 44100u);
  // The starting tempo, then the two tune lines; every phrase is followed by a look at the keys.
  ASSERT_EQ(sound_.phrases.size(), 3u);
  // T140 sets a tempo and holds no note, so its phrase has no samples, yet it is passed to the
  // device and followed by a key check like the others.
  EXPECT_TRUE(sound_.phrases[0].empty());
  EXPECT_EQ(keys_.checks, 3);
  EXPECT_TRUE(sound_.finished);

  std::vector<std::int16_t> samples;
  for (const auto& phrase : sound_.phrases) samples.insert(samples.end(), phrase.begin(), phrase.end());
  // Takes over from noWav_ until the end of the test, so the second run writes the same tune to a
  // file. The bytes can agree only if both ways carry one synthesizer across all phrases in the
  // same manner.
  testing_platform::ScopedVariable wav{"KTOOL_WAV", wavPath()};
  playCommand(kTunePath);
  EXPECT_EQ(fixture::readHostFile(wavPath()), wavFileBytes(samples, 44100));
}

TEST_F(PlayOnDeviceTest, AKeyStopsTheTuneAfterThePhraseThatIsPlaying) {
  bbs_.writeOnC(kTunePath, kTune);
  // The first check follows the empty starting phrase and the second follows CDE, so two phrases
  // are played and the line with the A notes is not.
  keys_.keyAtCheck = 2;  // pressed while the first tune line plays
  playCommand(kTunePath);
  EXPECT_EQ(sound_.phrases.size(), 2u);
  EXPECT_FALSE(sound_.phrases[1].empty());
  EXPECT_TRUE(sound_.finished);  // the phrase is played to its end
}

TEST_F(PlayOnDeviceTest, WithoutATerminalTheTunePlaysToItsEnd) {
  bbs_.writeOnC(kTunePath, kTune);
  // Without a terminal there is nothing to ask for a key, so the check count stays at zero and no
  // phrase is cut off.
  keys_.terminal = false;
  playCommand(kTunePath);
  EXPECT_EQ(sound_.phrases.size(), 3u);
  EXPECT_EQ(keys_.checks, 0);
}

TEST_F(PlayOnDeviceTest, WithoutASoundDeviceSaysSoInOneLine) {
  bbs_.writeOnC(kTunePath, kTune);
  sound_.present = false;
  playCommand(kTunePath);
  EXPECT_EQ(bbs_.screen.text(),
            playingLines() + "No sound device can be used (no sound card): the tune is not played.\r\n");
}

TEST_F(PlayOnDeviceTest, ALineThatCannotBePlayedIsReportedBeforeANoteSounds) {
  bbs_.writeOnC(kTunePath, kTune + "CDE#\r\n");
  playCommand(kTunePath);
  EXPECT_EQ(bbs_.screen.text(), playingLines() + "Line 5 of " + kTunePath + " can't be played: E has no sharp.\r\n");
  // Not even the empty starting phrase arrives: the whole file is parsed before the device is
  // opened.
  EXPECT_TRUE(sound_.phrases.empty());
}

// What one line may ask for is bounded: its length (a DOS text line) and the
// time the tune takes with it; such a line is refused before a note sounds or
// a byte of the WAV file is written.
TEST_F(PlayToWavTest, ALineTooLongOrATuneTooLongIsRefusedWithItsLineNumber) {
  struct Case {
    std::string line5;
    std::string why;
  };
  // Fills the line to exactly 3 + 126 * 2 = 255 characters, so that the length rule lets it
  // through and the time limit has to refuse it. The P1 with 253 dots is 255 long as well; at
  // tempo 115 a whole rest of about 2.09 seconds passes 600 after 14 dots.
  std::string slowRests = "T32";
  while (slowRests.size() + 2 <= kLongestTuneLine) slowRests += "P1";  // 126 whole rests: 945 seconds
  for (const Case& c : {Case{std::string(256, 'C'), "a tune line holds at most 255 characters"},
                        Case{"L64" + std::string(100000, 'C'), "a tune line holds at most 255 characters"},
                        Case{"P1" + std::string(253, '.'), "a tune lasts at most 10 minutes"},
                        Case{slowRests, "a tune lasts at most 10 minutes"}}) {
    SCOPED_TRACE(c.line5.substr(0, 8));
    bbs_.screen.clear();
    bbs_.writeOnC(kTunePath, kTune + c.line5 + "\r\nCDE\r\n");
    playCommand(kTunePath);
    EXPECT_EQ(bbs_.screen.text(), playingLines() + "Line 5 of " + kTunePath + " can't be played: " + c.why + ".\r\n");
    EXPECT_FALSE(fixture::hostFileExists(wavPath()));
  }
}

TEST_F(PlayToWavTest, ALineOf255CharactersIsPlayed) {
  // L64 takes three characters, which leaves 252 notes on a line that just fits.
  bbs_.writeOnC(kTunePath, "L64" + std::string(kLongestTuneLine - 3, 'C') + "\r\n");
  playCommand(kTunePath);
  EXPECT_EQ(bbs_.screen.text(), playingLines());
  const auto wav = fixture::measureWavTones(fixture::readHostFile(wavPath()));
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->tones.size(), kLongestTuneLine - 3);
}

TEST_F(PlayOnDeviceTest, AMissingTuneFileShowsTheHelpWithoutTheHeading) {
  for (const std::string arguments : {"C:\\BBS\\NONE.CTL", "?", "C:\\BBS\\*.CTL", ""}) {
    // OTHER.CTL matches the pattern in the third case, which shows that a wildcard is refused and
    // not expanded. The empty argument stands for kbbsyell.ctl, which is missing here.
    bbs_.writeOnC("C:\\BBS\\OTHER.CTL", kTune);
    bbs_.screen.clear();
    playCommand(arguments);
    EXPECT_EQ(bbs_.screen.text(), SystemTestBbs::helpText("play yell")) << arguments;
  }
  EXPECT_TRUE(sound_.phrases.empty());
}

}  // namespace
}  // namespace kt
