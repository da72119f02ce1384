/*
 * Sets up a BBS with a mailer directory for each test and gives the tests helpers to place, read
 * and list files there. The record builders assemble the expected bytes from 16-bit and 32-bit
 * little-endian numbers and length-prefixed strings, so a mistake in the program's own record
 * layout cannot hide in the test data.
 */
#pragma once
// For the tests of CALLERS and FDCALLERS: the system test BBS with a mailer
// directory C:\FD\, CONFIG.BBS in the tool directory (address 2:280/1), and
// the mailer's records spelled out byte by byte, apart from the code.
#include <filesystem>
#include <string>
#include <vector>

#include "support/system_test_bbs.h"

namespace kt {

class MailerTest : public ::testing::Test {
 protected:
  MailerTest() {
    // The member bbs_ is already built when this body runs, so its paths can be used here.
    fixture::makeHostDirs(bbs_.host("C:\\FD") + "/");
    fixture::writeHostFile(bbs_.toolDir() + "CONFIG.BBS", bbs_.bbs.configBbs.bytes());
  }
  std::string mailerFile(const std::string& name) const { return fixture::readHostFile(bbs_.host("C:\\FD\\" + name)); }
  void putMailerFile(const std::string& name, const std::string& bytes) const {
    fixture::writeHostFile(bbs_.host("C:\\FD\\" + name), bytes);
  }
  std::vector<std::string> mailerDirectory() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(bbs_.host("C:\\FD")))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives the names in no particular order; sorting lets a test compare
    // them with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string callersLog() const { return fixture::readHostFile(bbs_.bbs.bbsDir() + "CALLERS.BBS"); }

  static std::string s16(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
  }
  // The low word goes first. A negative value keeps its two's complement form: -2 becomes FE FF FF
  // FF.
  static std::string s32(std::int64_t value) { return s16(static_cast<int>(value & 0xFFFF)) + s16(static_cast<int>(value >> 16)); }
  // A PString of `characters` characters, padded with blanks.
  static std::string pstring(const std::string& text, std::size_t characters) {
    // The text may not be longer than `characters`, or the unsigned padding count would wrap
    // around. "Ann" in a field of 30 gives the byte 3, the name and 27 blanks, 31 bytes in all.
    return std::string(1, static_cast<char>(text.size())) + text + std::string(characters - text.size(), ' ');
  }
  // One record is 102 bytes: ten words (20), the name (31), the city (39), the minutes (2), two
  // 32-bit numbers (8) and the last word (2).
  static std::string historyBytes(int year, int month, int day, int hour, int minute, const std::string& name,
                                  const std::string& city, int minutes, std::int64_t upload, std::int64_t count,
                                  int extra) {
    return s16(year) + s16(month) + s16(day) + s16(hour) + s16(minute) + s16(0) + s16(2) + s16(280) + s16(1) +
           s16(0) + pstring(name, 30) + pstring(city, 38) + s16(minutes) + s32(upload) + s32(count) + s16(extra);
  }
  // One record is 84 bytes. The city field is 40 characters wide here, but 38 in a history record.
  static std::string lastCallBytes(const std::string& name, const std::string& city, int zone, int net, int node,
                                   std::int64_t seconds) {
    return pstring(name, 30) + pstring(city, 40) + s16(zone) + s16(net) + s16(node) + s16(0) + s32(seconds);
  }

  fixture::SystemTestBbs bbs_;
};

}  // namespace kt
