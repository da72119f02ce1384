#pragma once
// Appending messages to the message base, one or a run of them: the text
// blocks, the index entries, the addressee entries, the headers and the
// counters, in this order. A run keeps the five files open between writes and
// writes the messages that wait in one write per file; before each write it
// makes sure the files are as it left them (else it looks at the base again
// as a first append does). The caller holds the message base's lock.
//
// What a stopped run leaves: the headers make messages part of the base, and
// they are written after everything they point to is on the disk (flushed),
// and flushed before the counters are written, so that a power failure too
// leaves no header without its text and no counters ahead of the headers;
// a write flushes four files, however many messages it holds. A run stopped before
// them leaves text blocks (never more than one post's worth) and index and
// addressee records that no header has, which the next append cuts off; one
// stopped after them leaves the counters short, which the next append
// completes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace kt {

class MessageAppender {
 public:
  MessageAppender();
  ~MessageAppender();
  MessageAppender(const MessageAppender&) = delete;
  MessageAppender& operator=(const MessageAppender&) = delete;

  // Makes a message wait for the next write(), dated now. board 1..200 (else
  // DosError 63 at once); names are cut to 35 characters and the subject to 72.
  void add(int board, const std::string& toName, const std::string& fromName, const std::string& subject,
           bool isPrivate, std::string_view text);
  bool hasWaiting() const { return !waiting_.empty(); }
  // Whether a message of `text` can join those waiting without their blocks
  // passing what one stopped append may leave behind (always, when none waits).
  bool hasRoomFor(std::string_view text) const;

  // Appends the messages waiting. A base whose five files are all missing is
  // started. A base out of step with its headers is brought in step first.
  // Throws DosError before anything is appended when the base is incomplete;
  // messages whose numbers would not fit their 16-bit fields, or whose blocks
  // would lie beyond the 65,536 a 16-bit start block can address, are not
  // appended (those before them are) and end the write with DosError 63. A
  // failure before the headers are written cuts the files back to their old
  // lengths; the messages are then not there. Either way none waits after it.
  void write();
  // Flushes the counters and closes the files a write left open (reporting a
  // failure to flush or close); the destructor closes them quietly.
  void close();

 private:
  struct Waiting;
  struct OpenBase;
  void openBase();

  std::vector<Waiting> waiting_;
  std::uint64_t waitingBlocks_ = 0;
  std::unique_ptr<OpenBase> base_;
};

}  // namespace kt
