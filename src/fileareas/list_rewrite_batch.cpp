#include "fileareas/list_rewrite_batch.h"

#include <algorithm>

#include "common/text.h"
#include "platform/env.h"

namespace kt {

namespace {

// Open files held at once, well below the usual limit of the process.
constexpr std::size_t kBatchSize = 32;

// One key for every spelling of one list: its new version is written under a
// name derived from where the list lies.
std::string listKey(const std::string& listPath) {
  try {
    return env().hostPath(listPath);
  } catch (const DosError&) {
    return toUpper(listPath);
  }
}

}  // namespace

void ListRewriteBatch::settle(const std::string& listPath) {
  const std::string key = listKey(listPath);
  if (std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.key == key; })) commitAll();
}

void ListRewriteBatch::add(const std::string& listPath, std::unique_ptr<FileRewrite> rewrite,
                           std::optional<FamilyLock> lock) {
  rewrite->finishWriting();
  waiting_.push_back({listKey(listPath), std::move(rewrite), std::move(lock)});
  if (waiting_.size() >= kBatchSize) commitAll();
}

void ListRewriteBatch::commitAll() {
  // Each list that is put in place leaves the batch at once: a failure ends
  // the command with the lists before it new and those after it old.
  while (!waiting_.empty()) {
    waiting_.front().rewrite->commit();
    waiting_.erase(waiting_.begin());
  }
}

}  // namespace kt
