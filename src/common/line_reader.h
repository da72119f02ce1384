#pragma once
// Reads a DOS text file line by line in large pieces, never the whole file at
// once: a nodelist of megabytes is read in a few reads, and a command that
// needs only its head reads only that. A line ends at CR LF, a lone CR or a
// lone LF; a Ctrl-Z ends the text, as DOS text files may carry one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

class LineReader {
 public:
  static constexpr std::size_t kPieceSize = 256 * 1024;  // bytes per read

  explicit LineReader(const std::string& path);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line without its line end, valid until the next call; false at
  // the end of the text.
  bool next(std::string_view& line);
  // Bytes read so far: the offset of the byte after the last line's line end.
  std::uint64_t position() const { return position_; }

 private:
  void fill();

  std::unique_ptr<File> file_;
  std::uint64_t fileOffset_ = 0;  // of the first byte not yet in buffer_
  std::string buffer_;
  std::size_t start_ = 0;  // first unread byte of buffer_
  std::uint64_t position_ = 0;
  bool atEnd_ = false;  // the file, or a Ctrl-Z, ended the text
};

}  // namespace kt
