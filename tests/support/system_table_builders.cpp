/*
 * Writes fixed-size records by placing each field at its byte offset in a string prefilled with
 * unreadFill, so bytes outside the fields keep that fill.
 */
#include "support/system_table_builders.h"

#include "support/config_builders.h"

namespace kt::fixture {

std::string BoardsBuilder::bytes() const {
  std::string b;
  // Records stand in area order without gaps: area 1 starts at byte 0, area 3 at byte 140.
  for (int area = 1; area <= recordCount; ++area) {
    std::string record(70, unreadFill);
    auto name = names.find(area);
    putPString(record, 0, 31, name == names.end() ? std::string() : name->second);
    b += record;
  }
  return b;
}

std::string LimitsRecordBuilder::bytes() const {
  std::string b(73, unreadFill);
  putS16(b, 0, security);
  // Seven two-byte values take bytes 2 to 15, so time follows at 16. The cast keeps the bits:
  // 40000 goes in as -25536.
  for (std::size_t i = 0; i < speedValues.size(); ++i) putS16(b, 2 + 2 * i, static_cast<std::int16_t>(speedValues[i]));
  putS16(b, 16, time);
  putS16(b, 18, ratioKB);
  putS16(b, 20, ratioFiles);
  b[22] = static_cast<char>(calls);
  putPString(b, 23, 36, description);
  return b;
}

std::string limitsBytes(const std::vector<LimitsRecordBuilder>& levels) {
  std::string bytes;
  for (const LimitsRecordBuilder& level : levels) bytes += level.bytes();
  return bytes;
}

std::string SystemInfoBuilder::bytes() const {
  std::string b(168, unreadFill);
  putPString(b, 4, 36, lastCaller);
  return b;
}

std::string bbsListBytes(const std::vector<BbsListEntry>& entries) {
  std::string bytes;
  for (const BbsListEntry& entry : entries) bytes.append(bbsListRecord(entry).bytes());
  return bytes;
}

}  // namespace kt::fixture
