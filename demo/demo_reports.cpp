// The files the system reports read beside the user and message bases: the
// limits of each security level, the system statistics with the last caller,
// the list of other systems and the message base's last-read pointers; and the
// nightly reports, some of them into files for the sysop to read in the
// morning; the banner that heads the master file lists, and the lists and
// the alias display files that the callers see.
#include <string>

#include "common/code_page_437.h"
#include "demo_bbs.h"
#include "support/host_files.h"
#include "support/system_table_builders.h"

namespace kt::demo {

using namespace kt::fixture;

namespace {

LimitsRecordBuilder level(std::int16_t security, std::uint16_t minutes, std::int16_t time, std::uint8_t calls,
                          std::int16_t ratioKB, const char* description) {
  LimitsRecordBuilder record;
  record.security = security;
  record.speedValues = {minutes, minutes, minutes, minutes, minutes, minutes, minutes};
  record.speedValues[0] = 0;  // no downloads at 300 bps
  record.time = time;
  record.calls = calls;
  record.ratioKB = ratioKB;
  record.ratioFiles = ratioKB == 0 ? 0 : 10;
  record.description = description;
  return record;
}

}  // namespace

void addDemoReports(DemoBbs& bbs) {
  writeHostFile(bbs.hostBbsDir + "LIMITS.BBS",
                limitsBytes({level(10, 30, 30, 2, 5, "New callers"), level(20, 60, 60, 3, 10, "Regulars"),
                             level(30, 90, 90, 4, 20, "Trusted callers"), level(50, 120, 120, 6, 0, "File moderators"),
                             level(90, 180, 180, 10, 0, "Co-sysops"), level(100, 65535, 999, 255, 0, "Sysop")}));

  // The message base keeps its own copy of the users' last-read pointers,
  // which the message area report counts readers from.
  writeHostFile(bbs.hostMsgBaseDir + "LASTREAD.BBS", readHostFile(bbs.hostBbsDir + "LASTREAD.BBS"));

  SystemInfoBuilder sysinfo;
  sysinfo.lastCaller = "John Reese";
  writeHostFile(bbs.hostBbsDir + "SYSINFO.BBS", sysinfo.bytes());

  writeHostFile(
      bbs.hostBbsDir + "BBSLIST.BBS",
      bbsListBytes(
          {{"The Machine", "Harold Finch", "1-212-555-0142", 14400, true, "2:280/5", "FidoNet",
            "The sister board of The Kestrel's Nest"},
           {"Samaritan's Gate", "John Greer", "1-202-555-0199", 9600, false, "1:109/666", "WWIV", "Open evenings only"},
           {"Decima Online", "Zoe Morgan", "1-718-555-0123", 2400, true, "1:278/12", "", "Games and doors"},
           {"Brooklyn Byte", "Lionel Fusco", "1-718-555-0177", 28800, true, "1:278/40", "PCBoard",
            "Sports echo hub"}}));

  // The head of both file lists, in the code page the callers' terminals show.
  const std::string rule = [] {
    std::string text;
    for (int i = 0; i < 58; ++i) text += "═";
    return text;
  }();
  auto row = [](const std::string& text) {
    return "         ║  " + text + std::string(text.size() < 56 ? 56 - text.size() : 0, ' ') + "║\r\n";
  };
  writeHostFile(bbs.hostProgramDir + "banner.txt",
                utf8ToCp437("\r\n         ╔" + rule + "╗\r\n" + row(bbs.systemName + ", 24 hours a day on four lines") +
                            row("Sysop " + bbs.sysopName + ", FidoNet 2:280/7") + "         ╚" + rule + "╝\r\n"));

  bbs.nightlyScript.insert(
      bbs.nightlyScript.end(),
      {"; Reports: on the screen, and into files for the morning.", "INFO", "BOARDS", "LIMITS",
       "INFO > C:\\BBS\\TEMP\\INFO.TXT", "BBSLIST > C:\\BBS\\TEMP\\BBSLIST.TXT",
       "USERLIST CITY SECURITY CALLS > C:\\BBS\\TEMP\\USERLIST.TXT", "FINDUSERS /FA1 > C:\\BBS\\TEMP\\FLAGA1.TXT",
       "SEARCHUSERS REESE",
       "; For the callers: the alias list in the text directory, and the master list of the areas up to",
       "; level 30 with the files of the last seven days, in the Text Files area for download.", "ALIAS",
       "LISTS C:\\FILES\\TEXTS\\ALLFILES.TXT C:\\FILES\\TEXTS\\NEWFILES.TXT 30 7"});
}

}  // namespace kt::demo
