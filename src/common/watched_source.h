#pragma once
// A file that the DOS nodes may append to or change while a command works from
// what it read of it (a file list, a log, a record file). The nodes take no
// lock ktool can see, so the command holds the file open from the read to the
// end, notes what it was, and looks again before its new version replaces it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

// How a source is read, and so how a change is told from an append.
enum class SourceReading {
  // Copied: bytes a node changes inside are told from lines it appends.
  kCopied,
  // From the file cache, not copied (a log of many megabytes, which the nodes
  // only ever append to): the file's status alone tells what happened, and
  // a file that grew counts as appended to.
  kMappedGrowsOnly,
};

class WatchedSource {
 public:
  // Opens `path` for shared reading and reads it whole.
  explicit WatchedSource(std::string path, SourceReading reading = SourceReading::kCopied);
  WatchedSource(const WatchedSource&) = delete;
  WatchedSource& operator=(const WatchedSource&) = delete;

  const std::string& path() const { return path_; }
  // The bytes as read (all of them, a byte 26 and what follows included).
  std::string_view bytes() const { return bytes_; }
  // What the file was when it was read.
  const FileStatus& status() const { return noted_; }

  enum class Change {
    kNone,      // as read
    kAppended,  // the bytes read are unchanged and more follow
    kChanged,   // changed otherwise, replaced or removed
  };
  // Looks at the file again, through the open file and by its name.
  Change lookAgain();
  // Reads the file again whole, as it now is under its name.
  void readAgain();
  // Once a new version has taken the file's name: whatever was appended to the
  // old file behind the bytes read (by a node that opened it before the
  // rename), read through the descriptor still open.
  // A node still holding the old file open for writing is given a moment to
  // finish first.
  std::string appendedSinceRead();

 private:
  void readWhole();

  std::string path_;
  SourceReading reading_;
  std::unique_ptr<File> file_;
  FileStatus noted_;
  std::string copy_;
  std::unique_ptr<MappedFile> mapped_;
  std::string_view bytes_;
};

}  // namespace kt
