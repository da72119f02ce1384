#pragma once
// The records of a PAMS BBS list: 23 fields each, separated by commas or line
// ends, so that a record may fill one line or several. A field's leading
// blanks are skipped; a field that starts with a double quote runs to the
// next quote and may hold commas (text after the closing quote, up to the
// next comma, is not part of it). Empty lines hold no field.
#include <array>
#include <string>

#include "common/line_reader.h"

namespace kt {

inline constexpr std::size_t kPamsFieldCount = 23;

// fields[k - 1] is field k.
using PamsRecord = std::array<std::string, kPamsFieldCount>;

class PamsRecordReader {
 public:
  explicit PamsRecordReader(const std::string& path) : lines_(path) {}
  // The next record; false at the end of the file. A file that ends inside a
  // record throws DosError 62 (input past end).
  bool next(PamsRecord& record);

 private:
  void splitLine(std::string_view line);

  LineReader lines_;
  std::vector<std::string> pending_;  // fields read but not yet handed out
  std::size_t taken_ = 0;
};

}  // namespace kt
