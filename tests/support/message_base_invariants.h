#pragma once
// What a sound message base satisfies, read from the five host files by their
// layouts alone (not through the program's record types):
//   MSGIDX.BBS and MSGTOIDX.BBS hold exactly one record per header;
//   an active header's index record carries its number and board, its
//   addressee record its addressee; a deleted header's index record is -1
//   and its addressee record "* Deleted *";
//   MSGINFO.BBS counts the active headers in all and per board, its highest
//   number is the highest of the headers, its lowest not above the lowest;
//   every header's text blocks lie inside MSGTXT.BBS, of whole blocks.
#include <string>
#include <vector>

namespace kt::fixture {

// One line per fault found in the base of the host directory (ending in "/");
// none for a sound base. A base whose five files are all missing is sound.
std::vector<std::string> messageBaseFaults(const std::string& hostDir);

// The same as one text, empty for a sound base: for EXPECT_EQ(..., "").
std::string messageBaseFaultText(const std::string& hostDir);

}  // namespace kt::fixture
