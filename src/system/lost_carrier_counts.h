#pragma once
// The lost-carrier counts of the user base, raised in place once the notices
// are posted: one pass over USERS.BBS, under one lock of its records' bytes,
// finds the first user of each caller's name in file order, and only the two
// bytes of each count are written, so that what the nodes change in the
// records meanwhile stays.
#include <string>
#include <unordered_map>

namespace kt {

class LostCarrierCounts {
 public:
  explicit LostCarrierCounts(std::string usersPath) : path_(std::move(usersPath)) {}

  // One more lost carrier of the caller named `name`, counted by write().
  void add(const std::string& name) { ++waiting_[name]; }
  // The first user named exactly as each caller gets one more per lost
  // carrier added; a count at 32767 stays there. A name no user has (or one
  // longer than a record holds) is passed over. Only whole records count.
  void write();

 private:
  std::string path_;
  std::unordered_map<std::string, int> waiting_;
};

}  // namespace kt
