#pragma once
// The demo BBS: a small, realistic Kestrel BBS on drive C, with a CD-ROM
// drive D, both mapped through KBBS_DRIVES to host directories. Each part of the system adds its files and
// its lines of the nightly maintenance script.
#include <string>
#include <vector>

namespace kt::demo {

struct DemoBbs {
  std::string hostRoot;    // host directory mapped as drive C (no trailing "/")
  std::string hostBbsDir;  // hostRoot + "/BBS/"
  std::string hostMsgBaseDir;
  std::string hostTextDir;
  std::string hostCommonDir;
  std::string hostTempDir;
  // The program directory (KTOOL_HOME, drive C:\KTOOL): help files and the
  // files that commands look for beside the program.
  std::string hostProgramDir;
  // The host directory mapped as drive D (a shareware CD-ROM).
  std::string hostDriveD;
  std::string dosBbsDir = "C:\\BBS\\";
  std::string sysopName = "Harold Finch";
  std::string systemName = "The Kestrel's Nest";
  // Lines of the nightly script, in the order they run.
  std::vector<std::string> nightlyScript;
};

void addDemoConfiguration(DemoBbs& bbs);
void addDemoUsers(DemoBbs& bbs);
void addDemoUserExtras(DemoBbs& bbs);
void addDemoMessages(DemoBbs& bbs);
void addDemoFileAreas(DemoBbs& bbs);
void addDemoDoors(DemoBbs& bbs);
void addDemoSystemFiles(DemoBbs& bbs);
void addDemoReports(DemoBbs& bbs);
void addDemoYell(DemoBbs& bbs);
// Runs in the BBS directory: NODE2BBS writes the BBS list there.
void addDemoNodelist(DemoBbs& bbs);
void addDemoFrontEnd(DemoBbs& bbs);

}  // namespace kt::demo
