#pragma once
// The list rewrites of one command over many areas: each new list is written
// whole and started on its way to the disk, and the lists are put in place a
// batch at a time, so that a run over hundreds of lists does not wait for the
// disk once per list. Each list is at every moment its old self or its new
// self, and keeps every line a node appends meanwhile (see LiveRewrite); a
// rewrite not yet put in place when the command fails is dropped and its list
// keeps its old bytes.
//
// The work on a list may run again on the list as a node left it, so what it
// found is shown once the list is in place, in order with the lines the
// command shows between the lists.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/family_lock.h"
#include "common/live_rewrite.h"

namespace kt {

// One key for every spelling of one list (its new version is written under a
// name derived from where the list lies).
std::string listKey(const std::string& listPath);

class ListRewriteBatch {
 public:
  ListRewriteBatch() = default;
  // Not committed (a failure ends the command): the waiting lists are dropped,
  // and the lines shown between them still are.
  ~ListRewriteBatch();
  ListRewriteBatch(const ListRewriteBatch&) = delete;
  ListRewriteBatch& operator=(const ListRewriteBatch&) = delete;

  // Called before a list is read: a new version of it still waiting (two
  // areas may share one list) is put in place first.
  void settle(const std::string& listPath);
  // Takes the rewrite of `listPath` (its work done), and the lock that has
  // guarded the list since it was read, until the list is in place;
  // `whenInPlace` then shows what the work's last run found.
  void add(const std::string& listPath, std::unique_ptr<LiveRewrite> rewrite, std::optional<FamilyLock> lock = {},
           std::function<void()> whenInPlace = {});
  // Shows `text` (whole screen lines) after what the lists added so far show.
  void show(const std::string& text);
  // Puts every waiting list in place and shows what waited.
  void commitAll();

 private:
  struct Waiting {
    std::string key;
    std::unique_ptr<LiveRewrite> rewrite;
    std::optional<FamilyLock> lock;
    std::function<void()> whenInPlace;
    std::string shownBefore;
  };
  void showWaiting(std::size_t inPlace);

  std::vector<Waiting> waiting_;
  std::string shownLast_;  // shown after the last waiting list
};

// Puts rewrites whose work is done in place together: each made ready (its
// new file on the disk), then, when `beforeRenames` is given, their
// directories flushed and `beforeRenames` called (it records what is about to
// happen), each put in place, each directory flushed once, and each list's
// lines that a node wrote in the moment of the rename taken in. `inPlace`
// counts the lists put in place, also when a failure ends it.
void putInPlaceTogether(std::span<LiveRewrite* const> rewrites, std::size_t& inPlace,
                        const std::function<void()>& beforeRenames = {});

}  // namespace kt
