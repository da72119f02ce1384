#pragma once
// For tests only. Stand-ins for the sound device, the terminal's keys and the
// console's lock keys, put in place for a scope.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/console_lock_keys.h"
#include "platform/sound_output.h"
#include "platform/terminal_keys.h"

namespace kt::fixture {

// Keeps every phrase handed to it.
struct FakeSoundDevices : SoundDevices {
  bool present = true;
  std::vector<std::vector<std::int16_t>> phrases;
  bool finished = false;
  unsigned openedRate = 0;

  SoundOpening open(unsigned sampleRate) override {
    if (!present) return {nullptr, "no sound card"};
    openedRate = sampleRate;
    return {std::make_unique<Output>(*this), {}};
  }

 private:
  struct Output : SoundOutput {
    explicit Output(FakeSoundDevices& devices) : devices_(devices) {}
    void play(std::span<const std::int16_t> samples) override { devices_.phrases.emplace_back(samples.begin(), samples.end()); }
    void finish() override { devices_.finished = true; }
    FakeSoundDevices& devices_;
  };
  ScopedService<SoundDevices> use_{*this};
};

// A terminal on which a key is pressed before the `keyAtCheck`th look (0: never).
struct FakeTerminalKeys : TerminalKeys {
  bool terminal = true;
  int keyAtCheck = 0;
  int checks = 0;

  std::unique_ptr<KeyWatch> watch() override { return terminal ? std::make_unique<Watch>(*this) : nullptr; }

 private:
  struct Watch : KeyWatch {
    explicit Watch(FakeTerminalKeys& keys) : keys_(keys) {}
    bool keyPressed() override { return ++keys_.checks == keys_.keyAtCheck; }
    FakeTerminalKeys& keys_;
  };
  ScopedService<TerminalKeys> use_{*this};
};

// A console's lock flags: bit 0 Scroll Lock, bit 1 Num Lock, bit 2 Caps Lock.
struct FakeConsoleKeyboard : ConsoleKeyboard {
  bool reachable = true;
  unsigned flags = 0;
  int changes = 0;

  LockKeysOpening openLockKeys() override {
    if (!reachable) return {nullptr, "the terminal is no virtual console"};
    return {std::make_unique<Keys>(*this), {}};
  }
  bool scrollLock() const { return (flags & 1) != 0; }

 private:
  struct Keys : LockKeys {
    explicit Keys(FakeConsoleKeyboard& keyboard) : keyboard_(keyboard) {}
    bool scrollLock() override { return keyboard_.scrollLock(); }
    void setScrollLock(bool on) override {
      const unsigned changed = on ? (keyboard_.flags | 1) : (keyboard_.flags & ~1u);
      if (changed != keyboard_.flags) ++keyboard_.changes;
      keyboard_.flags = changed;
    }
    FakeConsoleKeyboard& keyboard_;
  };
  ScopedService<ConsoleKeyboard> use_{*this};
};

}  // namespace kt::fixture
