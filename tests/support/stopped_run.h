#pragma once
// For fault sweeps (uses GoogleTest for the parameter names): a run stopped
// at its nth operation of some kinds, by a kill, by a failed write (a full
// disk), or by a power cut that leaves the files as a crash would (seed 0:
// all that was not flushed lost; other seeds: other crash states).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/program_exit.h"
#include "platform/fault_env.h"
#include "support/killed_run.h"

namespace kt::fixture {

struct StopWay {
  enum Kind { kKill, kDiskFull, kPowerCut } kind;
  std::uint64_t seed = 0;
};

// A kill, a full disk, and power cuts of a few seeds.
inline std::vector<StopWay> everyStopWay() {
  return {{StopWay::kKill}, {StopWay::kDiskFull}, {StopWay::kPowerCut, 0},
          {StopWay::kPowerCut, 1}, {StopWay::kPowerCut, 2}, {StopWay::kPowerCut, 3}};
}

inline void PrintTo(const StopWay& way, std::ostream* out) {
  *out << (way.kind == StopWay::kKill ? "kill" : way.kind == StopWay::kDiskFull ? "full disk" : "power cut, seed ")
       << (way.kind == StopWay::kPowerCut ? std::to_string(way.seed) : "");
}

inline std::string stopWayName(const testing::TestParamInfo<StopWay>& info) {
  switch (info.param.kind) {
    case StopWay::kKill: return "Kill";
    case StopWay::kDiskFull: return "DiskFull";
    case StopWay::kPowerCut: break;
  }
  return "PowerCutSeed" + std::to_string(info.param.seed);
}

struct StoppedRun {
  bool stopped = false;  // false: the run went through before its nth operation
  int status = 0;        // the run's exit status (a trap: 1)
};

// Runs `body` (in a child process for a kill or a power cut) with the nth
// operation whose kind is in `kinds` stopped `way`.
inline StoppedRun runStopped(FaultInjectingEnv& fake, StopWay way, unsigned kinds, int nth,
                             const std::function<void()>& body) {
  StoppedRun run;
  fake.reset();
  if (way.kind == StopWay::kDiskFull) {
    fake.failAt(kinds, nth);
    try {
      body();
    } catch (const ProgramExit& exit) {
      run.status = exit.status;
    }
    run.stopped = fake.failed();
  } else {
    run.status = ::fixture::runInChild([&] {
      if (way.kind == StopWay::kKill) {
        fake.killAt(kinds, nth);
      } else {
        fake.powerCutAt(kinds, nth, way.seed);
      }
      body();
    });
    run.stopped = run.status == FaultInjectingEnv::kKilledStatus;
  }
  fake.reset();
  return run;
}

}  // namespace kt::fixture
