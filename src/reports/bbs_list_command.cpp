// BBSLIST: the entries of a BBS list file, each as a block of labelled lines.
#include "bbsfiles/system_table_files.h"
#include "bbsfiles/system_table_search.h"
#include "common/command_refusal.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/text.h"
#include "reports/batched_lines.h"
#include "reports/report_commands.h"

namespace kt {

namespace {

// The argument names the list; "BBSLIST" when empty, ".BBS" added to a name
// without an extension.
std::string listName(const std::string& arguments) {
  std::string name = trimBlanks(arguments);
  if (name.empty()) name = "BBSLIST";
  if (!contains(name, ".")) name += ".BBS";
  return name;
}

std::string entryBlock(const BbsListRecord& entry, const std::array<std::string, 8>& label) {
  return label[0] + entry.systemName() + crlf(1) + label[6] + entry.sysopName() + crlf(1) + label[1] + entry.phone() +
         crlf(1) + label[2] + std::to_string(entry.speed()) + crlf(1) + label[3] + entry.hours() + crlf(1) + label[5] +
         entry.address() + crlf(1) + label[4] + entry.shortText() + crlf(1) + label[7] + entry.description() + crlf(2);
}

}  // namespace

void bbsListCommand(const std::string& arguments) {
  writeHeading("BBS List");
  if (contains(arguments, "?")) {
    showHelp("bbslist");
    return;
  }
  const std::string name = listName(arguments);
  const std::optional<std::string> file = findBbsList(name);
  if (!file) {
    writeLine("Can't find " + name + crlf(2));
    noteRefusal();
    return;
  }
  const std::array<std::string, 8> labels = readBbsListLabels();
  // A list of a whole zone holds tens of thousands of systems: their blocks go out in large pieces.
  BatchedLines blocks;
  for (const BbsListRecord& entry : readWholeRecords<BbsListRecord>(*file)) blocks.add(entryBlock(entry, labels));
  blocks.add(crlf(1));
  blocks.flush();
}

}  // namespace kt
