/*
 * Turns door counters into the text of a bar chart page. A caller limits the counters with
 * graphCount, derives the row values from the largest one with graphRows, and passes both to
 * drawGraphPage for each page. That function builds the plain and the ANSI picture in one pass
 * through PageText, so both keep the same layout and differ in the colour codes and the blanks
 * that fill the coloured bars.
 */
#include "doors/door_graph.h"

#include <cmath>

#include "common/numeric_value.h"
#include "common/text.h"
#include "common/version.h"

namespace kt {

namespace {

const std::string kLineEnd = "\r\n";

std::string colour(const char* attributes) { return std::string("\x1b[") + attributes; }

// Both files of a page are drawn side by side, part by part.
struct PageText {
  GraphPage page;
  void both(const std::string& text) {
    page.plain += text;
    page.colour += text;
  }
  void colourOnly(const std::string& text) { page.colour += text; }
  void plainOnly(const std::string& text) { page.plain += text; }
};

}  // namespace

int graphCount(std::int32_t counter) {
  if (counter > 32767) return 32767;
  if (counter < -32768) return -32768;
  return counter;
}

std::vector<int> graphRows(int max) {
  // Small maxima need the fixed step: 5 / 12 would round to 0 and the loop below would never end.
  // For 100 the step is 8, so the rows stop at 4 and there is no row 0.
  const int step = max > 11 ? static_cast<int>(roundedValue(max / 12.0)) : 1;
  std::vector<int> rows;
  for (int value = max; value >= 0; value -= step) rows.push_back(value);
  return rows;
}

int graphPageCount(std::size_t doors) { return static_cast<int>(doors / kDoorsPerGraphPage) + 1; }

GraphPage drawGraphPage(const std::vector<GraphDoor>& doors, int firstPosition, const std::vector<int>& rows,
                        const std::string& date) {
  PageText text;
  const std::string title = std::string(26, ' ') + "Door Usage Graph - " + date;
  // 26 blanks, 30 characters of title and date, and 24 blanks fill 80 columns with the title's
  // background.
  text.colourOnly(colour("0;37;40m") + colour("2J") + colour("1;37;44m") + title + std::string(24, ' ') + kLineEnd +
                  colour("0;37;40m") + kLineEnd);
  text.plainOnly(title + kLineEnd + kLineEnd);

  for (int value : rows) {
    std::string bars;
    // Each door takes three columns, the same width as its number under the axis.
    for (const GraphDoor& door : doors) bars += door.count >= value ? "\xDB\xDB " : "   ";
    const std::string number = padLeft(std::to_string(value), 4);
    text.plainOnly("  " + number + "\xB3 " + bars + kLineEnd);
    text.colourOnly("  " + colour("1;33;40m") + number + colour("1;37;40m") + "\xB3 " + colour("0;37;40m") + bars +
                    kLineEnd);
  }

  // Three dashes per door; without doors the length comes to 0 and only the corner is left.
  const std::string axis =
      "\xC0" + std::string(static_cast<std::size_t>((static_cast<int>(doors.size()) - 1) * 3 + 3), '\xC4');
  text.plainOnly(std::string(6, ' ') + axis + kLineEnd);
  text.colourOnly(std::string(6, ' ') + colour("1;37;40m") + axis + kLineEnd);

  text.both(std::string(8, ' '));
  for (std::size_t i = 0; i < doors.size(); ++i) {
    text.colourOnly(colour("1;33;40m"));
    text.both(padRight(std::to_string(firstPosition + static_cast<int>(i)), 3));
  }
  text.both(kLineEnd);

  for (std::size_t i = 0; i < doors.size(); ++i) {
    text.colourOnly(colour("1;32;40m"));
    text.both(padRight(std::to_string(firstPosition + static_cast<int>(i)), 3));
    text.colourOnly(colour("0;36;40m"));
    // Padding first and cutting afterwards gives 11 characters for short and long names alike, so
    // the legend columns line up.
    text.both(padRight(doors[i].name, 12).substr(0, 11) + " ");
    // Breaks after every fifth door and after the last one, with a single break when these are the
    // same door.
    if (i % 5 == 4 || i + 1 == doors.size()) text.both(kLineEnd);
  }

  const std::string footer = std::string(28, ' ') + "Created by KTool " + kVersionText;
  text.plainOnly(footer + kLineEnd + kLineEnd);
  text.colourOnly(colour("1;37;45m") + footer + std::string(29, ' ') + colour("0;37;40m") + kLineEnd + kLineEnd);
  return text.page;
}

}  // namespace kt
