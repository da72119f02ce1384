/*
 * Writes the demo board's configuration, language and welcome files into host directories and
 * begins its nightly script. Paths stored inside the files are DOS paths on drive C, while the
 * files themselves go through host paths, so a directory renamed on one side must be renamed on
 * the other. The script lines are appended, so they head the script only if this runs before the
 * other parts.
 */
#include "demo_bbs.h"
#include "support/config_builders.h"
#include "support/host_files.h"

namespace kt::demo {

using namespace kt::fixture;

void addDemoConfiguration(DemoBbs& bbs) {
  for (const char* dir : {"TEXT", "MSGBASE", "COMMON", "TEMP", "USERFILE", "NODELIST", "NETMAIL", "FILES"})
    makeHostDirs(bbs.hostBbsDir + dir);

  ConfigBbsBuilder config;
  config.textPath = "C:\\BBS\\TEXT";
  config.netmailDir = "C:\\BBS\\NETMAIL";
  config.zone = 2;
  config.net = 280;
  config.node = 5;
  config.sysopName = bbs.sysopName;
  config.systemName = bbs.systemName;
  config.pinnedSecurity = 90;
  writeHostFile(bbs.hostBbsDir + "CONFIG.BBS", config.bytes());

  KConfigBuilder kconfig;
  kconfig.msgBasePath = "C:\\BBS\\MSGBASE";
  kconfig.commonPath = "C:\\BBS\\COMMON";
  kconfig.counterOpen = '[';
  kconfig.counterClose = ']';
  kconfig.counterWidth = 2;
  kconfig.nodelistDir = "C:\\BBS\\NODELIST";
  kconfig.userFilesDir = "C:\\BBS\\USERFILE";
  writeHostFile(bbs.hostBbsDir + "KCONFIG.BBS", kconfig.bytes());

  // The language file leaves the text path to CONFIG.BBS.
  LanguageFileBuilder language;
  language.textPath = "";
  // The BBS-list report puts each label straight before its field.
  const char* const kBbsListLabels[8] = {"BBS Name : ", "Phone    : ", "Baud     : ", "Hours    : ",
                                         "Software : ", "Address  : ", "Sysop    : ", "Comment  : "};
  // Each label is padded to 11 characters, closing blank included, so that the fields after them
  // start in one column.
  for (int k = 0; k < 8; ++k) language.bbsListLabels[k] = kBbsListLabels[k];
  language.missingFileText = "*** Offline ***";
  writeHostFile(bbs.hostBbsDir + "ENGLISH.LNG", language.bytes());
  writeHostFile(bbs.hostBbsDir + "LANGUAGE.CTL", "English\r\n");

  // hostTextDir must be the TEXT directory made above, with its closing slash.
  writeHostFile(bbs.hostTextDir + "WELCOME.ASC",
                crlfLines({"Welcome to " + bbs.systemName + "!", "", "Sysop: " + bbs.sysopName}));

  bbs.nightlyScript.push_back("; Nightly maintenance of " + bbs.systemName);
  bbs.nightlyScript.push_back("; Each line is a ktool command line; lines starting with ; are comments.");
}

}  // namespace kt::demo
