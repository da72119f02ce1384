#pragma once
// For tests: a fresh temporary directory made the program directory
// (KTOOL_HOME) for one scope, to hold ktool.h02, external.mnu and the like.
#include <string>

#include "platform/scratch_dir_for_tests.h"

namespace kt::fixture {

struct ScratchProgramDir {
  testing_platform::ScratchDir dir;
  testing_platform::ScopedVariable home{"KTOOL_HOME", dir.path()};

  // A file in the program directory.
  void write(const std::string& name, const std::string& bytes) const { dir.write(name, bytes); }
  std::string path(const std::string& name) const { return dir / name; }
};

}  // namespace kt::fixture
