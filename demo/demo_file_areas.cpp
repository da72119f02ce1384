// The demo's file areas: a dozen download directories with their lists (a
// comment head, counters, continuation lines, a few entries whose files are
// gone), one area on the CD-ROM drive D, one private area for the sysop; the
// transfer logs of the mailer and the BBS with sends since their last marker;
// the announcement marker and exclusion file in the program directory; and
// the nightly lines that maintain them.
#include <string>
#include <vector>

#include "common/day_number.h"
#include "common/format.h"
#include "demo_bbs.h"
#include "demo_dates.h"
#include "platform/env.h"
#include "support/file_area_builders.h"
#include "support/host_files.h"

namespace kt::demo {

using namespace kt::fixture;

namespace {

// One entry feeds both sides of an area: listText writes it into the list whatever its age, while
// addArea creates the file on disk only when daysOld is not negative.
struct DemoFile {
  const char* name;
  const char* counter;  // nullptr: an entry the BBS wrote without a counter
  const char* description;
  const char* more;  // a continuation line, or nullptr
  int daysOld;       // the file's age; -1: listed, but the file is gone
};

// How the list ends: with CR LF after the last line, with CR LF and then the byte 0x1A, or with a
// last line that has no line end.
enum Ending { kCrLf, kEofByte, kOpenLastLine };

// The table fills this by position, so the order of the members matters. The ending comes last
// because it has a default that most areas leave as it is.
struct DemoArea {
  const char* name;
  const char* dosPath;
  std::int16_t security;
  std::vector<const char*> head;  // comment lines above the entries
  std::vector<DemoFile> files;
  std::vector<const char*> unlisted;  // files in the directory the list does not name
  Ending ending = kCrLf;
};

// Built at the first call and kept until the program ends, so the reference stays valid. The order
// here is also the order of the records in FLSEARCH.BBS.
const std::vector<DemoArea>& demoAreas() {
  static const std::vector<DemoArea> areas = {
      {"New Uploads",
       "C:\\FILES\\UPLOADS",
       10,
       {" ==== New uploads: the sysop checks them within a day ===="},
       {{"QEDIT3.ZIP", "04", "QEdit 3.0, the fast text editor", " >Shareware, register for $45", 1},
        {"ARJ241.EXE", "12", "ARJ 2.41 archiver", nullptr, 2},
        {"VIRSCAN.ZIP", "00", "Virus scanner, December signatures", nullptr, 1},
        {"CHAT11.ZIP", "02", "Split-screen chat door", nullptr, -1}},
       {"NEWTOOL.ZIP"}},
      {"DOS Utilities",
       "C:\\FILES\\DOSUTIL",
       10,
       {" DOS utilities", " -------------"},
       {{"PKZ204G.EXE", "57", "PKZIP 2.04g, the archiver everybody uses",
         " >Self-extracting, run it in an empty directory", 90},
        {"4DOS55.ZIP", "19", "4DOS 5.5 command interpreter", nullptr, 120},
        {"LIST90.ZIP", "33", "Vernon Buerg's LIST 9.0", nullptr, 200},
        {"DSZ1213.ZIP", "08", "DSZ Zmodem", " >Registered copies get the GIF viewer", 60}},
       {}},
      {"Games",
       "C:\\FILES\\GAMES",
       10,
       {" Games: shareware and freeware"},
       {{"TETRIS.ZIP", "41", "Tetris clone with high scores", nullptr, 300},
        {"DOOM1_9.ZIP", "99", "DOOM shareware episode 1", " >Needs a 386 and 4 MB", 20},
        {"ZORK1.ZIP", "07", "Zork I, the Great Underground Empire", nullptr, 400},
        {"GAMES12.ZIP", nullptr, "Twelve small games", nullptr, 3}},
       {},
       kEofByte},
      {"Communications",
       "C:\\FILES\\COMM",
       10,
       {" Terminal programs and protocols"},
       {{"TELIX322.ZIP", "22", "Telix 3.22 terminal", nullptr, 150},
        {"QMODEM5.ZIP", "14", "Qmodem 5.0", " >With the scripts of the user group", 100},
        {"TERMINAT.ZIP", "03", "Terminate 1.5", nullptr, -1}},
       {}},
      {"Programming",
       "C:\\FILES\\PROG",
       20,
       {" Programming: sources, libraries, compilers"},
       {{"TPUNITS.ZIP", "05", "Turbo Pascal units for doors", " >Fossil and ANSI routines", 30},
        {"QBFAQ.TXT", "11", "The QBasic FAQ", nullptr, 45},
        {"DJGPP.ZIP", "02", "DJ's GNU C for DOS", nullptr, 10}},
       {"ASMTUT.ZIP"},
       kOpenLastLine},
      {"Graphics",
       "C:\\FILES\\GIF",
       20,
       {" GIF pictures and viewers"},
       {{"CSHOW.ZIP", "09", "CompuShow picture viewer", nullptr, 250},
        {"EARTH.GIF", "06", "The earth from Apollo 17", nullptr, 500}},
       {}},
      {"Windows",
       "C:\\FILES\\WINDOWS",
       10,
       {" Windows 3.1 programs"},
       {{"WINZIP5.ZIP", "18", "WinZip 5.0", nullptr, 15},
        {"TRUMPET.ZIP", "04", "Trumpet Winsock", " >For the SLIP account", 5}},
       {}},
      {"Text Files",
       "C:\\FILES\\TEXTS",
       10,
       {" Texts, FAQs and newsletters"},
       {{"FIDONEWS.TXT", "03", "FidoNews of this week", nullptr, 2},
        {"MODEMFAQ.TXT", "25", "Modem FAQ", nullptr, 160},
        {"ALLFILES.TXT", "47", "Every file of the BBS, the master list", " >Made again every night", 1},
        {"NEWFILES.TXT", "12", "The files of the last seven days", nullptr, 1}},
       {}},
      {"Nodelists",
       "C:\\FILES\\NODELIST",
       30,
       {" FidoNet nodelists and differences"},
       {{"NODELIST.ZIP", "16", "The weekly nodelist", nullptr, 4},
        {"NODEDIFF.ZIP", "02", "Nodelist difference", nullptr, 4}},
       {}},
      {"BBS Software",
       "C:\\FILES\\BBSSOFT",
       30,
       {" BBS programs and utilities"},
       {{"KBBS200.ZIP", "31", "Kestrel BBS 2.00", " >The software this board runs", 70},
        {"FD224.ZIP", "12", "FrontDoor 2.24 mailer", nullptr, 80}},
       {}},
      {"Sysop's Private Files",
       "C:\\FILES\\PRIVATE",
       100,
       {" Sysop only"},
       {{"BACKUP.ZIP", "00", "Backup of the configuration", nullptr, 1},
        {"USERS.ARJ", "00", "Old user base", nullptr, 300}},
       {}},
      {"CD-ROM Shareware",
       "D:\\SHARE",
       10,
       {" From the shareware CD-ROM in drive D"},
       {{"SHEZ88.ZIP", "10", "SHEZ archive shell", nullptr, 365},
        {"LHA213.EXE", "07", "LHA 2.13 archiver", nullptr, 365},
        {"PCB151.ZIP", "01", "PCBoard demo", " >Limited to two lines", 365}},
       {}},
  };
  return areas;
}

// The host directory of a DOS path on drive C or D.
std::string hostPath(const DemoBbs& bbs, const std::string& dosPath) {
  // Drops the drive letter and colon but keeps the backslash after them, which becomes the slash
  // that joins the rest to the root. "D:\SHARE" gives "/SHARE" under hostDriveD. The path must
  // therefore be absolute, and the roots must have no closing slash.
  std::string rest = dosPath.substr(2);
  for (char& c : rest)
    if (c == '\\') c = '/';
  // Any letter but a capital D counts as drive C.
  return (dosPath[0] == 'D' ? bbs.hostDriveD : bbs.hostRoot) + rest;
}

// Builds the list in two passes: first all lines without line ends, then the text, because only
// the complete set shows which line is the last. A continuation line must directly follow the
// entry it belongs to.
std::string listText(const DemoArea& area) {
  std::vector<std::string> lines(area.head.begin(), area.head.end());
  for (const DemoFile& file : area.files) {
    // Without a counter just one blank parts name and description, as in "GAMES12.ZIP Twelve small
    // games".
    lines.push_back(file.counter ? fileListEntry(file.name, file.counter, file.description)
                                 : std::string(file.name) + " " + file.description);
    if (file.more) lines.push_back(file.more);
  }
  std::string text;
  // Only the last line can lose its CR LF. The Programming list has five lines, one of head, three
  // entries and one continuation, so the line at index 4, DJGPP.ZIP, stays open.
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += lines[i] + (area.ending == kOpenLastLine && i + 1 == lines.size() ? "" : "\r\n");
  if (area.ending == kEofByte) text += '\x1a';
  return text;
}

// A small file standing for a download: its size from its name, so that the
// reports show different sizes.
std::string fileBytes(const std::string& name) { return std::string(512 + name.size() * 97, 'x'); }

// Puts one area on disk: the directory first, then the listed files, the unlisted ones and the
// list. A stamp is set after its file is written, since writing would set the time to now again.
void addArea(const DemoBbs& bbs, const DemoArea& area, const DateTime& today) {
  const std::string dir = hostPath(bbs, area.dosPath) + "/";
  makeHostDirs(dir);
  for (const DemoFile& file : area.files) {
    // Entries such as CHAT11.ZIP stay in the list without a file, which leaves PACKFILES something
    // to drop.
    if (file.daysOld < 0) continue;
    writeHostFile(dir + file.name, fileBytes(file.name));
    env().setFileStamp(dir + file.name, daysBefore(today, file.daysOld, 14, 20));
  }
  for (const char* name : area.unlisted) {
    writeHostFile(dir + name, fileBytes(name));
    // Unlisted files date from 01:05 today, after the list's own stamp of 23:40 yesterday, like
    // uploads that came in since the list was last changed.
    env().setFileStamp(dir + name, daysBefore(today, 0, 1, 5));
  }
  writeHostFile(dir + "FILES.BBS", listText(area));
  env().setFileStamp(dir + "FILES.BBS", daysBefore(today, 1, 23, 40));
}

// The day has no leading zero, and the month, counted from 1, indexes the table directly.
std::string fdDate(const DateTime& d) { return std::to_string(d.day) + " " + kMonthAbbrev[d.month]; }

// FrontDoor's log: sends and receipts before the previous run's marker, and
// the night's sends since it.
std::string frontDoorLog(const DateTime& yesterday, const DateTime& today) {
  // The summary under yesterday's marker must agree with the lines above it: one XMIT and one
  // RECV. Below it four sends and one receipt are still uncounted. They include a send from drive
  // D and one of DOOM1_9.ZIP, whose counter already stands at 99, the highest value two digits
  // hold.
  const std::string y = "+ " + fdDate(yesterday), t = "+ " + fdDate(today);
  return crlfLines({y + " 01:12:40 XMIT  Sent C:\\FILES\\GAMES\\TETRIS.ZIP; 48211b, 2210 cps",
                    y + " 01:30:02 RECV  Rcvd C:\\FD\\INBOUND\\NODELIST.A51; 91233b, 1980 cps",
                    "",
                    "----------  " + formatDate(yesterday, "ddd dd mmm yy") + ", KTool v0.44 ; FdCount",
                    "# 03:00:12  1 files sent, 1 files received",
                    "",
                    "----------  " + formatDate(today, "ddd dd mmm yy") + ", FrontDoor 2.24",
                    t + " 00:41:17 XMIT  Sent C:\\FILES\\DOSUTIL\\PKZ204G.EXE; 202574b, 2290 cps",
                    t + " 00:43:50 XMIT  Sent C:\\FILES\\NODELIST\\NODELIST.ZIP; 310442b, 2301 cps",
                    t + " 01:02:09 RECV  Rcvd C:\\FD\\INBOUND\\FIDONEWS.TXT; 40112b, 2207 cps",
                    t + " 01:15:33 XMIT  Sent C:\\FILES\\GAMES\\DOOM1_9.ZIP; 2174551b, 2289 cps",
                    t + " 02:20:01 XMIT  Sent D:\\SHARE\\SHEZ88.ZIP; 120334b, 2250 cps"});
}

// The BBS's own log of its callers' downloads and uploads.
std::string kestrelLog(const std::string& yesterday, const std::string& today) {
  // Yesterday's single download is covered by the SCount summary. After it come four downloads and
  // one upload, with QEDIT3.ZIP fetched twice under different protocol letters, so one file has to
  // be counted two times.
  return crlfLines({yesterday + " 21:10  Download-Z C:\\FILES\\TEXTS\\MODEMFAQ.TXT",
                    yesterday + " 23:59  KTool v0.44 ; SCount", yesterday + " 23:59  1 files sent, 0 files received",
                    today + " 00:15  Download-Z C:\\FILES\\UPLOADS\\QEDIT3.ZIP",
                    today + " 00:20  Download-Z C:\\FILES\\COMM\\TELIX322.ZIP",
                    today + " 00:22  Upload-Z C:\\FILES\\UPLOADS\\NEWTOOL.ZIP",
                    today + " 00:31  Download-Y C:\\FILES\\UPLOADS\\QEDIT3.ZIP",
                    today + " 00:49  Download-Z C:\\FILES\\PROG\\TPUNITS.ZIP"});
}

// The other transfer programs' logs, for trying their counters by hand.
void addOtherLogs(const std::string& logs, const std::string& when) {
  // Date and time fill characters 1 to 11, the kind letter is character 12, and 30 blanks fill 13
  // to 42. Changing the length of any of these moves the path out of its column.
  auto bimodemLine = [](char kind, const std::string& path) {
    return std::string("21-12 03:10") + kind + std::string(30, ' ') + path;  // the path from character 43
  };
  writeHostFile(logs + "BIMODEM.LOG", crlfLines({bimodemLine('S', "C:\\FILES\\GAMES\\ZORK1.ZIP"),
                                                 bimodemLine('R', "C:\\FILES\\UPLOADS\\NEWTOOL.ZIP"),
                                                 bimodemLine('s', "C:\\FILES\\WINDOWS\\WINZIP5.ZIP")}));
  // This log names its files without a directory, and the byte 0x1A follows its last CR LF.
  writeHostFile(logs + "DBRIDGE.LOG",
                crlfLines({when + " -S: FIDONEWS.TXT, 40112 bytes", when + " -R: NODEDIFF.A51, 9121 bytes",
                           when + " -S: EARTH.GIF, 120442 bytes"}) +
                    '\x1a');
  // Here the direction and the protocol share one word, and the full path comes after it.
  writeHostFile(logs + "POP.LOG", crlfLines({when + " PORTAL Sent-Zmodem C:\\FILES\\GIF\\CSHOW.ZIP",
                                             when + " PORTAL Received-Zmodem C:\\INBOUND\\ARCMAIL.MO1",
                                             when + " PORTAL Sent-Zmodem C:\\FILES\\BBSSOFT\\FD224.ZIP"}));
}

// Writes the two files that decide what ANNOUNCE reports: the marker with its date, and the
// exclusions.
void addAnnouncementFiles(const DemoBbs& bbs, const DateTime& today) {
  // The previous announcement ran three days ago: files newer than that are
  // new.
  writeHostFile(bbs.hostProgramDir + "announce", "");
  // The marker is empty, so its stamp is all it tells, and it must be set after the write. At
  // 04:00 three days ago it falls before GAMES12.ZIP, stamped 14:20 that same day, and after
  // NODELIST.ZIP, which is a day older.
  env().setFileStamp(bbs.hostProgramDir + "announce", daysBefore(today, 3, 4, 0));
  // A closing backslash names a whole directory, the other lines single files. Each of the three
  // files named is one day old, and so is BACKUP.ZIP in the private area, so without these lines
  // they would count as new.
  writeHostFile(bbs.hostProgramDir + "ANNOUNCE.EXC",
                crlfLines({"; Never announced: the sysop's own area, and the virus scanner's signatures",
                           "C:\\FILES\\PRIVATE\\", "C:\\FILES\\UPLOADS\\VIRSCAN.ZIP",
                           "; nor the nightly file lists", "C:\\FILES\\TEXTS\\ALLFILES.TXT",
                           "C:\\FILES\\TEXTS\\NEWFILES.TXT"}));
}

}  // namespace

// Builds the areas on disk and their records from the same table, then the logs and announcement
// files that refer to them, and last the script lines that work on all of these.
void addDemoFileAreas(DemoBbs& bbs) {
  // The clock is read once and handed on, so that stamps and log dates agree even when midnight
  // passes during the run.
  const DateTime today = env().now();
  std::vector<FileAreaBuilder> records;
  for (const DemoArea& area : demoAreas()) {
    addArea(bbs, area, today);
    FileAreaBuilder record;
    // The record keeps the DOS path as the BBS knows it; only addArea turns it into a host path.
    record.areaName = area.name;
    record.areaPath = area.dosPath;
    record.security = area.security;
    records.push_back(record);
  }
  writeHostFile(bbs.hostBbsDir + "FLSEARCH.BBS", flsearchBytes(records));

  // hostRoot is drive C, so this is the C:\LOGS that the FDCOUNT and SCOUNT lines below name.
  const std::string logs = bbs.hostRoot + "/LOGS/";
  makeHostDirs(logs);
  writeHostFile(logs + "FD.LOG", frontDoorLog(daysBefore(today, 1), today));
  // Yesterday comes from daysBefore and not from the day less one, so the first of a month works
  // too.
  writeHostFile(logs + "KBBS.LOG", kestrelLog(shortDateText(daysBefore(today, 1)), shortDateText(today)));
  addOtherLogs(logs, shortDateText(today) + " 02:10");
  addAnnouncementFiles(bbs, today);

  // The order matters: ADDFILES runs before SORTFILES so that the entries it adds are sorted too,
  // and the reports follow once the lists have their final content. The file names must match
  // those written above: FD.LOG, KBBS.LOG and ANNOUNCE.EXC.
  bbs.nightlyScript.insert(bbs.nightlyScript.end(),
                           {"; File areas: count the night's downloads, drop entries of deleted files, list new",
                            "; uploads, sort the lists, report and announce the new files, and tell the mailer",
                            "; which directories a file request may take from.",
                            "FDCOUNT C:\\LOGS\\FD.LOG",
                            "SCOUNT C:\\LOGS\\KBBS.LOG",
                            "PACKFILES ALL",
                            "ADDFILES ALL",
                            "SORTFILES ALL",
                            "FILES > C:\\BBS\\TEMP\\FILES.TXT",
                            "ANNOUNCE 6 ANNOUNCE.EXC",
                            "FRDIRS C:\\BBS\\FREQDIRS.TXT 30"});
}

}  // namespace kt::demo
