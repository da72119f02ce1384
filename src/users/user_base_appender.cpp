#include "users/user_base_appender.h"

#include <algorithm>
#include <cstring>

namespace kt {

FileAppender::FileAppender(std::unique_ptr<File> file)
    : file_(std::move(file)), buffer_(new unsigned char[kBufferSize]) {}

void FileAppender::append(std::string_view bytes) {
  if (bytes.empty()) return;  // an empty view may hold no pointer at all
  if (bytes.size() >= kBufferSize) {
    flush();
    write(bytes);
    return;
  }
  std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
}

void FileAppender::appendRecord(std::string_view bytes, std::size_t recordSize) {
  if (recordSize >= kBufferSize) {
    append(bytes.substr(0, recordSize));
    if (bytes.size() < recordSize) append(std::string(recordSize - bytes.size(), '\0'));
    return;
  }
  const std::size_t given = std::min(bytes.size(), recordSize);
  unsigned char* record = room(recordSize);
  if (given > 0) std::memcpy(record, bytes.data(), given);  // a record beyond the end has no bytes
  std::memset(record + given, 0, recordSize - given);
}

unsigned char* FileAppender::room(std::size_t size) {
  if (buffered_ + size > kBufferSize) flush();
  unsigned char* at = buffer_.get() + buffered_;
  buffered_ += size;
  return at;
}

void FileAppender::flush() {
  if (buffered_ == 0) return;
  write(std::string_view(reinterpret_cast<const char*>(buffer_.get()), buffered_));
  buffered_ = 0;
  // The disk writes while the next buffer is filled, not all at the end.
  file_->startWriteback();
}

void FileAppender::write(std::string_view bytes) {
  file_->writeAt(written_, bytes.data(), bytes.size());
  written_ += bytes.size();
}

void FileAppender::finish() {
  flush();
  file_->close();
}

void FileAppender::finishDurably() {
  flush();
  file_->sync();
  file_->close();
}

}  // namespace kt
