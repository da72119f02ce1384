#pragma once
// A new file written front to back through a buffer, so that even a file of
// many small records goes out in a few large writes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

class FileAppender {
 public:
  static constexpr std::size_t kBufferSize = 256 * 1024;

  explicit FileAppender(std::unique_ptr<File> file);
  FileAppender(FileAppender&&) = default;
  FileAppender& operator=(FileAppender&&) = default;

  void append(std::string_view bytes);
  // Appends a record, zero bytes completing what `bytes` lacks of its size.
  void appendRecord(std::string_view bytes, std::size_t recordSize);
  // Writes what is buffered and closes the file; a failure of either throws.
  void finish();

 private:
  void flush();
  void write(std::string_view bytes);

  std::unique_ptr<File> file_;
  std::uint64_t written_ = 0;  // the file is new: it holds what was written
  std::string buffer_;
};

}  // namespace kt
