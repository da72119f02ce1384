#pragma once
// For tests only (uses GoogleTest). A test BBS for the commands that read
// lists of other systems: the system-file test BBS with KCONFIG.BBS in the
// tool directory naming the nodelist directory C:\NODELIST, an empty message
// base, and the current directory C:\WORK, where the BBS list is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/system_config.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/config_builders.h"
#include "support/host_files.h"
#include "support/message_builders.h"
#include "support/tool_dir_test_bbs.h"

namespace kt::fixture {

inline const char* const kNodelistHelpFile =
    "*node2bbs*\r\nNODE2BBS zone:net\r\n*end*\r\n"
    "*nodenews*\r\nNODENEWS board\r\n*end*\r\n"
    "*pams2bbs*\r\nPAMS2BBS file state\r\n*end*\r\n"
    "*post*\r\nPOST board file to from subject options\r\n*end*\r\n";

struct NodelistTestBbs : ToolDirTestBbs {
  NodelistTestBbs() {
    install(kNodelistHelpFile);
    makeHostDirs(host("C:\\NODELIST"));
    writeKConfig("C:\\NODELIST");
    MessageBaseBuilder().writeTo(bbs.msgBaseDir());
  }

  void writeKConfig(const std::string& nodelistDir) const {
    KConfigBuilder kconfig = bbs.kconfig;
    kconfig.nodelistDir = nodelistDir;
    writeHostFile(toolDir() + "KCONFIG.BBS", kconfig.bytes());
  }
  void setSysopName(const std::string& name) {
    SystemConfig config = systemConfig();
    config.sysopName = name;
    setSystemConfig(config);
  }
  void setTempDir(const std::string& dir) {
    SystemConfig config = systemConfig();
    config.tempDir = dir;
    setSystemConfig(config);
  }
  // The BBS list the importers write, and whether it is there.
  std::string bbsListHost() const { return host("C:\\WORK\\bbslist.bbs"); }
  std::string bbsList() const { return readHostFile(bbsListHost()); }
  // Every name in the current directory (a temporary file left behind shows).
  std::vector<std::string> workDirectory() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(host("C:\\WORK")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string heading(const std::string& title) {
    return title + "\r\n" + std::string(title.size(), '\xC4') + "\r\n";
  }
  static std::string helpText(const std::string& topic) {
    std::string text = kNodelistHelpFile;
    std::size_t begin = text.find("\r\n", text.find("*" + topic + "*")) + 2;
    return text.substr(begin, text.find("*end*", begin) - begin) + "\r\n";
  }

  // The current directory exists before the test BBS moves into it.
  bool workMade = (makeHostDirs(host("C:\\WORK")), true);
  testing_platform::ScopedWorkingDirectory inWork{host("C:\\WORK")};
};

}  // namespace kt::fixture
