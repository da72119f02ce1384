#pragma once
// The lost-carrier counts of the user base, raised one lost carrier at a time
// in place: the user is found through one table of the names (built once, the
// first user of a name in file order), and only the two bytes of the count
// are written, under a lock of the record's bytes, so that what the nodes
// change in a record meanwhile stays.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/env.h"

namespace kt {

class LostCarrierCounts {
 public:
  explicit LostCarrierCounts(std::string usersPath) : path_(std::move(usersPath)) {}

  // One more lost carrier for the first user named exactly `name`; a count at
  // 32767 stays there. False when no user has the name.
  bool addOne(const std::string& name);
  // Closes USERS.BBS when it was opened.
  void close();

 private:
  void buildTable();
  std::optional<std::size_t> recordOf(const std::string& name);

  std::string path_;
  std::unordered_map<std::string, std::size_t> firstRecord_;
  bool built_ = false;
  std::unique_ptr<File> file_;
};

}  // namespace kt
