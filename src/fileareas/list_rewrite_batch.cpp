#include "fileareas/list_rewrite_batch.h"

#include <algorithm>
#include <set>

#include "common/directory_sync.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/text.h"
#include "platform/env.h"

namespace kt {

namespace {

// Open files held at once, well below the usual limit of the process.
constexpr std::size_t kBatchSize = 32;

// The directories of the lists rewritten (a list that came out as it was has no new file).
void syncDirectoriesOf(std::span<LiveRewrite* const> rewrites) {
  std::set<std::string> synced;
  for (LiveRewrite* rewrite : rewrites) {
    if (!rewrite->unchanged() && synced.insert(toUpper(directoryOf(rewrite->path()))).second) syncDirectoryOf(rewrite->path());
  }
}

// A failure is already on its way: a step that fails is left, the others are still tried.
void bestEffort(auto&& step) {
  try {
    step();
  } catch (const DosError&) {
  }
}

}  // namespace

std::string listKey(const std::string& listPath) {
  try {
    return env().hostPath(listPath);
  } catch (const DosError&) {
    return toUpper(listPath);
  }
}

void putInPlaceTogether(std::span<LiveRewrite* const> rewrites, std::size_t& inPlace,
                        const std::function<void()>& beforeRenames) {
  inPlace = 0;
  for (LiveRewrite* rewrite : rewrites) rewrite->prepare();
  if (beforeRenames) {
    syncDirectoriesOf(rewrites);
    beforeRenames();
  }
  try {
    for (LiveRewrite* rewrite : rewrites) {
      rewrite->putInPlace();
      ++inPlace;
    }
  } catch (const DosError&) {
    // The lists already in place keep what nodes wrote in the moment of their rename.
    bestEffort([&] { syncDirectoriesOf(rewrites.first(inPlace)); });
    for (LiveRewrite* rewrite : rewrites.first(inPlace)) bestEffort([&] { rewrite->takeInLateLines(); });
    throw;
  }
  syncDirectoriesOf(rewrites);
  for (LiveRewrite* rewrite : rewrites) rewrite->takeInLateLines();
}

ListRewriteBatch::~ListRewriteBatch() {
  try {
    for (const Waiting& waiting : waiting_) {
      if (!waiting.shownBefore.empty()) writeLine(waiting.shownBefore);
    }
    if (!shownLast_.empty()) writeLine(shownLast_);
  } catch (...) {
  }
}

void ListRewriteBatch::settle(const std::string& listPath) {
  const std::string key = listKey(listPath);
  if (std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.key == key; })) commitAll();
}

void ListRewriteBatch::add(const std::string& listPath, std::unique_ptr<LiveRewrite> rewrite,
                           std::optional<FamilyLock> lock, std::function<void()> whenInPlace) {
  rewrite->finishWriting();
  waiting_.push_back(
      {listKey(listPath), std::move(rewrite), std::move(lock), std::move(whenInPlace), std::move(shownLast_)});
  shownLast_.clear();
  if (waiting_.size() >= kBatchSize) commitAll();
}

void ListRewriteBatch::show(const std::string& text) {
  if (text.empty()) return;
  if (waiting_.empty()) {
    writeLine(text);
  } else {
    shownLast_ += text;
  }
}

void ListRewriteBatch::commitAll() {
  std::vector<LiveRewrite*> rewrites;
  rewrites.reserve(waiting_.size());
  for (Waiting& waiting : waiting_) rewrites.push_back(waiting.rewrite.get());
  std::size_t inPlace = 0;
  try {
    putInPlaceTogether(rewrites, inPlace);
  } catch (...) {
    // What the lists in place found is shown, then what led to the first one not in place.
    showWaiting(inPlace);
    waiting_.clear();
    shownLast_.clear();
    throw;
  }
  showWaiting(waiting_.size());
  waiting_.clear();
}

void ListRewriteBatch::showWaiting(std::size_t inPlace) {
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    if (!waiting_[i].shownBefore.empty()) writeLine(waiting_[i].shownBefore);
    if (i >= inPlace) return;
    if (waiting_[i].whenInPlace) waiting_[i].whenInPlace();
  }
  if (!shownLast_.empty()) writeLine(shownLast_);
  shownLast_.clear();
}

}  // namespace kt
