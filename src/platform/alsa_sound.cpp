// Sound through ALSA. libasound is loaded only when a tune is played: ktool
// starts on a machine without it, and does not pay for loading it at every
// start.
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cerrno>

#include "platform/dos_error.h"
#include "platform/sound_output.h"

namespace kt {

namespace {

// A latency the tune's phrases stay in step with keys: a key stops the tune
// at most this long after its phrase has been queued.
constexpr unsigned kLatencyMicroseconds = 200000;

struct AlsaLibrary {
  void* handle = nullptr;
  decltype(&snd_pcm_open) pcmOpen = nullptr;
  decltype(&snd_pcm_set_params) pcmSetParams = nullptr;
  decltype(&snd_pcm_writei) pcmWritei = nullptr;
  decltype(&snd_pcm_recover) pcmRecover = nullptr;
  decltype(&snd_pcm_drain) pcmDrain = nullptr;
  decltype(&snd_pcm_close) pcmClose = nullptr;
  decltype(&snd_strerror) strError = nullptr;
  decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;

  template <class Function>
  bool bind(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
  }
  bool load() {
    handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    return handle != nullptr && bind(pcmOpen, "snd_pcm_open") && bind(pcmSetParams, "snd_pcm_set_params") &&
           bind(pcmWritei, "snd_pcm_writei") && bind(pcmRecover, "snd_pcm_recover") &&
           bind(pcmDrain, "snd_pcm_drain") && bind(pcmClose, "snd_pcm_close") && bind(strError, "snd_strerror") &&
           bind(setErrorHandler, "snd_lib_error_set_handler");
  }
};

// libasound writes its own diagnostics to standard error; the command says
// in one line of its own what went wrong.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

AlsaLibrary* alsa() {
  static AlsaLibrary library;
  static const bool loaded = library.load();
  return loaded ? &library : nullptr;
}

class AlsaSoundOutput : public SoundOutput {
 public:
  AlsaSoundOutput(AlsaLibrary& alsa, snd_pcm_t* pcm) : alsa_(alsa), pcm_(pcm) {}
  ~AlsaSoundOutput() override { alsa_.pcmClose(pcm_); }

  void play(std::span<const std::int16_t> samples) override {
    while (!samples.empty()) {
      snd_pcm_sframes_t written = alsa_.pcmWritei(pcm_, samples.data(), samples.size());
      if (written < 0) written = alsa_.pcmRecover(pcm_, static_cast<int>(written), 1);
      if (written < 0) fail(static_cast<int>(written));
      samples = samples.subspan(static_cast<std::size_t>(written));
    }
  }

  void finish() override {
    const int result = alsa_.pcmDrain(pcm_);
    if (result < 0 && result != -EPIPE) fail(result);
  }

 private:
  [[noreturn]] void fail(int alsaError) {
    throw DosError(dos_error::kDeviceIoError, std::string("play sound on ALSA's default device: ") + alsa_.strError(alsaError));
  }

  AlsaLibrary& alsa_;
  snd_pcm_t* pcm_;
};

class AlsaSoundDevices : public SoundDevices {
 public:
  SoundOpening open(unsigned sampleRate) override {
    AlsaLibrary* library = alsa();
    if (library == nullptr) return {nullptr, "libasound.so.2 (ALSA) is not installed"};
    library->setErrorHandler(quietAlsaErrors);
    snd_pcm_t* pcm = nullptr;
    int result = library->pcmOpen(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0);
    if (result < 0) return {nullptr, std::string("ALSA's default device: ") + library->strError(result)};
    result = library->pcmSetParams(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sampleRate, 1,
                                   kLatencyMicroseconds);
    if (result < 0) {
      library->pcmClose(pcm);
      return {nullptr, std::string("ALSA's default device: ") + library->strError(result)};
    }
    return {std::make_unique<AlsaSoundOutput>(*library, pcm), {}};
  }
};

}  // namespace

template <>
SoundDevices& realService<SoundDevices>() {
  static AlsaSoundDevices devices;
  return devices;
}

}  // namespace kt
