#include "users/rewrite_sources.h"

#include "common/text_file.h"

namespace kt {

namespace {

// A node still holding an old file open for writing once its name went to
// the new file may be in the middle of a record: it is given a moment.
constexpr int kWriterWaits = 50;
constexpr unsigned kWriterWaitMilliseconds = 2;

}  // namespace

RewriteSources::RewriteSources(const std::vector<std::string>& paths) {
  files_.reserve(paths.size());
  for (const std::string& path : paths) {
    Source source{path, nullptr, std::nullopt};
    if (fileExists(path)) {
      source.file = env().open(path, OpenMode::kRead);
      source.noted = source.file->status();
    }
    files_.push_back(std::move(source));
  }
}

bool RewriteSources::unchanged() const {
  for (const Source& source : files_) {
    // The name is looked at, not the descriptor: a file put in the old one's
    // place counts as a change too.
    if (env().fileStatus(source.path) != source.noted) return false;
  }
  return true;
}

bool RewriteSources::cutShort() const {
  for (const Source& source : files_) {
    if (!source.noted) continue;
    const std::optional<FileStatus> now = env().fileStatus(source.path);
    if (!now || now->size < source.noted->size) return true;
  }
  return false;
}

std::string RewriteSources::appendedSinceNoted(std::size_t index) const {
  const Source& source = files_[index];
  if (!source.file) return {};
  for (int wait = 0; wait < kWriterWaits && source.file->openForWritingElsewhere(); ++wait)
    env().sleepMilliseconds(kWriterWaitMilliseconds);
  const std::uint64_t from = source.noted->size;
  const std::uint64_t length = source.file->length();
  if (length <= from) return {};
  std::string bytes(static_cast<std::size_t>(length - from), '\0');
  bytes.resize(source.file->readAt(from, bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace kt
