#pragma once
// Builders of the files the BBS keeps for its nodes, for the tests and the
// demo BBS: KUSERON.BBS (who is on which node) and the door information file
// DORINFO?.DEF that a node writes before it starts a door.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bbsfiles/node_files.h"

namespace kt::fixture {

// One node: the user on it and its status bits (bit 0 set, bits 1 and 3
// clear: the node takes messages).
NodeRecord nodeRecord(std::string_view userName, std::uint8_t status);
std::string nodesOnlineBytes(const std::vector<NodeRecord>& nodes);

// The twelve lines of a door information file; line 6 is the node number,
// lines 7 and 8 the caller's first and last name in upper case.
struct DoorInfoBuilder {
  std::string systemName = "KESTREL BBS";
  std::string sysopFirstName = "SYSOP";
  std::string sysopLastName = "NAME";
  std::string port = "COM1";
  std::string baudLine = "2400 BAUD,N,8,1";
  std::string node = "1";
  std::string firstName = "JOHN";
  std::string lastName = "SMITH";
  std::string city = "LONDON";
  std::string graphics = "1";
  std::string security = "20";
  std::string minutesLeft = "60";
  std::string text(std::string_view lineEnd = "\r\n") const;
};

}  // namespace kt::fixture
