#pragma once
// Rewriting a whole existing file without ever leaving it cut short: the new
// content goes to a temporary file in the same directory, under a name a DOS
// directory search does not show; only when it is complete and on the disk
// does it take the old file's permissions and stamp and replace the old file
// in one rename. Until then the old file stands as it was; a failure removes
// the temporary file and propagates (the caller's error trap ends the program).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

// The stamp the new file carries: the old file's (a list whose content is the
// old one's, changed), or the time of writing (a file made anew, which need not
// exist yet; an old one's permissions are still kept).
enum class RewriteStamp { kKeepOld, kTimeOfWriting };

class FileRewrite {
 public:
  // Notes the stamp `path` has now (the one the new file will carry, unless
  // told otherwise) and starts the temporary file.
  explicit FileRewrite(std::string path, RewriteStamp stamp = RewriteStamp::kKeepOld);
  // A rewrite of a file whose bytes are `oldBytes` (they must outlast the
  // rewrite), keeping its stamp: while the new bytes equal the old ones nothing
  // is written, and when they all do, no temporary file, flush or rename is
  // made at all (unchanged()).
  FileRewrite(std::string path, std::string_view oldBytes);
  ~FileRewrite();  // not committed: the temporary file goes, the old file stays
  FileRewrite(const FileRewrite&) = delete;
  FileRewrite& operator=(const FileRewrite&) = delete;

  void write(std::string_view bytes);
  // The new file carries `stamp` instead of the old one's (a record file
  // changed by a command shows when it was changed).
  void carryStamp(const DateTime& stamp) { stamp_ = stamp; }
  // Ends the writing and starts the new file on its way to the disk without
  // waiting for it, so that a later commit() finds little left to wait for.
  void finishWriting();
  // Puts the new file's bytes on the disk and gives it the old file's
  // permissions and the noted stamp, still under its temporary name.
  void prepare();
  // Renames the prepared new file into the old one's place (prepared first
  // when it is not). The directory is not flushed: whoever records the work as
  // done flushes it first (syncDirectoryOf), as commit() does.
  void putInPlace();
  // The new file in the old one's place, with the noted stamp, its name on the
  // disk: a power failure afterwards leaves the new file.
  void commit();
  // True once prepared when the new bytes equal the old ones given: the file
  // was left as it stands.
  bool unchanged() const { return unchanged_; }

 private:
  void openTemporaryFile();
  // Writes the old bytes that matched so far: the new file differs from here on.
  void startDiffering();
  void flushBuffer();
  void put(std::string_view bytes);
  void discard() noexcept;

  std::string path_;
  std::string temporary_;
  std::optional<DateTime> stamp_;  // nothing: the time of writing
  bool hadOldFile_ = true;
  std::unique_ptr<File> file_;
  std::string buffer_;
  // While a large file is written, what is written so far is started on its
  // way to the disk after each step, so that the flush at the end finds
  // little left to wait for.
  static constexpr std::uint64_t kWritebackStep = 1024 * 1024;
  std::uint64_t written_ = 0;
  std::uint64_t writebackAt_ = kWritebackStep;
  std::optional<std::string_view> oldBytes_;  // while the new bytes may still equal them
  std::size_t sameUpTo_ = 0;
  bool unchanged_ = false;
  bool prepared_ = false;
  bool committed_ = false;
};

}  // namespace kt
