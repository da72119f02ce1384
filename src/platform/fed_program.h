#pragma once
// Another program whose standard input this one feeds in pieces while it goes
// on with other work (the printer: a slow one must not keep the keyboard from
// being read). What the program has not taken yet stays here, never more
// than one page of it in between.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replaceable_service.h"

namespace kt {

class FedProgram {
 public:
  virtual ~FedProgram() = default;
  // Hands the program what its input takes of `bytes`, waiting at most
  // `timeoutMilliseconds` for it to take anything (0: only looks): the count
  // taken. Nothing is taken once the program has stopped reading.
  virtual std::size_t feed(std::string_view bytes, int timeoutMilliseconds) = 0;
  // True once the program closed its input (it ended, or reads no more).
  virtual bool stoppedReading() const = 0;
  // Ends its input and waits for its end: its exit status, 128 + the signal
  // number when a signal ended it. The destructor does the same.
  virtual int finish() = 0;
};

class ProgramFeeds {
 public:
  virtual ~ProgramFeeds() = default;
  // Starts `arguments` (arguments[0] found on PATH unless it holds a "/"; no
  // shell) in the current directory. Its standard output goes where this
  // program's standard error goes, so that nothing it writes lands on a full
  // screen. Nothing when it cannot be started.
  virtual std::unique_ptr<FedProgram> start(const std::vector<std::string>& arguments) = 0;
};

template <>
ProgramFeeds& realService<ProgramFeeds>();

}  // namespace kt
