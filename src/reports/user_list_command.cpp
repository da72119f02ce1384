// USERLIST: every user record, as a table of the columns asked for (in the
// table's fixed order) or as a labelled form, one block per user.
#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "common/format.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "reports/batched_lines.h"
#include "reports/report_cells.h"
#include "reports/report_commands.h"
#include "reports/user_base_walk.h"

namespace kt {

namespace {

using Text = std::string_view (*)(const UserRecord&, const ExtraUserRecord&);
using Number = std::int64_t (*)(const UserRecord&, const ExtraUserRecord&);
struct Ratio {};
struct Comment {};

// The type held in value decides how a cell is written. Text and Number hold a function that reads
// the two records, while Ratio and Comment are empty tags whose text the append functions build
// themselves. A new kind needs a branch in both appendTableRow and appendFormBlock, because their
// last else takes whatever is left as the comment.
struct Column {
  std::string_view option;
  std::string_view title;  // of the table; its length is the column's width
  std::string_view label;  // of the form
  std::variant<Text, Number, Ratio, Comment> value;
  // A number's mask is one character shorter than its title, which leaves room for the space after
  // the cell: "  Minutes " has 10 characters, "#,###,###" has 9.
  NumberMask mask = "##,###";
  // Needed on a column that reads the second record: userListCommand has the walk skip the
  // extended records when no chosen column sets it.
  bool extended = false;  // the value comes from the extended record
};

// Kilobytes downloaded per kilobyte uploaded; nothing when either is zero.
std::optional<std::string> ratioText(const UserRecord& user) {
  // Zero uploads would be a division by zero. The cast below keeps the fraction, so 5,000 KB down
  // and 2,000 KB up give 2.5 and not 2.
  if (user.uploadKB() == 0 || user.downloadKB() == 0) return std::nullopt;
  return formatNumber(static_cast<double>(user.downloadKB()) / user.uploadKB(), "###0.#0");
}

using U = const UserRecord&;
using E = const ExtraUserRecord&;

// In the order of the table and of the form.
const Column kColumns[] = {
    {"CITY", "City                      ", "City:         ", Text{[](U u, E) { return u.cityChars(); }}},
    {"SECURITY", "   Sec ", "Security:     ", Number{[](U u, E) -> std::int64_t { return u.security(); }}},
    {"ALIAS", "Alias                               ", "Alias:        ", Text{[](U, E e) { return e.aliasChars(); }}, "", true},
    {"DOB", "D.O.B.   ", "Date Of Birth:", Text{[](U, E e) { return e.birthDateChars(); }}, "", true},
    {"AGE", "Age ", "Age:          ", Number{[](U u, E) -> std::int64_t { return u.age(); }}, "###"},
    {"HOMEPHONE", "Home Phone   ", "Home Phone:   ", Text{[](U u, E) { return u.homePhoneChars(); }}},
    {"DATAPHONE", "Data Phone   ", "Data Phone:   ", Text{[](U u, E) { return u.dataPhoneChars(); }}},
    {"FIRSTCALL", "1st Call ", "First Call:   ", Text{[](U, E e) { return e.firstCallDateChars(); }}, "", true},
    {"UPS", "   Ups ", "Uploads:      ", Number{[](U u, E) -> std::int64_t { return u.uploads(); }}},
    {"UPK", "  Up K ", "Uploads KB:   ", Number{[](U u, E) -> std::int64_t { return u.uploadKB(); }}},
    {"DOWNS", " Downs ", "Downloads:    ", Number{[](U u, E) -> std::int64_t { return u.downloads(); }}},
    {"DOWNK", "Down K ", "Downloads KB: ", Number{[](U u, E) -> std::int64_t { return u.downloadKB(); }}},
    {"RATIOK", " Rat K ", "Ratio KB:     ", Ratio{}},
    {"MSGS", "  Msgs ", "Messages:     ", Number{[](U u, E) -> std::int64_t { return u.messagesPosted(); }}},
    {"CALLS", " Calls ", "Calls:        ", Number{[](U u, E) -> std::int64_t { return u.timesCalled(); }}},
    {"MINUTES", "  Minutes ", "Minutes:      ", Number{[](U, E e) -> std::int64_t { return e.minutesOnline(); }},
     "#,###,###", true},
    {"COMMENT", "", "Comments:     ", Comment{}, "", true},
};

constexpr std::string_view kNameTitle = "Name                                ";

// Goes through kColumns and not through the arguments, so their order and repeated words change
// nothing. The result is empty when no column is named, and its pointers stay valid because
// kColumns is constant and static.
std::vector<const Column*> chosenColumns(const std::string& arguments) {
  std::vector<const Column*> chosen;
  for (const Column& column : kColumns)
    if (contains(arguments, column.option)) chosen.push_back(&column);
  return chosen;
}

// Appends the user's row, built in place (a large base has many).
void appendTableRow(std::string& row, const std::vector<const Column*>& columns, std::vector<NumberColumn>& numbers,
                    U user, E extra) {
  // Padded to the length of the title, 36, so that the first column starts under its own title.
  appendPadded(row, user.nameChars(), kNameTitle.size());
  // The comment has no cell in the row; it is remembered here and written after the loop, on a
  // line of its own.
  bool withComment = false;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column* column = columns[i];
    const std::size_t width = column->title.size();
    if (auto text = std::get_if<Text>(&column->value)) {
      appendPadded(row, (*text)(user, extra), width);
    } else if (auto number = std::get_if<Number>(&column->value)) {
      // The index i is shared: numbers has one entry per chosen column, in the same order.
      numbers[i].append(row, (*number)(user, extra));
      row += ' ';
    } else if (std::holds_alternative<Ratio>(column->value)) {
      const std::optional<std::string> ratio = ratioText(user);
      // Without a ratio the cell is still filled with blanks, so the row keeps its width. The
      // title has 7 characters: 6 for the ratio and one for the space below.
      appendRightAligned(row, ratio ? *ratio : "", width - 1);
      row += ' ';
    } else {
      withComment = true;
    }
  }
  // Indented by five spaces and cut at 70 characters. The line is written for an empty comment
  // too.
  if (withComment) row.append("\r\n     ").append(extra.commentChars().substr(0, 70));
  row += "\r\n";
}

// Appends the user's block of the form, built in place.
void appendFormBlock(std::string& block, const std::vector<const Column*>& columns, U user, E extra) {
  // The labels are 14 characters long, this one included, so the values line up.
  block.append("Name:         ").append(user.nameChars()).append("\r\n");
  for (const Column* column : columns) {
    if (auto text = std::get_if<Text>(&column->value)) {
      block.append(column->label).append((*text)(user, extra)).append("\r\n");
    } else if (auto number = std::get_if<Number>(&column->value)) {
      block.append(column->label);
      appendFormattedNumber(block, (*number)(user, extra), column->mask);
      block.append("\r\n");
    } else if (std::holds_alternative<Ratio>(column->value)) {
      // Without a ratio the whole line is left out, label included, unlike the blank cell of the
      // table.
      if (const std::optional<std::string> ratio = ratioText(user)) block.append(column->label).append(*ratio).append("\r\n");
    } else {
      // The form gives the comment in full, on the line below its label.
      block.append(column->label).append("\r\n").append(extra.commentChars()).append("\r\n");
    }
  }
  block.append("\r\n");
}

}  // namespace

void userListCommand(const std::string& arguments) {
  writeHeading("User List");
  // Tested before the columns, so "CITY HELP" shows the help and no list.
  if (contains(arguments, "?") || contains(arguments, "HELP")) {
    showHelp("userlist");
    return;
  }
  const std::vector<const Column*> columns = chosenColumns(arguments);
  const bool form = contains(arguments, "FORM");
  // Width of the closing rules in the form; the table replaces it with the width of its titles,
  // for example 36 + 26 = 62 with CITY alone.
  std::size_t ruleWidth = 30;
  BatchedLines lines;
  if (!form) {
    std::string titles(kNameTitle);
    for (const Column* column : columns) titles += column->title;
    ruleWidth = titles.size();
    lines.add(titles + crlf(1) + ruleOf(ruleWidth) + crlf(1));
  }
  // One chosen column from the extended record is enough to have those records read for the whole
  // walk.
  const bool extended = std::any_of(columns.begin(), columns.end(), [](const Column* c) { return c->extended; });
  // Text columns get an entry as well, so that positions match those in columns.
  std::vector<NumberColumn> numbers;  // of each column; used by the number columns
  for (const Column* column : columns) numbers.emplace_back(column->mask, column->title.size() - 1);
  // The walk calls this once per user and returns how many there were, which the closing block
  // needs.
  const std::int64_t count = walkUserBase(extended ? ExtraRecords::kRead : ExtraRecords::kSkip, [&](U user, E extra) {
    if (form) {
      appendFormBlock(lines.text(), columns, user, extra);
    } else {
      appendTableRow(lines.text(), columns, numbers, user, extra);
    }
    // Called once per user, after the complete row or block, however many lines of text that was.
    lines.lineDone();
  });
  // The count is known only after the walk, so this block comes last and the flush follows it.
  lines.add(countBlock("Number Users:", count, ruleWidth));
  lines.flush();
}

}  // namespace kt
