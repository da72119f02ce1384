#pragma once
// For tests only. An Env in which another program writes at chosen moments of
// a command, as a DOS node does beside it without taking any lock: before each
// of the command's steps (an open, a map, a rename, a removal, a directory
// flush) `beforeStep` is called with the step's number (1-based) and a word
// naming it. The node writes to the host files itself, never through env().
#include <functional>
#include <string>

#include "platform/fault_env.h"

namespace kt::fixture {

class NodeBesideEnv : public FaultInjectingEnv {
 public:
  using FaultInjectingEnv::FaultInjectingEnv;

  std::function<void(int step, const std::string& what)> beforeStep;
  int steps() const { return steps_; }
  void restartSteps() { steps_ = 0; }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    step(mode == OpenMode::kRead ? "open " + path : "create " + path);
    return FaultInjectingEnv::open(path, mode);
  }
  std::unique_ptr<MappedFile> mapForReading(const std::string& path) override {
    step("map " + path);
    return FaultInjectingEnv::mapForReading(path);
  }
  void rename(const std::string& from, const std::string& to) override {
    step("rename " + from);
    FaultInjectingEnv::rename(from, to);
  }
  void replaceFile(const std::string& from, const std::string& to) override {
    step("rename " + from);
    FaultInjectingEnv::replaceFile(from, to);
  }
  void remove(const std::string& path) override {
    step("remove " + path);
    FaultInjectingEnv::remove(path);
  }
  void syncDirectory(const std::string& path) override {
    step("flush directory");
    FaultInjectingEnv::syncDirectory(path);
  }
  // The node writes at once: a command waiting for it to finish need not wait.
  void sleepMilliseconds(unsigned) override {}

 private:
  void step(const std::string& what) {
    ++steps_;
    if (beforeStep) beforeStep(steps_, what);
  }

  int steps_ = 0;
};

}  // namespace kt::fixture
