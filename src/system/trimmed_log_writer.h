#pragma once
// The lines of a dated log as TRIMLOG keeps them: until a first line is
// retained, undated lines and lines older than the number of days are
// dropped; from then on every line is kept. The log's bytes are fed in order,
// in pieces of any size (a piece may end inside a line or between its CR and
// LF); each kept line goes to the writer ended by CR LF. A line ends at CR LF,
// a lone CR or a lone LF; a Ctrl-Z ends the text.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

class TrimmedLogWriter {
 public:
  using Sink = std::function<void(std::string_view)>;
  TrimmedLogWriter(double days, const DateTime& now, Sink sink);
  void feed(std::string_view bytes);
  // Ends the last line when the log's text does not end it.
  void finish();

 private:
  void takeLines(bool atEnd);
  void line(std::string_view text);

  double days_;
  DateTime now_;
  Sink sink_;
  std::string pending_;
  bool retaining_ = false;
  bool ended_ = false;  // a Ctrl-Z was seen
  std::string lastDate_;  // the first nine characters of the last line dated
  std::optional<double> lastAge_;
};

}  // namespace kt
