#pragma once
// Builder of DOORCFG.BBS records for tests and the demo BBS: a door in use
// with the fields a caller names, every other byte zero.
//
//   std::string table = doorTable({DoorRecordBuilder("Tetris").counter(5),
//                                  DoorRecordBuilder("Chess").inUse(false)});
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bbsfiles/door_files.h"

namespace kt::fixture {

class DoorRecordBuilder {
 public:
  explicit DoorRecordBuilder(std::string_view name = "Test Door");
  DoorRecordBuilder& commandLine(std::string_view text);
  DoorRecordBuilder& security(std::int16_t level);
  // Flag set 0..3 (A..D) as its byte: flag n is bit n-1.
  DoorRecordBuilder& flags(int set, std::uint8_t bits);
  DoorRecordBuilder& hours(std::string_view start, std::string_view end);
  DoorRecordBuilder& inUse(bool on);
  DoorRecordBuilder& counter(std::int32_t count);
  // Any byte, e.g. one the program does not interpret.
  DoorRecordBuilder& byte(std::size_t offset, std::uint8_t value);

  DoorRecord build() const { return record_; }

 private:
  DoorRecord record_;
};

// The bytes of a door table holding `doors` in this order.
std::string doorTable(const std::vector<DoorRecordBuilder>& doors);

}  // namespace kt::fixture
