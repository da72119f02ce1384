#pragma once
// An open file whose writes are held in an InPlaceChanges instead of made:
// what it reads is the file with the held bytes over it. A command that
// changes records in place runs its whole work against held files, then makes
// every change in one durable step (changeInPlace, common/write_ahead_copy.h).
// Only the bytes a write changes are held.
#include <string>

#include "common/in_place_changes.h"
#include "platform/env.h"

namespace kt {

class HeldWritesFile : public File {
 public:
  // `file` is read (never written); `path` names it in `changes`.
  HeldWritesFile(File& file, std::string path, InPlaceChanges& changes);

  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override;
  void writeAt(std::uint64_t offset, const void* data, std::size_t count) override;
  void append(const void* data, std::size_t count) override;
  std::uint64_t length() override;
  // A held file is never made shorter: throws DosError 54.
  void truncate(std::uint64_t length) override;
  // Nothing is written, so there is nothing to flush or report.
  void sync() override {}
  void close() override {}

  using File::append;

 private:
  File& file_;
  std::string path_;
  InPlaceChanges& changes_;
};

}  // namespace kt
