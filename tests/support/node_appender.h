#pragma once
// A BBS node for process tests: a child process that appends to a host file
// while ktool works on it, taking no lock, as the nodes do. For each block
// (one or more CR LF lines, or one record) it opens the file (creating it
// when it is missing), appends the block in one write, and closes it; then
// the next, at full speed or with a pause, from before the command starts
// until it is told to stop.
//
// It appends through O_APPEND. A node that seeks to the end and then writes
// can write over bytes another program appended between its seek and its
// write, and no rewrite can prevent that; the DOS node (dos_node.h) is
// that case.
//
// A block is "in flight" when the file the node wrote it into had already
// been replaced (another file renamed over its name) when the node looked
// after writing: a command that took its last look at the old file before
// the write cannot have seen it. Such a block may be kept or lost, but
// never doubled or torn. Every other block must be kept.
//
// Start it from a test's main thread: the child runs on in the test's memory
// (like a fork of the test), not as a new program.
#include <sys/types.h>

#include <functional>
#include <set>
#include <string>

namespace kt::fixture {

struct NodeAppenderOptions {
  std::string path;                       // the host file
  std::function<std::string(int)> block;  // the bytes of block n (n from 1)
  // Run in the node before block n is written (an upload's file made
  // before its entry is listed).
  std::function<void(int)> beforeBlock;
  int pauseMicroseconds = 0;  // between two blocks
  int limit = 20000;          // the node stops by itself after this many
};

struct NodeAppendReport {
  int written = 0;         // blocks 1..written were written whole
  std::set<int> inFlight;  // of those, the ones in flight (see above)
  std::string error;       // what stopped the node early; empty when nothing did
};

class NodeAppender {
 public:
  // Starts the node and returns once it has written its first block.
  explicit NodeAppender(NodeAppenderOptions options);
  ~NodeAppender();
  NodeAppender(const NodeAppender&) = delete;
  NodeAppender& operator=(const NodeAppender&) = delete;

  // Lets the node finish the block it is writing, waits for it to end and
  // returns what it wrote. Called once (or waitUntilDone).
  NodeAppendReport stop();
  // Waits for the node to stop by itself (at its limit or on an error).
  NodeAppendReport waitUntilDone();

 private:
  pid_t child_ = -1;
  int stopWriter_ = -1;  // closed to tell the node to stop
  int reportReader_ = -1;
  std::string firstLine_;  // of the report, when the node ended before it started
};

}  // namespace kt::fixture
