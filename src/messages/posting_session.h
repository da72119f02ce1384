#pragma once
// A run of posts made by one command (LOSTCARRIER posts a notice per lost
// carrier): each post is POST as it runs for one request, its heading and
// lines included, but the message base is locked once for the run, its files
// stay open, and messages whose text came in memory wait and are written to
// the base a few at a time, in one write per file (a message from a text file
// is written at once, before its file is deleted). A command that counts on
// a message being in the base does so after `afterWrite` has run.
#include <functional>
#include <optional>

#include "common/family_lock.h"
#include "messages/message_appender.h"
#include "messages/post_message.h"

namespace kt {

class PostingSession {
 public:
  // `afterWrite` runs each time messages waiting have been written to the base.
  explicit PostingSession(std::function<void()> afterWrite = {});

  // Takes the message base's lock (waiting as FamilyLock waits), for a command
  // that wants any wait said before its own lines; the first post takes it otherwise.
  void lockBase();
  // POST for one request. Failures are reported for module MESSAGES.
  void post(const PostRequest& request);
  // Writes the messages waiting now; false when none waited.
  bool writeWaiting();
  // Writes the messages still waiting and closes the base's files. The lock is
  // kept until the session ends.
  void finish();

 private:
  std::function<void()> afterWrite_;
  bool locked_ = false;
  std::optional<FamilyLock> lock_;
  MessageAppender appender_;
};

}  // namespace kt
