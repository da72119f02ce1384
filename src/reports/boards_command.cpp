// BOARDS: one line per message area in use with its message counts, reads,
// users who have read into it and its size.
#include "bbsfiles/message_files.h"
#include "bbsfiles/system_table_files.h"
#include "bbsfiles/system_table_search.h"
#include "bbsfiles/user_files.h"
#include "common/command_refusal.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/text.h"
#include "reports/board_counts.h"
#include "reports/report_cells.h"
#include "reports/report_commands.h"

namespace kt {

namespace {

// The cells follow the column order of the heading in boardsCommand, so a column changed in one
// must change in the other.
std::string boardRow(int area, const std::string& name, const BoardCounts& counts) {
  std::string row = padLeft(std::to_string(area), 3) + " " + textCell(name, 23);
  for (std::int64_t count : {counts.total, counts.local, counts.reads, counts.users})
    row += numberCell(count, "##,##0", 6) + " ";
  // An area in use may hold no messages, so the zero check avoids a division by zero. The division
  // drops the fraction: 1,024 bytes in 3 messages average 341.
  const std::int64_t average = counts.total == 0 ? 0 : counts.bytes / counts.total;
  return row + numberCell(counts.bytes, "##,###,##0", 10) + " " + numberCell(average, "##,###,##0", 10) + crlf(1);
}

}  // namespace

void boardsCommand(const std::string& arguments) {
  writeHeading("Message Areas Report");
  if (contains(arguments, "?")) {
    showHelp("boards");
    return;
  }
  const std::optional<std::string> boardsFile = findInToolOrBbsDir(kBoardsFile);
  if (!boardsFile) {
    writeLine("Can't find BOARDS.BBS" + crlf(2));
    noteRefusal();
    return;
  }
  // Bounded by kBoardCount because each area's position also indexes the counts table, which has
  // just that many entries.
  const std::vector<BoardRecord> areas = readWholeRecords<BoardRecord>(*boardsFile, kBoardCount);
  BoardTable counts{};
  // The headers must be counted first: countReaders compares last-read entries with the
  // firstHeader values set here.
  countHeaders(messageBaseFile(kMessageHeaderFile), counts);
  countReaders(messageBaseFile(kLastReadFile), counts);

  writeLine("Message Area                Total  Local   Rcvd  Users       Size   Avg Size" + crlf(1));
  writeLine(ruleText("------------                -----  -----   ----  -----       ----   --------") + crlf(1));
  std::string rows;
  // A record's position gives its area number, so unused areas are skipped without renumbering:
  // with areas 1 and 3 in use, the rows show 1 and 3.
  for (std::size_t i = 0; i < areas.size(); ++i)
    if (areas[i].inUse()) rows += boardRow(static_cast<int>(i) + 1, areas[i].areaName(), counts[i]);
  writeLine(rows + crlf(1));
}

}  // namespace kt
