#pragma once
// One system of the BBS list as the list importers and the test fixtures
// write it, and the record that holds it.
#include <cstdint>
#include <optional>
#include <string>

#include "bbsfiles/system_table_files.h"

namespace kt {

struct BbsListEntry {
  std::string systemName;
  std::string sysopName;
  std::string phone;
  std::uint16_t speed = 0;
  bool open24Hours = true;
  std::string address;
  // Not given: the field is left as zero bytes (the node-list importer's
  // entries have neither).
  std::optional<std::string> shortText;
  std::optional<std::string> description;
};

// The record of an entry: every text cut to its field and padded with blanks,
// "24hrs" or "=NOT= 24hrs", every byte not named zero.
BbsListRecord bbsListRecord(const BbsListEntry& entry);

}  // namespace kt
