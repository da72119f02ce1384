#pragma once
// Builders of BOARDS.BBS, LIMITS.BBS, SYSINFO.BBS and BBSLIST.BBS for the
// tests and the demo BBS generator. The first three are written from their
// layouts alone; BBS lists are written by the record writer the list
// importers use, so that the report reads what they write.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bbsfiles/bbs_list_entry.h"

namespace kt::fixture {

// 70-byte records of areas 1..recordCount; an area without a name is not in
// use. The bytes no command reads are filled with `unreadFill`.
struct BoardsBuilder {
  std::map<int, std::string> names;  // area number -> name
  int recordCount = 200;
  char unreadFill = '\0';
  std::string bytes() const;
};

// One 73-byte record of LIMITS.BBS.
struct LimitsRecordBuilder {
  std::int16_t security = 10;
  std::array<std::uint16_t, 7> speedValues{};  // 300 .. 38400 bps
  std::int16_t time = 0;
  std::int16_t ratioKB = 0;
  std::int16_t ratioFiles = 0;
  std::uint8_t calls = 0;
  std::string description;
  char unreadFill = '\0';
  std::string bytes() const;
};
std::string limitsBytes(const std::vector<LimitsRecordBuilder>& levels);

// The 168-byte SYSINFO.BBS.
struct SystemInfoBuilder {
  std::string lastCaller;
  char unreadFill = '\0';
  std::string bytes() const;
};

std::string bbsListBytes(const std::vector<BbsListEntry>& entries);

}  // namespace kt::fixture
