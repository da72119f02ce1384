#pragma once
// A new file written front to back through a buffer, so that even a file of
// many small records goes out in a few large writes.
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/env.h"

namespace kt {

class FileAppender {
 public:
  static constexpr std::size_t kBufferSize = 512 * 1024;

  explicit FileAppender(std::unique_ptr<File> file);
  FileAppender(FileAppender&&) = default;
  FileAppender& operator=(FileAppender&&) = default;

  void append(std::string_view bytes);
  // Appends a record, zero bytes completing what `bytes` lacks of its size.
  void appendRecord(std::string_view bytes, std::size_t recordSize);
  // The same for a Record built where it is written, returned to be changed
  // in place (valid until the next append): it need not be built apart and
  // copied in.
  template <typename Record>
  Record& appendRecordInPlace(std::string_view bytes) {
    static_assert(sizeof(Record) == Record::kSize && alignof(Record) == 1 && std::is_trivially_copyable_v<Record>,
                  "a record is its bytes");
    static_assert(Record::kSize < kBufferSize);
    return *::new (static_cast<void*>(room(Record::kSize))) Record(bytes);
  }
  // The bytes appended so far.
  std::uint64_t length() const { return written_ + buffered_; }
  // Writes what is buffered and closes the file; a failure of either throws.
  void finish();
  // The same, flushing the file to disk before it is closed.
  void finishDurably();

 private:
  // `size` bytes at the end of the buffer (written out first when full).
  unsigned char* room(std::size_t size);
  void flush();
  void write(std::string_view bytes);

  std::unique_ptr<File> file_;
  std::uint64_t written_ = 0;  // the file is new: it holds what was written
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t buffered_ = 0;
};

}  // namespace kt
