#include "common/watched_source.h"

#include <cstring>

namespace kt {

namespace {

constexpr std::size_t kCompareStep = 1 << 20;
// How long a node still writing into a replaced file is waited for.
constexpr int kWriterWaits = 50;
constexpr unsigned kWriterWaitMilliseconds = 2;
constexpr int kLooksAtAnOpenEnd = 5;

// True when the file still begins with `expected`.
bool beginsWith(File& file, std::string_view expected) {
  std::string piece;
  for (std::size_t at = 0; at < expected.size(); at += kCompareStep) {
    const std::size_t count = std::min(kCompareStep, expected.size() - at);
    piece.resize(count);
    if (file.readAt(at, piece.data(), count) != count) return false;
    if (std::memcmp(piece.data(), expected.data() + at, count) != 0) return false;
  }
  return true;
}

}  // namespace

WatchedSource::WatchedSource(std::string path, SourceReading reading) : path_(std::move(path)), reading_(reading) {
  file_ = env().open(path_, OpenMode::kRead);
  readWhole();
}

void WatchedSource::readWhole() {
  if (reading_ == SourceReading::kMappedGrowsOnly) {
    // Mapped by name after the open (a file put in the name's place between
    // the two is seen by lookAgain as a change), the status after the mapping:
    // a node's line that lands meanwhile is then seen as appended.
    mapped_ = env().mapForReading(path_);
    bytes_ = mapped_->bytes();
    noted_ = file_->status();
  } else {
    // The status first: a node's line that lands during the read is then seen
    // as a change when the file is looked at again.
    noted_ = file_->status();
    copy_.resize(static_cast<std::size_t>(noted_.size));
    copy_.resize(file_->readAt(0, copy_.data(), copy_.size()));
    bytes_ = copy_;
  }
  noted_.size = bytes_.size();
  // A text that ends inside a line may end inside a node's line half written
  // (a write across a page shows in two steps). While the file grows, only
  // whole lines count as read; the rest is appended in the eyes of lookAgain.
  for (int look = 0; look < kLooksAtAnOpenEnd && !bytes_.empty() && bytes_.back() != '\n'; ++look) {
    env().sleepMilliseconds(1);
    if (file_->status().size == bytes_.size()) return;
  }
  if (!bytes_.empty() && bytes_.back() != '\n' && file_->status().size != bytes_.size()) {
    const std::size_t lineEnd = bytes_.find_last_of('\n');
    bytes_ = bytes_.substr(0, lineEnd == std::string::npos ? 0 : lineEnd + 1);
    noted_.size = bytes_.size();
  }
}

WatchedSource::Change WatchedSource::lookAgain() {
  const FileStatus now = file_->status();
  const std::optional<FileStatus> byName = env().fileStatus(path_);
  if (!byName || !byName->sameFileAs(now)) return Change::kChanged;
  if (now == noted_) return Change::kNone;
  if (reading_ == SourceReading::kMappedGrowsOnly) {
    if (now.size < bytes_.size() || mapped_->wasCut()) return Change::kChanged;
    return now.size > bytes_.size() ? Change::kAppended : Change::kChanged;
  }
  if (now.size < bytes_.size() || !beginsWith(*file_, bytes_)) return Change::kChanged;
  return now.size > bytes_.size() ? Change::kAppended : Change::kNone;
}

void WatchedSource::readAgain() {
  file_ = env().open(path_, OpenMode::kRead);
  readWhole();
}

std::string WatchedSource::appendedSinceRead() {
  for (int wait = 0; wait < kWriterWaits && file_->openForWritingElsewhere(); ++wait) {
    env().sleepMilliseconds(kWriterWaitMilliseconds);
  }
  const FileStatus now = file_->status();
  if (now.size <= bytes_.size()) return {};
  std::string appended(static_cast<std::size_t>(now.size - bytes_.size()), '\0');
  appended.resize(file_->readAt(bytes_.size(), appended.data(), appended.size()));
  return appended;
}

}  // namespace kt
