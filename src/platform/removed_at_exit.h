#pragma once
// Temporary files that must not outlive the program, however it ends: on the
// normal way out, through an exception, or by a signal whose handler ends it
// (the full-screen front end's).
#include <string>

namespace kt {

// Marks `path` (a BBS path) for removal at exit; at most 16 files at a time
// (more are ignored). Marking it twice marks it once.
void removeAtExit(const std::string& path);
// The file's owner has dealt with it (removed or kept it): no longer marked.
void forgetAtExit(const std::string& path);
// Removes every marked file now and forgets them.
void removeMarkedFiles();
// The same from a signal handler: only calls that are safe there.
void removeMarkedFilesFromSignal();

// Marks a file for its lifetime.
class RemovedAtExit {
 public:
  explicit RemovedAtExit(std::string path) : path_(std::move(path)) { removeAtExit(path_); }
  ~RemovedAtExit() { forgetAtExit(path_); }
  RemovedAtExit(const RemovedAtExit&) = delete;
  RemovedAtExit& operator=(const RemovedAtExit&) = delete;

 private:
  std::string path_;
};

}  // namespace kt
