#include "users/user_base_appender.h"

namespace kt {

FileAppender::FileAppender(std::unique_ptr<File> file) : file_(std::move(file)) { buffer_.reserve(kBufferSize); }

void FileAppender::append(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) flush();
  if (bytes.size() >= kBufferSize) {
    file_->append(bytes.data(), bytes.size());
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
  file_->append(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void FileAppender::finish() {
  flush();
  file_->close();
}

}  // namespace kt
