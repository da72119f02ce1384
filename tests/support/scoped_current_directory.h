#pragma once
// For tests only: makes a host directory the process's current directory
// while in scope, and the previous one current again afterwards.
#include <unistd.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace kt::fixture {

class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& hostDirectory) {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) throw std::runtime_error("getcwd failed");
    previous_ = buffer;
    if (chdir(hostDirectory.c_str()) != 0) throw std::runtime_error("chdir " + hostDirectory + " failed");
  }
  ~ScopedCurrentDirectory() { (void)chdir(previous_.c_str()); }
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::string previous_;
};

}  // namespace kt::fixture
