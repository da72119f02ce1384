#pragma once
// The BBS list that NODE2BBS and PAMS2BBS build: "bbslist.bbs" in the current
// directory, written in full under a temporary name beside the old list and
// put in its place only by commit(). A command that ends without committing
// (a zone that is not in the nodelist, a failure half way) leaves the old list
// as it was. Two runs at once take turns over the directory's lock. The old
// list is held open from the start: entries the BBS adds to it while the new
// one is built are new, and are kept behind the new list's entries.
#include <cstdint>
#include <memory>
#include <string>

#include "bbsfiles/bbs_list_entry.h"
#include "common/family_lock.h"
#include "common/file_rewrite.h"

namespace kt {

class NewBbsList {
 public:
  NewBbsList();
  void add(const BbsListEntry& entry);
  int count() const { return count_; }
  // The new list in the old one's place, on the disk, with the entries added
  // to the old one since it was opened.
  void commit();

 private:
  FamilyLock lock_;  // before the rewrite: held until it is done
  std::unique_ptr<File> old_;  // nothing when there was no list
  std::uint64_t oldLength_ = 0;  // its whole records when opened
  FileRewrite rewrite_;
  int count_ = 0;
};

// The word of a speed field for a number of bits per second: the BBS's s16
// holds speeds above 32,767 as their unsigned bit pattern (38400 as 0x9600);
// what no word holds is kept to 0 .. 65,535.
std::uint16_t bbsListSpeed(double bitsPerSecond);

}  // namespace kt
