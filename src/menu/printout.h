#pragma once
// The printed form of a report, as the printer receives it: lines of at most
// 132 characters ended with CR LF, a head on every page (the centred title,
// on later pages with its page number), form feeds between pages.
#include <string>
#include <string_view>

namespace kt {

inline constexpr std::size_t kPrinterLineWidth = 132;

class ReportPrintout {
 public:
  // Starts the first page with its head.
  explicit ReportPrintout(std::string_view title);

  // One report line: trailing blanks removed, "─" printed as "-"; a new page
  // begins when the page is full.
  void addLine(std::string_view line);
  // The closing empty line and the footer.
  void finish();

  const std::string& text() const { return text_; }

 private:
  void printLine(std::string_view line);
  void startNextPage();

  std::string title_;
  std::string text_;
  int linesOnPage_ = 6;
  int page_ = 1;
};

}  // namespace kt
