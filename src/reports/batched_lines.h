#pragma once
// Report lines gathered and handed to writeLine in large pieces, so that a
// report of thousands of users costs a few writes, not one per line.
#include <string>
#include <string_view>

namespace kt {

class BatchedLines {
 public:
  void add(std::string_view text);
  // For building a line in place: append to text(), then call lineDone().
  std::string& text() { return text_; }
  void lineDone();
  // Hands over what is gathered; call before anything else is written.
  void flush();

 private:
  std::string text_;
};

}  // namespace kt
