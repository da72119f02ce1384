// LIMITS: the limits of every security level, then the level descriptions.
#include "bbsfiles/system_table_files.h"
#include "bbsfiles/system_table_search.h"
#include "common/command_refusal.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "reports/report_cells.h"
#include "reports/report_commands.h"

namespace kt {

namespace {

// Builds one row: the level in 5 places between blanks fills the 7 columns of "SecLvl ", then each
// figure takes 5 places and a blank, except the last, which ends the line.
std::string limitsRow(const LimitsRecord& level) {
  std::string row = " " + numberCell(level.security(), "####0", 5) + " ";
  for (int i = 0; i < LimitsRecord::kSpeedCount; ++i) row += numberCell(level.speedValue(i), "####0", 5) + " ";
  // The casts give the list a single element type, which the loop needs to deduce it.
  for (std::int64_t value : {std::int64_t{level.time()}, std::int64_t{level.calls()}, std::int64_t{level.ratioKB()}})
    row += numberCell(value, "####0", 5) + " ";
  return row + numberCell(level.ratioFiles(), "####0", 5) + crlf(1);
}

}  // namespace

void limitsCommand(const std::string&) {
  writeHeading("Limits Report");
  const std::optional<std::string> limitsFile = findInToolOrBbsDir(kLimitsFile);
  if (!limitsFile) {
    writeLine("Can't find LIMITS.BBS" + crlf(2));
    noteRefusal();
    return;
  }
  const std::vector<LimitsRecord> levels = readWholeRecords<LimitsRecord>(*limitsFile);
  // The heading names seven speeds, 300 to 38400, so it has to agree with
  // LimitsRecord::kSpeedCount, which sets the number of speed cells in limitsRow.
  std::string text = crlf(1) + "SecLvl   300  1200  2400  4800  9600 19200 38400  Time Calls Rat K Rat F" + crlf(1) +
                     ruleText("------ ----- ----- ----- ----- ----- ----- ----- ----- ----- ----- -----") + crlf(1);
  for (const LimitsRecord& level : levels) text += limitsRow(level);
  text += crlf(1) + "Descriptions:" + crlf(1);
  // A second pass over the same records keeps the descriptions in the order of the rows above.
  for (const LimitsRecord& level : levels)
    text += " " + numberCell(level.security(), "####0", 5) + " " + level.description() + crlf(1);
  writeLine(text + crlf(1));
}

}  // namespace kt
