#pragma once
// For tests only (uses GoogleTest). A test BBS for the system reports: a
// TempBbs with a tool directory of its own (ROOT/TOOL/) installed as the
// process-wide configuration, counters "[" and "]", drive C: mapped to ROOT/C,
// a fixed clock (21 Dec 1993 16:05:09), a small help file in the program
// directory (KTOOL_HOME), the screen captured, and a picture of every file
// under ROOT to prove that a report changed nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/output_channel.h"
#include "common/system_config.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/host_files.h"
#include "support/temp_bbs.h"
#include "support/tool_dir_test_bbs.h"

namespace kt::fixture {

inline const char* const kReportHelpFile =
    "*boards*\r\nBOARDS shows the message areas\r\n*end*\r\n"
    "*files*\r\nFILES shows the file areas\r\n*end*\r\n"
    "*bbslist*\r\nBBSLIST [file]\r\n*end*\r\n"
    "*userlist*\r\nUSERLIST [FORM] columns\r\n*end*\r\n"
    "*findusers*\r\nFINDUSERS /Slevel /Fflag NOT\r\n*end*\r\n"
    "*searchusers*\r\nSEARCHUSERS text\r\n*end*\r\n";

struct ReportTestBbs : ToolDirTestBbs {
  ReportTestBbs() {
    bbs.kconfig.counterOpen = '[';
    bbs.kconfig.counterClose = ']';
    bbs.kconfig.counterWidth = 2;
    bbs.writeConfiguration();
    install(kReportHelpFile);
  }

  // Every file and directory under ROOT with its bytes (a file of more than
  // 16 MB, a sparse one made for its size, with its length only).
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bbs.root())) {
      const std::string path = entry.path().string();
      if (entry.is_directory()) {
        files[path + "/"] = "";
      } else if (entry.file_size() > (16u << 20)) {
        files[path] = "length " + std::to_string(entry.file_size());
      } else {
        files[path] = readHostFile(path);
      }
    }
    return files;
  }

  // The text of a topic as showHelp writes it, its closing empty line included.
  static std::string helpText(const std::string& topic) {
    std::string text = kReportHelpFile;
    std::size_t begin = text.find("\r\n", text.find("*" + topic + "*")) + 2;
    return text.substr(begin, text.find("*end*", begin) - begin) + "\r\n";
  }

};

// A heading as writeHeading writes it.
inline std::string reportHeading(const std::string& title) {
  return title + "\r\n" + std::string(title.size(), '\xC4') + "\r\n";
}

// A text with "-" standing for each rule character.
inline std::string ruled(std::string text) {
  for (char& c : text)
    if (c == '-') c = '\xC4';
  return text;
}

}  // namespace kt::fixture
