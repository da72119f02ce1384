#pragma once
// For tests only (uses GoogleTest). The common ground of the command rooms'
// test BBSes: a TempBbs with a tool directory of its own (ROOT/TOOL/)
// installed as the process-wide configuration, drive C: mapped to ROOT/C, a
// fixed clock (21 Dec 1993 16:05:09, changeable), a help file in the program
// directory (KTOOL_HOME) and the screen captured.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/output_channel.h"
#include "common/system_config.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/host_files.h"
#include "support/temp_bbs.h"

namespace kt::fixture {

struct ToolDirTestBbs {
  // Call from the constructor of the room's test BBS, once its configuration
  // files are written.
  void install(std::string_view helpFile) {
    makeHostDirs(toolDir());
    makeHostDirs(bbs.root() + "/C/");
    SystemConfig config = bbs.config();
    config.toolDir = toolDir();
    setSystemConfig(config);
    fake.fixedNow = DateTime{1993, 12, 21, 16, 5, 9};
    writeHostFile(bbs.root() + "/ktool.h01", helpFile);
  }

  std::string toolDir() const { return bbs.root() + "/TOOL/"; }
  // The host file of a DOS path on drive C:.
  std::string host(const std::string& dosPath) const { return hostPathOnDrive(bbs.root() + "/C", dosPath); }
  void writeOnC(const std::string& dosPath, std::string_view bytes) const { writeOnDrive(bbs.root() + "/C", dosPath, bytes); }

  TempBbs bbs;
  testing_platform::ScopedVariable drives{"KBBS_DRIVES", "C=" + bbs.root() + "/C"};
  testing_platform::ScopedVariable home{"KTOOL_HOME", bbs.root()};
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv useFake{fake};
  ScreenCapture screen;
};

}  // namespace kt::fixture
