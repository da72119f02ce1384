#pragma once
// The lost-carrier counts of the user base, raised in place: the user is found
// through one table of the names (built once, the first user of a name in file
// order), and only the two bytes of each count are written, under a lock of
// the records' bytes, so that what the nodes change in a record meanwhile stays.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/env.h"

namespace kt {

class LostCarrierCounts {
 public:
  explicit LostCarrierCounts(std::string usersPath) : path_(std::move(usersPath)) {}

  // One more lost carrier for the first user named exactly `name`; a count at
  // 32767 stays there. False when no user has the name.
  bool addOne(const std::string& name);
  // One more lost carrier for each name in turn (a name twice counts twice),
  // under one lock of the bytes from the first record to the last they reach.
  void addEach(const std::vector<std::string>& names);
  // Closes USERS.BBS when it was opened.
  void close();

 private:
  void buildTable();
  std::optional<std::size_t> recordOf(const std::string& name);
  // Adds one to the count of record `index` when it still holds `name`;
  // false when it holds another name now. The caller holds the record's lock.
  bool addOneAt(std::size_t index, const std::string& name);

  std::string path_;
  std::unordered_map<std::string, std::size_t> firstRecord_;
  bool built_ = false;
  std::unique_ptr<File> file_;
};

}  // namespace kt
