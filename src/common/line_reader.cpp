#include "common/line_reader.h"

#include "common/text.h"

namespace kt {

LineReader::LineReader(const std::string& path) : file_(env().open(path, OpenMode::kRead)) {}

LineReader::~LineReader() {
  try {
    file_->close();
  } catch (const DosError&) {
  }
}

// Keeps the unread bytes and adds the next piece behind them.
void LineReader::fill() {
  buffer_.erase(0, start_);
  start_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + kPieceSize);
  const std::size_t got = file_->readAt(fileOffset_, buffer_.data() + kept, kPieceSize);
  buffer_.resize(kept + got);
  fileOffset_ += got;
  const std::size_t eof = buffer_.find('\x1a', kept);
  if (eof != std::string::npos) buffer_.resize(eof);
  if (got == 0 || eof != std::string::npos) atEnd_ = true;
}

bool LineReader::next(std::string_view& line) {
  std::size_t searched = start_;
  for (;;) {
    const std::size_t end = findLineEnd(buffer_, searched);
    // A CR at the end of the piece may be the first half of a CR LF.
    if (end != std::string::npos && (end + 1 < buffer_.size() || buffer_[end] == '\n' || atEnd_)) {
      const bool pair = buffer_[end] == '\r' && end + 1 < buffer_.size() && buffer_[end + 1] == '\n';
      const std::size_t next = end + (pair ? 2 : 1);
      line = std::string_view(buffer_).substr(start_, end - start_);
      position_ += next - start_;
      start_ = next;
      return true;
    }
    if (atEnd_) {
      if (start_ >= buffer_.size()) return false;
      line = std::string_view(buffer_).substr(start_);
      position_ += buffer_.size() - start_;
      start_ = buffer_.size();
      return true;
    }
    searched = (end != std::string::npos ? end : buffer_.size()) - start_;
    fill();  // the unread bytes now start the buffer
  }
}

}  // namespace kt
