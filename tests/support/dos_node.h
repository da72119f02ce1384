#pragma once
// A real DOS node for process tests: APPENDLN.COM (tests/dosnode/appendln.asm,
// assembled with nasm when the node starts) run in DOSBox without a screen or
// sound. It appends numbered upload entries to a file list the way a DOS
// program does: open, seek to the end, write one line, close, at full speed,
// taking no lock ktool could see. DOSBox gets a configuration, a home and a
// program directory of its own in a temporary directory.
#include <sys/types.h>

#include <string>

namespace kt::fixture {

// What is missing to run a DOS node: "" when nasm and dosbox are installed.
std::string dosNodeToolsMissing();

struct DosNodeReport {
  int written = 0;    // lines 1..written were written
  std::string error;  // what stopped the node early; empty when nothing did
};

class DosNode {
 public:
  // Starts DOSBox with drive C: on the host `directory`; there the program
  // appends `count` lines (at most 65535) to the file `listName`.
  // `source` is appendln.asm.
  DosNode(const std::string& source, const std::string& directory, const std::string& listName, int count);
  ~DosNode();
  DosNode(const DosNode&) = delete;
  DosNode& operator=(const DosNode&) = delete;

  // Line n as the node writes it, without its CR LF: "C000002.ZIP  Uploaded
  // by a DOS node", the name's letter going from A to Z in turn.
  static std::string line(int number);

  // Waits until the list has grown (the node is appending); false when
  // DOSBox ended first.
  bool waitUntilAppending();
  bool running();
  // Waits for DOSBox to end (a DOSBox still running after a minute is
  // stopped) and returns what the program reported.
  DosNodeReport finish();

 private:
  std::string workDir_;
  std::string listPath_;
  long long listSizeAtStart_ = 0;
  pid_t dosbox_ = -1;
};

}  // namespace kt::fixture
