/*
 * Fills one DoorRecord through setters that return the builder itself, so that calls can be
 * chained in a single expression. The constructor sets the name and marks the door in use, and
 * later calls change that same record. doorTable joins the finished records in the order given.
 */
#include "support/door_builders.h"

namespace kt::fixture {

DoorRecordBuilder::DoorRecordBuilder(std::string_view name) {
  record_.setName(name);
  record_.setInUseByte(1);
}

DoorRecordBuilder& DoorRecordBuilder::commandLine(std::string_view text) {
  record_.setCommandLine(text);
  return *this;
}

DoorRecordBuilder& DoorRecordBuilder::security(std::int16_t level) {
  record_.setSecurity(level);
  return *this;
}

DoorRecordBuilder& DoorRecordBuilder::flags(int set, std::uint8_t bits) {
  record_.setFlags(set, bits);
  return *this;
}

DoorRecordBuilder& DoorRecordBuilder::hours(std::string_view start, std::string_view end) {
  record_.setStartTime(start);
  record_.setEndTime(end);
  return *this;
}

DoorRecordBuilder& DoorRecordBuilder::inUse(bool on) {
  record_.setInUseByte(on ? 1 : 0);
  return *this;
}

DoorRecordBuilder& DoorRecordBuilder::counter(std::int32_t count) {
  record_.setCounter(count);
  return *this;
}

DoorRecordBuilder& DoorRecordBuilder::byte(std::size_t offset, std::uint8_t value) {
  record_.setU8(offset, value);
  return *this;
}

std::string doorTable(const std::vector<DoorRecordBuilder>& doors) {
  std::string bytes;
  // build() hands out a copy, so the builders in `doors` stay as they are and can be used again.
  for (const DoorRecordBuilder& door : doors) bytes.append(door.build().bytes());
  return bytes;
}

}  // namespace kt::fixture
