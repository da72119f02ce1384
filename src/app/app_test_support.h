#pragma once
// In-process fixture for the command side: a test BBS installed as the
// configuration, the help file in a directory named by KTOOL_HOME, the
// current directory on the BBS root, and the screen captured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/output_channel.h"
#include "support/host_files.h"
#include "support/temp_bbs.h"

namespace kt {

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs_.install();
    helpDir_ = bbs_.root() + "/HELP/";
    fixture::makeHostDirs(helpDir_);
    setHelp(fixture::crlfLines({"*main*", "Main help.", "*end*", "*auto*", "Auto help.", "*end*"}));
    const char* home = std::getenv("KTOOL_HOME");
    savedHome_ = home ? home : "";
    hadHome_ = home != nullptr;
    setenv("KTOOL_HOME", helpDir_.c_str(), 1);
    char cwd[4096];
    savedCwd_ = getcwd(cwd, sizeof cwd) ? cwd : "/";
    if (chdir(bbs_.root().c_str()) != 0) FAIL() << "chdir";
  }
  void TearDown() override {
    if (hadHome_)
      setenv("KTOOL_HOME", savedHome_.c_str(), 1);
    else
      unsetenv("KTOOL_HOME");
    if (chdir(savedCwd_.c_str()) != 0) ADD_FAILURE() << "chdir back";
  }
  void setHelp(const std::string& text) { fixture::writeHostFile(helpDir_ + "ktool.h01", text); }
  std::string hostFile(const std::string& name) { return fixture::readHostFile(bbs_.root() + "/" + name); }
  void putHostFile(const std::string& name, const std::string& bytes) {
    fixture::writeHostFile(bbs_.root() + "/" + name, bytes);
  }

  fixture::TempBbs bbs_;
  std::string helpDir_;
  ScreenCapture screen_;

 private:
  std::string savedHome_, savedCwd_;
  bool hadHome_ = false;
};

}  // namespace kt
