#pragma once
// The list rewrites of one command over many areas: each new list is written
// whole and started on its way to the disk, and the lists are put in place a
// batch at a time, so that a run over hundreds of lists does not wait for the
// disk once per list. Each list is at every moment its old self or its new
// self; a rewrite not yet put in place when the command fails is dropped and
// its list keeps its old bytes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/family_lock.h"
#include "common/file_rewrite.h"

namespace kt {

class ListRewriteBatch {
 public:
  ListRewriteBatch() = default;
  ListRewriteBatch(const ListRewriteBatch&) = delete;
  ListRewriteBatch& operator=(const ListRewriteBatch&) = delete;

  // Called before a list is read: a new version of it still waiting (two
  // areas may share one list) is put in place first.
  void settle(const std::string& listPath);
  // Takes the finished rewrite of `listPath`, and the lock that has guarded
  // the list since it was read, until the list is in place.
  void add(const std::string& listPath, std::unique_ptr<FileRewrite> rewrite, std::optional<FamilyLock> lock = {});
  // Puts every waiting list in place.
  void commitAll();

 private:
  struct Waiting {
    std::string key;
    std::unique_ptr<FileRewrite> rewrite;
    std::optional<FamilyLock> lock;
  };
  std::vector<Waiting> waiting_;
};

}  // namespace kt
