#pragma once
// A file list as its commands read and write it: whole lines, CR LF ends.
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// The lines of the list (shared reading; a byte 26 ends the text).
std::vector<std::string> readListLines(const std::string& listPath);
// The lines of a list as views into its bytes (which the caller keeps), for
// commands that go through long lists without a copy of each line.
class ListText {
 public:
  explicit ListText(std::string_view bytes);
  ListText(const ListText&) = delete;
  ListText& operator=(const ListText&) = delete;
  const std::vector<std::string_view>& lines() const { return lines_; }

 private:
  std::vector<std::string_view> lines_;
};

// Every line followed by CR LF.
std::string joinListLines(const std::vector<std::string>& lines);
std::string joinListLines(const std::vector<std::string_view>& lines);

}  // namespace kt
