// LISTS writes both lists whole under hidden names beside their real ones and
// puts them in place only when complete: callers download these files, and a
// run that fails half way (a full disk) leaves the old lists as they were.
#include "lists/lists_command.h"

#include <algorithm>
#include <vector>

#include "bbsfiles/config_files.h"
#include "common/day_number.h"
#include "common/file_helpers.h"
#include "common/family_lock.h"
#include "common/file_rewrite.h"
#include "common/format.h"
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/words.h"
#include "fileareas/area_selection.h"
#include "fileareas/area_table.h"
#include "lists/area_listing.h"
#include "lists/list_frames.h"
#include "lists/list_summaries.h"
#include "reports/report_cells.h"

namespace kt {

namespace {

const std::string kScreenHead = "Area" + std::string(23, ' ') + "Security" + std::string(7, ' ') + "Files" +
                                std::string(7, ' ') + "  New" + std::string(6, ' ') + "      Size" + crlf(1) +
                                ruleOf(4) + std::string(23, ' ') + ruleOf(8) + std::string(7, ' ') + ruleOf(5) +
                                std::string(7, ' ') + ruleOf(5) + std::string(6, ' ') + ruleOf(10) + crlf(1);
const std::string kScreenRule = ruleOf(5) + std::string(37, ' ') + ruleOf(5) + std::string(7, ' ') + ruleOf(5) +
                                std::string(6, ' ') + ruleOf(10);

// The language file's text for a listed file that is not on disk, in 17 characters.
std::string missingFileText() {
  using namespace language_file;
  return textCell(readPStringField(systemConfig().languageFile, kMissingFileText, kMissingFileTextWidth), 17);
}

// A name DOS refuses to create a file under ("?" has sent the sysop to the help already).
void checkOutputName(const std::string& name) {
  if (name.find_first_of("*<>|\"") != std::string::npos)
    throw DosError(dos_error::kBadFileName, "list name " + name);
}

// True when both names reach one file: the lists would overwrite each other.
bool nameOneFile(const std::string& a, const std::string& b) {
  if (equalsIgnoreCase(a, b)) return true;
  try {
    return equalsIgnoreCase(env().hostPath(a), env().hostPath(b)) || env().sameFile(a, b);
  } catch (const DosError&) {
    return false;
  }
}

void writeBanner(FileRewrite& master, FileRewrite& fresh) {
  const std::string banner = env().programDir() + "banner.txt";
  if (!fileExists(banner)) return;
  std::string text;
  for (const std::string& line : readTextLines(banner)) text += line + crlf(1);
  master.write(text);
  fresh.write(text);
}

std::string areaScreenFigures(const FileArea& area, const ListFigures& f) {
  return numberCell(area.security, "#####0", 9) + std::string(5, ' ') + numberCell(f.files, "###,###0", 7) +
         std::string(5, ' ') + numberCell(f.fresh, "###,###0", 7) + "  " + numberCell(f.bytes, "###,###,###0", 14) +
         crlf(1);
}

std::string screenTotals(const ListFigures& total) {
  return crlf(1) + kScreenRule + crlf(1) + "Total" + std::string(37, ' ') + numberCell(total.files, "#####0", 5) +
         std::string(7, ' ') + numberCell(total.fresh, "#####0", 5) + "  " +
         numberCell(total.bytes, "##,###,###,###0", 14) + crlf(1) + kScreenRule + crlf(2) +
         "Total New Bytes: " + formatNumber(total.freshBytes, "##,###,###,###0") + crlf(1) + crlf(1);
}

}  // namespace

void listsCommand(const std::string& arguments) {
  writeHeading("Creating Master Files Lists");
  const WordList words = splitWords(arguments);
  for (int i = 1; i <= 4; ++i) {
    if (words[i].empty() || contains(words[i], "?")) {
      showHelp("lists");
      return;
    }
  }
  const std::string& masterName = words[1];
  const std::string& freshName = words[2];
  checkOutputName(masterName);
  checkOutputName(freshName);
  if (nameOneFile(masterName, freshName)) {
    writeLine("The master list and the new files list must be two different files." + crlf(1));
    return;
  }
  const double level = roundedValue(numericValue(words[3]));
  const auto days = static_cast<std::int64_t>(roundedValue(numericValue(words[4])));
  const ListingRules rules{todayDayNumber() - days, missingFileText()};
  const AreaTable table = loadAreaTable();
  writeLine("Security: " + words[3] + " or less." + crlf(1));
  writeLine("New Files: " + words[4] + " days or less." + crlf(2));
  writeLine(kScreenHead);

  // Two runs at once take turns over each list's directory.
  const FamilyLock masterLock = lockList(masterName);
  const FamilyLock freshLock = lockList(freshName);
  FileRewrite master(masterName, RewriteStamp::kTimeOfWriting);
  FileRewrite fresh(freshName, RewriteStamp::kTimeOfWriting);
  writeBanner(master, fresh);
  const std::string created = "  Created: " + formatDate(env().now(), "dd-mmm-yyyy") + crlf(1);
  master.write(crlf(1) + created);
  fresh.write(crlf(1) + newFilesTitleBox(words[4]) + crlf(1) + created);

  std::vector<ListedArea> listed;
  ListFigures total;
  for (const FileArea& area : table) {
    if (fileInfo(area.listPath).size < 0) {
      writeLine(area.listPath + " not found." + crlf(1));
      if (area.security <= level) listed.push_back({&area, {}});
      continue;
    }
    if (area.security > level) continue;
    const std::string displayName = area.name.substr(0, 35);
    const std::string screenName = displayName.substr(0, 25);
    writeLine(screenName);
    writeLine(std::string(26 - screenName.size(), ' '));

    const AreaListing listing = listArea(area, rules);
    const ListFigures& f = listing.figures;
    total.add(f);
    listed.push_back({&area, f});
    master.write(areaBox(area.number, displayName, area.security, f.bytes, f.files));
    master.write(listing.master);
    master.write(crlf(1));
    if (f.fresh > 0) {
      fresh.write(areaBox(area.number, displayName, area.security, f.freshBytes, f.fresh));
      fresh.write(listing.fresh);
      fresh.write(crlf(1));
    }
    writeLine(areaScreenFigures(area, f));
  }
  master.write(masterSummary(listed, total));
  fresh.write(newFilesSummary(listed, total));
  // Both lists start on their way to the disk before either is waited for.
  master.finishWriting();
  fresh.finishWriting();
  master.commit();
  fresh.commit();
  writeLine(screenTotals(total));
}

}  // namespace kt
