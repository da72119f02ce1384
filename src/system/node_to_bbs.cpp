// NODE2BBS: builds the BBS list from the plain nodes of one net, or of every
// net, of a zone of the current nodelist.
#include <string>

#include "common/command_refusal.h"
#include "common/help.h"
#include "common/format.h"
#include "common/line_reader.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "reports/batched_lines.h"
#include "system/current_nodelist.h"
#include "system/new_bbs_list.h"
#include "system/node_selection.h"
#include "system/system_commands.h"

namespace kt {

namespace {

// Copies the fields out of the node, whose views stay valid only until its next parse.
BbsListEntry listEntry(const NodelistEntry& node, const std::string& address) {
  BbsListEntry entry;
  entry.systemName.assign(node.systemName());
  entry.sysopName.assign(node.sysopName());
  entry.phone.assign(node.phone());
  // A rate too large for the field is kept at its largest value: 115200 is stored as 65535.
  entry.speed = bbsListSpeed(numericValue(node.baud()));
  // Flags are compared whole, so a node with ICM but no CM is not marked as open all day.
  entry.open24Hours = node.hasFlag("CM");
  entry.address = address;
  return entry;
}

}  // namespace

void node2BbsCommand(const std::string& arguments) {
  writeHeading("Creating BBS Directory");
  const std::size_t colon = arguments.find(':');
  const std::string zone = trimBlanks(arguments.substr(0, colon));
  // Without a colon the whole argument went into `zone`; the empty net then sends it to the help.
  const std::string net = colon == std::string::npos ? "" : trimBlanks(arguments.substr(colon + 1));
  if (colon == std::string::npos || zone.empty() || net.empty() || contains(arguments, "?")) {
    showHelp("node2bbs");
    return;
  }
  const std::optional<std::string> nodelist = findCurrentNodelist(2, 2);
  if (!nodelist) return;
  writeLine("Including Zone " + zone + (net == "0" ? ", All nets." : ", Net " + net) + crlf(2));

  // The old list stays in place until commit(), so a return or an exception before that leaves it
  // as it was.
  NewBbsList list;
  NodeSelection selection(zone, net);
  LineReader reader(*nodelist);
  BatchedLines names;
  NodelistEntry node;
  std::string_view line;
  // finished() is tested first, so no further line is read once the wanted part has ended.
  while (!selection.finished() && reader.next(line)) {
    const std::optional<std::string> address = selection.take(line, node);
    if (!address) continue;
    // `node` still holds the line that take() just parsed, so its fields must be used before the
    // next take().
    names.text().append(node.systemName()).append("\r\n");
    names.lineDone();
    list.add(listEntry(node, *address));
  }
  names.flush();
  if (!selection.zoneFound()) {
    writeLine("Zone " + zone + " not found." + crlf(2));
    noteRefusal();
    return;
  }
  // With all nets, a zone that has none is no refusal: an empty list is committed.
  if (!selection.netFound() && net != "0") {
    writeLine("Net " + net + " not found." + crlf(2));
    noteRefusal();
    return;
  }
  list.commit();
  writeLine(crlf(1) + "Total systems included:" + defaultNumberText(list.count()) + crlf(1));
}

}  // namespace kt
