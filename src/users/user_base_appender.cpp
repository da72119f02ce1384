#include "users/user_base_appender.h"

namespace kt {

FileAppender::FileAppender(std::unique_ptr<File> file) : file_(std::move(file)) { buffer_.reserve(kBufferSize); }

void FileAppender::append(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) flush();
  if (bytes.size() >= kBufferSize) {
    write(bytes);
    return;
  }
  buffer_.append(bytes);
}

void FileAppender::appendRecord(std::string_view bytes, std::size_t recordSize) {
  append(bytes.substr(0, recordSize));
  if (bytes.size() < recordSize) append(std::string(recordSize - bytes.size(), '\0'));
}

void FileAppender::flush() {
  if (buffer_.empty()) return;
  write(buffer_);
  buffer_.clear();
}

void FileAppender::write(std::string_view bytes) {
  file_->writeAt(written_, bytes.data(), bytes.size());
  written_ += bytes.size();
}

void FileAppender::finish() {
  flush();
  file_->close();
}

}  // namespace kt
