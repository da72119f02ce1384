/*
 * Builds the two closing tables as CR LF text: a framed title, column heads, the area rows, a
 * totals row between two rules, and the closing box. Both tables share the cells that begin a row.
 * Counted blanks alone keep heads, rules, rows and totals in line, so a width changed in one of
 * them must be changed in the others too. The totals come from the caller and are not summed here.
 */
#include "lists/list_summaries.h"

#include "lists/field_number.h"
#include "lists/list_frames.h"
#include "reports/report_cells.h"

namespace kt {

namespace {

const std::string kRule5 = ruleOf(5);
const std::string kRule13 = ruleOf(13);

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// The area's number, name and access level, as both tables begin their rows.
std::string areaCells(const FileArea& area) {
  return fieldNumber(area.number, "###") + " " + textCell(area.name, 25) + " " + fieldNumber(area.security, "#####") +
         " ";
}

}  // namespace

std::string masterSummary(const std::vector<ListedArea>& areas, const ListFigures& total) {
  std::string text = "\r\n" + summaryTitleBox() + "\r\n";
  text += blanks(7) + "Area" + blanks(22) + "Security" + blanks(3) + "Files" + blanks(3) + "  New           Size\r\n";
  text += blanks(7) + ruleOf(25) + " " + ruleOf(8) + blanks(3) + kRule5 + blanks(3) + kRule5 + "  " + kRule13 + "\r\n";
  for (const ListedArea& listed : areas) {
    const ListFigures& f = listed.figures;
    // The shared cells take 3 + 1 + 25 + 1 + 5 + 1 = 36 columns. With 6 blanks before them the
    // 7-wide file count ends at column 49, as does the rule of 44 blanks and 5 dashes.
    text += blanks(6) + areaCells(*listed.area) + fieldNumber(f.files, "###,###") + " " +
            fieldNumber(f.fresh, "###,###") + "  " + fieldNumber(f.bytes, "#,###,###,###") + "\r\n";
  }
  const std::string rule = blanks(44) + kRule5 + blanks(3) + kRule5 + "  " + kRule13 + "\r\n";
  text += rule;
  text += blanks(7) + "Total" + blanks(30) + fieldNumber(total.files, "###,###") + " " +
          fieldNumber(total.fresh, "###,###") + "  " + fieldNumber(total.bytes, "#,###,###,###") + "\r\n";
  text += rule + "\r\n" + closingBox();
  return text;
}

std::string newFilesSummary(const std::vector<ListedArea>& areas, const ListFigures& total) {
  std::string text = "\r\n" + summaryTitleBox() + "\r\n";
  text += blanks(10) + "Area" + blanks(22) + "Security     New           Size\r\n";
  text += blanks(10) + ruleOf(25) + " " + ruleOf(8) + blanks(3) + kRule5 + "  " + kRule13 + "\r\n";
  for (const ListedArea& listed : areas) {
    const ListFigures& f = listed.figures;
    // The count decides and not the bytes, so an area whose new files are all empty still gets a
    // row.
    if (f.fresh == 0) continue;
    text += blanks(9) + areaCells(*listed.area) + fieldNumber(f.fresh, "###,###") + "  " +
            fieldNumber(f.freshBytes, "#,###,###,###") + "\r\n";
  }
  const std::string rule = blanks(47) + kRule5 + "  " + kRule13 + "\r\n";
  text += rule;
  text += blanks(10) + "Total" + blanks(30) + fieldNumber(total.fresh, "###,###") + "  " +
          fieldNumber(total.freshBytes, "#,###,###,###") + "\r\n";
  text += rule + "\r\n" + closingBox();
  return text;
}

}  // namespace kt
