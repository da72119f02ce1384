// PLAY: plays the yell tune file, phrase by phrase, on the sound device; a key
// pressed on the terminal stops the tune after the phrase that is playing.
// With KTOOL_WAV set the tune is written to that WAV file instead.
#include <string>
#include <vector>

#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/sound_output.h"
#include "platform/terminal_keys.h"
#include "system/music_string.h"
#include "system/system_commands.h"
#include "system/tone_samples.h"
#include "system/tune_file.h"
#include "system/wav_file.h"

namespace kt {

namespace {

// The tempo the BBS starts every tune with.
constexpr const char* kStartingMusic = "T140";
// The longest a tune may play: a yell tune lasts seconds, and what a tune asks
// for (dotted notes grow by half with every dot) is written out in full to a
// WAV file.
constexpr int kLongestTuneMinutes = 10;

struct Tune {
  std::vector<std::vector<Note>> phrases;
  std::string error;  // not empty: why the tune cannot be played
};

// Every phrase is checked before a note sounds, so that a bad line never
// leaves half a tune played.
Tune parseTune(const std::string& file) {
  Tune tune;
  MusicState state;
  tune.phrases.push_back(parseMusicString(kStartingMusic, state).notes);
  double seconds = 0;
  for (const TunePhrase& phrase : tunePhrases(readTextLines(file))) {
    ParsedMusic parsed =
        phrase.tooLong ? ParsedMusic{{}, "a tune line holds at most " + std::to_string(kLongestTuneLine) + " characters"}
                       : parseMusicString(phrase.music, state);
    for (const Note& note : parsed.notes) seconds += note.seconds;
    if (!parsed.error && seconds > kLongestTuneMinutes * 60.0)
      parsed.error = "a tune lasts at most " + std::to_string(kLongestTuneMinutes) + " minutes";
    if (parsed.error) {
      tune.error = "Line " + std::to_string(phrase.lineNumber) + " of " + file + " can't be played: " + *parsed.error + ".";
      return tune;
    }
    tune.phrases.push_back(std::move(parsed.notes));
  }
  return tune;
}

void writeWav(const Tune& tune, const std::string& path) {
  ToneSynthesizer synthesizer;
  std::vector<std::int16_t> samples;
  for (const std::vector<Note>& phrase : tune.phrases) {
    const std::vector<std::int16_t> part = synthesizer.render(phrase);
    samples.insert(samples.end(), part.begin(), part.end());
  }
  writeWholeFile(path, wavFileBytes(samples, kToneSampleRate));
}

void playOnSoundDevice(const Tune& tune) {
  SoundOpening sound = service<SoundDevices>().open(kToneSampleRate);
  if (!sound.output) {
    writeLine("No sound device can be used (" + sound.whyNot + "): the tune is not played." + crlf(1));
    return;
  }
  const std::unique_ptr<KeyWatch> keys = service<TerminalKeys>().watch();
  ToneSynthesizer synthesizer;
  for (const std::vector<Note>& phrase : tune.phrases) {
    sound.output->play(synthesizer.render(phrase));
    if (keys && keys->keyPressed()) break;
  }
  sound.output->finish();
}

}  // namespace

void playCommand(const std::string& arguments) {
  const std::string file = arguments.empty() ? "kbbsyell.ctl" : arguments;
  if (contains(file, "?") || contains(file, "*") || !fileExists(file)) {
    showHelp("play yell");
    return;
  }
  writeHeading("Playing Yell File");
  writeLine("Press any key to stop." + crlf(1));
  const Tune tune = parseTune(file);
  if (!tune.error.empty()) {
    writeLine(tune.error + crlf(1));
    return;
  }
  const std::optional<std::string> wavFile = env().environmentVariable("KTOOL_WAV");
  if (wavFile && !wavFile->empty())
    writeWav(tune, *wavFile);
  else
    playOnSoundDevice(tune);
}

}  // namespace kt
