#pragma once
// Case-insensitive lookup of names in host directories. A BBS written under
// DOS keeps its files in upper case while the program opens them in lower
// case, so nearly every open needs this search; the directory listings are
// kept between calls and checked against the file system on every use.
#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>
#include <unordered_map>

namespace kt {

class DirectoryNames {
 public:
  // The entry of `hostDir` whose name equals `name` ignoring ASCII case (the
  // lowest in byte order when several do), or nothing.
  std::optional<std::string> find(const std::string& hostDir, const std::string& name);

 private:
  struct Listing {
    std::unordered_map<std::string, std::string> byUpperName;
    struct timespec modified {};
    dev_t device = 0;
    ino_t inode = 0;
    bool trustAbsence = false;  // a name missing here is missing from the directory
  };
  bool read(const std::string& hostDir, Listing& listing);
  bool unchanged(const std::string& hostDir, const Listing& listing);

  std::unordered_map<std::string, Listing> listings_;
};

}  // namespace kt
