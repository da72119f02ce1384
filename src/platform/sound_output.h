#pragma once
// Sound for the yell tune: 16-bit mono samples played on the machine's sound
// device (ALSA's default device, through libasound loaded when a tune plays).
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/replaceable_service.h"

namespace kt {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Queues the samples; returns once the device has taken them (it plays a
  // fraction of a second behind).
  virtual void play(std::span<const std::int16_t> samples) = 0;
  // Waits until everything queued has sounded.
  virtual void finish() = 0;
};

struct SoundOpening {
  std::unique_ptr<SoundOutput> output;  // nothing: no sound here
  std::string whyNot;                   // then: why, in words for the sysop
};

class SoundDevices {
 public:
  virtual ~SoundDevices() = default;
  virtual SoundOpening open(unsigned sampleRate) = 0;
};

template <>
SoundDevices& realService<SoundDevices>();

}  // namespace kt
