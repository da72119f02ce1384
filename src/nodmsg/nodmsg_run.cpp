/*
 * Carries out one run of nodmsg, from the banner to the blocks appended to the other nodes' files.
 * The door information gives the caller's name and node, the name picks a message from NODMSG.CFG,
 * and only when there is one are the BBS directories and the list of nodes looked up. Failures
 * deep in the helpers leave by exception: endWith prints its message and throws ProgramExit, file
 * errors arrive as DosError, and runNodmsg turns both into the exit status.
 */
#include "nodmsg/nodmsg_run.h"

#include <string>
#include <vector>

#include "bbsfiles/config_files.h"
#include "bbsfiles/node_files.h"
#include "common/bbs_directories.h"
#include "common/block_append.h"
#include "common/format.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/program_exit.h"
#include "common/record_file.h"
#include "common/text_file.h"
#include "nodmsg/node_message.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr std::size_t kDoorInfoLines = 12;

[[noreturn]] void endWith(const std::string& message) {
  writeLine(message + crlf(1));
  throw ProgramExit{1};
}

void writeBanner() {
  const std::string title = std::string("Kestrel BBS Multi-Line Message Utility ") + kNodmsgVersionText;
  writeLine(crlf(1) + title + crlf(1) + std::string(title.size(), '\xC4') + crlf(1) + crlf(1));
}

// The first twelve lines of the first DORINFO?.DEF of the current directory.
std::vector<std::string> readDoorInfo() {
  const std::vector<DirEntry> found = env().findFiles("DORINFO?.DEF", attr::kNormal);
  if (found.empty()) endWith("Can't find DORINFO?.DEF");
  std::vector<std::string> lines = readTextLines(found.front().name);
  // From here on the callers may index the lines without a check: the node is read from [5] and
  // the name from [6] and [7]. A shorter file ends the run through the DosError branch of
  // runNodmsg.
  if (lines.size() < kDoorInfoLines) throw DosError(dos_error::kInputPastEnd, found.front().name + " is too short");
  lines.resize(kDoorInfoLines);
  return lines;
}

// The common directory from KCONFIG.BBS, after the same checks as ktool's
// start-up makes of the directories and configuration files.
std::string findCommonDir() {
  // The first callback ends the run with the message it is given; the second ignores its text.
  const BbsDirectories dirs = findBbsDirectories(
      [](const std::string& message, const std::string&) { endWith(message); }, [](const std::string&) {});
  if (!fileExists(dirs.toolDir + config_bbs::kFileName)) endWith(dirs.toolDir + "CONFIG.BBS not found.");
  const std::string kconfig = dirs.toolDir + kconfig_bbs::kFileName;
  if (!fileExists(kconfig)) endWith(dirs.toolDir + "KCONFIG.BBS not found.");
  const std::string common =
      readPStringField(kconfig, kconfig_bbs::kCommonPath, kconfig_bbs::kCommonPathWidth);
  const std::string commonDir = withTrailingSeparator(common);
  // An empty field names no directory (not the root of a drive).
  if (common.empty() || !env().directoryExists(commonDir)) endWith("Can't find " + commonDir);
  return commonDir;
}

void sendToNodes(const std::vector<std::string>& doorInfo, const std::string& message) {
  const std::string commonDir = findCommonDir();
  const std::string nodesFile = commonDir + kNodesOnlineFile;
  if (!fileExists(nodesFile)) endWith("Can't find " + commonDir + "KUSERON.BBS");
  const std::vector<NodeRecord> nodes = readAllRecords<NodeRecord>(nodesFile);
  const std::string& nodeText = doorInfo[5];
  const double own = roundedValue(numericValue(nodeText));
  // Records are numbered from 1, so node 3 of 5 is nodes[2]. A number outside the list, such as 0
  // or 6 of 5, must not be used as an index: the sender's name is then left empty and no node is
  // skipped as the caller's own.
  const bool ownListed = own >= 1 && own <= static_cast<double>(nodes.size());
  const std::string sender = ownListed ? nodes[static_cast<std::size_t>(own) - 1].userName() : "";
  const std::string block = nodeMessageBlock(sender, nodeText, message);
  for (std::size_t n = 1; n <= nodes.size(); ++n) {
    if (ownListed && n == static_cast<std::size_t>(own)) continue;
    const std::string number = std::to_string(n);
    if (!nodes[n - 1].receivesMessages()) {
      writeLine("Node " + number + " not in use." + crlf(1));
      continue;
    }
    writeLine("Writing " + commonDir + "NODMSG" + number + crlf(1));
    // The whole block in one append: two callers logging on at once never
    // mix their lines in a node's file.
    appendBlock(commonDir + "nodmsg" + number, block);
  }
}

int run() {
  writeBanner();
  const std::vector<std::string> doorInfo = readDoorInfo();
  const std::string configFile = env().programDir() + "NODMSG.CFG";
  if (!fileExists(configFile)) endWith("Can't find " + configFile);
  const std::string message = chooseNodeMessage(readTextLines(configFile), doorInfo[6] + " " + doorInfo[7]);
  // No message for this caller is a normal end. It comes before sendToNodes, so a missing common
  // directory or node list does not matter then.
  if (message.empty()) return 0;
  sendToNodes(doorInfo, message);
  return 0;
}

}  // namespace

int runNodmsg() {
  try {
    return run();
  } catch (const ProgramExit& exit) {
    // endWith has already told the user why, so only the status is left to pass on.
    return exit.status;
  } catch (const DosError& error) {
    // No blank is needed after "Error": defaultNumberText puts one in front of a positive number.
    writeLine("Error" + defaultNumberText(error.code()) + " occurred." + crlf(1));
    return 1;
  }
}

}  // namespace kt
