#pragma once
// Fixture of the user-base command tests: the test BBS with a help file that
// holds a short topic for every command here, and helpers for whole-file
// comparisons of the user files.
#include <string>
#include <string_view>
#include <vector>

#include "app/app_test_support.h"
#include "support/host_files.h"
#include "support/user_builders.h"

namespace kt {

class UserCommandTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    std::string help;
    for (const char* topic : {"gar", "gas", "gfr", "gfs", "attrib", "upgrade", "highmsg", "aswpack", "comment",
                              "killcomms"})
      help += std::string("*") + topic + "*\r\nHelp on " + topic + ".\r\n*end*\r\n";
    setHelp(help);
  }

  // The text writeHeading shows, and the text of one help topic.
  static std::string heading(std::string_view title) {
    return std::string(title) + "\r\n" + std::string(title.size(), '\xC4') + "\r\n";
  }
  static std::string help(std::string_view topic) { return "Help on " + std::string(topic) + ".\r\n\r\n"; }

  void writeBase(const fixture::UserBaseBuilder& base) { base.write(bbs_.bbsDir()); }
  std::string bbsFile(const std::string& name) { return fixture::readHostFile(bbs_.bbsDir() + name); }
  void putBbsFile(const std::string& name, std::string_view bytes) {
    fixture::writeHostFile(bbs_.bbsDir() + name, bytes);
  }

  template <typename Record>
  static std::string recordBytes(const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& r : records) bytes.append(r.bytes());
    return bytes;
  }
};

}  // namespace kt
