#pragma once
// Fixture of the door command tests: the test BBS with a help file holding a
// short topic for each door command, a clock fixed on 21 Dec 1992, and the
// door table in bbsDir.
#include <string>
#include <string_view>
#include <vector>

#include "app/app_test_support.h"
#include "platform/fault_env.h"
#include "support/door_builders.h"
#include "support/host_files.h"

namespace kt {

class DoorCommandTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    std::string help;
    for (const char* topic : {"doorupdate", "doorreset", "doorbaud"})
      help += std::string("*") + topic + "*\r\nHelp on " + topic + ".\r\n*end*\r\n";
    setHelp(help);
    clock_.fixedNow = DateTime{1992, 12, 21, 21, 5, 0};
  }

  static std::string heading(std::string_view title) {
    return std::string(title) + "\r\n" + std::string(title.size(), '\xC4') + "\r\n";
  }
  static std::string help(std::string_view topic) { return "Help on " + std::string(topic) + ".\r\n\r\n"; }

  void putDoors(const std::vector<fixture::DoorRecordBuilder>& doors) {
    fixture::writeHostFile(bbs_.path("DOORCFG.BBS"), fixture::doorTable(doors));
  }
  std::string doorTable() { return fixture::readHostFile(bbs_.path("DOORCFG.BBS")); }
  std::string textFile(const std::string& name) { return fixture::readHostFile(bbs_.textDir() + name); }

  FaultInjectingEnv clock_{realEnv()};
  ScopedEnv scopedClock_{clock_};
};

}  // namespace kt
