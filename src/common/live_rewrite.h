#pragma once
// Rewriting a whole file that the DOS nodes may append to or change while the
// command works (a file list, a log): nothing a node writes meanwhile is lost.
//
// The source is held open from the read to the end. When the new version is
// written and on the disk, the source is looked at again just before the
// rename: a source a node changed has the work done again on it as it now is;
// one a node only appended to has the work done again too, or, after a few
// attempts (a node appending at full speed), keeps the appended lines as they
// are. After the rename, whatever a node still appended to the old file in
// the moment between is appended to the new one. A source that keeps changing
// otherwise stops the command with one line, the file left as it was. A work
// that leaves the bytes as they were writes nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/file_rewrite.h"
#include "common/watched_source.h"

namespace kt {

// Writes the new version of a file made from `source`, the file's bytes. It
// may run more than once, on the file as a node left it each time, so
// whatever it reports is taken from its last run.
using RewriteWork = std::function<void(std::string_view source, FileRewrite& target)>;

// What becomes of lines a node appended while the work was done.
enum class AppendedLines {
  kDoTheWorkAgain,  // they are part of the work (a sort takes them in)
  kKeepAsTheyAre,   // they are new and the work would leave them as they are
};

class LiveRewrite {
 public:
  // Reads `path` and does the work on it.
  LiveRewrite(std::string path, RewriteWork work, AppendedLines appended = AppendedLines::kDoTheWorkAgain,
              RewriteStamp stamp = RewriteStamp::kKeepOld, SourceReading reading = SourceReading::kCopied);
  LiveRewrite(const LiveRewrite&) = delete;
  LiveRewrite& operator=(const LiveRewrite&) = delete;

  const std::string& path() const { return source_.path(); }
  // The bytes the work was last done on.
  std::string_view source() const { return source_.bytes(); }
  // Starts the new file on its way to the disk (see FileRewrite::finishWriting).
  void finishWriting() { target_->finishWriting(); }
  // Makes the new file the one for the source as it now is, and on the disk.
  void prepare();
  // prepare(), then the new file in the old one's place. The directory is not
  // flushed (see FileRewrite::putInPlace).
  void putInPlace();
  // After the directory is flushed: lines a node appended to the old file in
  // the moment of the rename are appended to the new one, and flushed.
  void takeInLateLines();
  // putInPlace(), the directory flushed, takeInLateLines().
  void commit();
  // True once prepared when the work left the file's bytes as they were (and
  // its stamp kept): nothing was written, flushed or renamed.
  bool unchanged() const { return target_->unchanged(); }

 private:
  void doWork();

  WatchedSource source_;
  RewriteWork work_;
  AppendedLines appended_;
  RewriteStamp stamp_;
  std::unique_ptr<FileRewrite> target_;
  bool prepared_ = false;
};

}  // namespace kt
