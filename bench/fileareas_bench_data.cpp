// Builds a BBS with many large file areas for timing the file-area commands:
//   fileareas_bench_data ROOT [AREAS [ENTRIES [BIG_ENTRIES [SENDS]]]]
// ROOT/C is drive C of the BBS's machine (the benchmark script maps it with
// KBBS_DRIVES). C:\BBS gets CONFIG.BBS, KCONFIG.BBS (counters "[", "]", two
// digits), ENGLISH.LNG, LANGUAGE.CTL and FLSEARCH.BBS of AREAS areas (default
// 200) C:\FILES\AREA001 ... with ENTRIES entries each (default 1,000) and one
// more area C:\FILES\BIG of BIG_ENTRIES entries (default 20,000). Each area's
// FILES.BBS opens with a comment head; about one entry in eight has a
// description continuation line, and the counters run up to their width.
// The download directories hold a file for each listed name, except about 2
// in 100 (PACKFILES removes their entries), and about 1 in 100 more files that
// the list does not name (ADDFILES adds them). Each file is sparse, of a size
// up to 2 MB, and stamped some day of the last year (about 1 in 12 in the
// last month), so that the master lists show sizes and dates and a new-files
// list of 30 days holds a part of them.
// C:\LOGS\FD.LOG (FrontDoor) and C:\LOGS\KBBS.LOG (Kestrel BBS) each name
// SENDS files sent (default 5,000) since their last marker, spread over the
// areas as their sizes are, a file now and then sent twice, among the other
// lines of the log: sessions, files received, and the part counted before.
#include <cstdint>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/config_builders.h"
#include "support/file_area_builders.h"
#include "support/host_files.h"
#include "support/seeded_random.h"

namespace {

using namespace kt::fixture;

// The data of every run is the same.
class Random : public SeededRandom {
 public:
  Random() : SeededRandom(5040) {}
};

const char* const kStems[] = {"GAME", "UTIL", "MODM", "ANSI", "DOOR", "QWK",  "TERM", "ARC",  "VIRS", "FONT",
                              "EDIT", "DISK", "MAIL", "NODE", "BBS",  "PCB",  "WIN",  "SND",  "GIF",  "TXT"};
const char* const kExtensions[] = {"ZIP", "ARJ", "LZH", "EXE", "TXT", "ZOO"};
const char* const kWords[] = {"Shareware", "utility", "for",     "the",  "modem", "door",  "game",    "ANSI",
                              "editor",    "with",    "source",  "new",  "fast",  "small", "archive", "viewer",
                              "offline",   "reader",  "upgrade", "demo", "fixes", "BBS",   "list",    "tools"};
const char* const kNames[] = {"John Smith", "Mary Jones", "Peter Miller", "Linda Davis", "James Wilson",
                              "Susan Moore", "Robert Taylor", "Karen Anderson"};

std::string threeDigits(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", v);
  return text;
}

std::string twoDigits(int v) { return std::string(1, char('0' + v / 10 % 10)) + char('0' + v % 10); }

// A DOS name, unique in its area: a stem, digits, an extension.
std::string fileName(Random& random, std::unordered_set<std::string>& taken) {
  for (;;) {
    std::string stem = kStems[random.below(std::size(kStems))];
    std::string name = stem + std::to_string(random.below(stem.size() == 4 ? 10000 : 100000));
    name += std::string(".") + kExtensions[random.below(std::size(kExtensions))];
    if (taken.insert(name).second) return name;
  }
}

// A file of the download directory: sparse, of some size, written some day
// of the last year.
void writeAreaFile(Random& random, const std::string& path) {
  writeHostFile(path, "");
  std::filesystem::resize_file(path, random.below(2u << 20));
  const int daysBack = random.below(12) == 0 ? static_cast<int>(random.below(30)) : static_cast<int>(random.below(365));
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * daysBack));
}

std::string description(Random& random, std::size_t words) {
  std::string text;
  for (std::size_t i = 0; i < words; ++i) {
    if (i) text += ' ';
    text += kWords[random.below(std::size(kWords))];
  }
  return text;
}

struct Area {
  std::string dosPath;  // C:\FILES\AREA001
  std::string hostPath;
  std::vector<std::string> listed;
};

// Writes the area's list and its download directory.
void buildArea(Random& random, Area& area, long entries) {
  makeHostDirs(area.hostPath + "/");
  std::unordered_set<std::string> taken;
  std::string list = crlfLines({"  ==========================================",
                                "   " + area.dosPath + ": files for download",
                                "  =========================================="});
  for (long i = 0; i < entries; ++i) {
    std::string name = fileName(random, taken);
    list += fileListEntry(name, twoDigits(static_cast<int>(random.below(100))),
                          description(random, 3 + random.below(6))) + "\r\n";
    if (random.below(8) == 0) list += " > " + description(random, 4 + random.below(5)) + "\r\n";
    if (random.below(100) >= 2) writeAreaFile(random, area.hostPath + "/" + name);
    area.listed.push_back(std::move(name));
  }
  for (long i = 0; i < entries / 100; ++i) writeAreaFile(random, area.hostPath + "/" + fileName(random, taken));
  writeHostFile(area.hostPath + "/FILES.BBS", list);
}

std::string timeOfDay(long second) {
  return twoDigits(static_cast<int>(second / 3600 % 24)) + ":" + twoDigits(static_cast<int>(second / 60 % 60)) + ":" +
         twoDigits(static_cast<int>(second % 60));
}

// A sent file: the areas are chosen as often as they have entries.
std::string sentPath(Random& random, const std::vector<Area>& areas, long totalEntries) {
  long pick = static_cast<long>(random.below(static_cast<std::uint32_t>(totalEntries)));
  for (const Area& area : areas) {
    if (pick < static_cast<long>(area.listed.size()))
      return area.dosPath + "\\" + area.listed[static_cast<std::size_t>(pick)];
    pick -= static_cast<long>(area.listed.size());
  }
  return areas.back().dosPath + "\\" + areas.back().listed.back();
}

// The sends of one night, a file now and then sent twice.
std::vector<std::string> sends(Random& random, const std::vector<Area>& areas, long count) {
  long totalEntries = 0;
  for (const Area& area : areas) totalEntries += static_cast<long>(area.listed.size());
  std::vector<std::string> paths;
  while (static_cast<long>(paths.size()) < count) {
    paths.push_back(sentPath(random, areas, totalEntries));
    if (random.below(20) == 0 && static_cast<long>(paths.size()) < count) paths.push_back(paths.back());
  }
  return paths;
}

std::string frontDoorLog(Random& random, const std::vector<std::string>& counted,
                         const std::vector<std::string>& fresh) {
  std::string log;
  long second = 0;
  auto session = [&](const std::string& path, const char* day) {
    const std::string node = "2:280/" + std::to_string(1 + random.below(900));
    log += "+ " + std::string(day) + " " + timeOfDay(second) + " FD    Connect 14400 with " + node + "\r\n";
    log += "  " + std::string(day) + " " + timeOfDay(second + 2) + " FD    Remote uses FrontDoor 2.02\r\n";
    log += "+ " + std::string(day) + " " + timeOfDay(second + 9) + " XMIT  Sent " + path + "; " +
           std::to_string(1000 + random.below(900000)) + " bytes, " + std::to_string(900 + random.below(800)) +
           " cps\r\n";
    if (random.below(25) == 0)
      log += "+ " + std::string(day) + " " + timeOfDay(second + 30) + " XMIT  Rcvd C:\\INBOUND\\UP" +
             std::to_string(random.below(100000)) + ".ZIP; 20480 bytes, 1500 cps\r\n";
    log += "  " + std::string(day) + " " + timeOfDay(second + 40) + " FD    End of session\r\n";
    second += 41 + random.below(60);
  };
  for (const std::string& path : counted) session(path, "20 Dec");
  log += "\r\n----------  Mon 20 Dec 93, KTool v0.44 ; FdCount\r\n# 23:59:00  " + std::to_string(counted.size()) +
         " files sent, 0 files received\r\n";
  second = 0;
  for (const std::string& path : fresh) session(path, "21 Dec");
  return log;
}

std::string kestrelLog(Random& random, const std::vector<std::string>& counted, const std::vector<std::string>& fresh) {
  std::string log;
  long minute = 0;
  auto call = [&](const std::string& path, const char* day) {
    const std::string when = std::string(day) + " " + twoDigits(static_cast<int>(minute / 60 % 24)) + ":" +
                             twoDigits(static_cast<int>(minute % 60));
    log += when + "  " + kNames[random.below(std::size(kNames))] + " logged on, node " +
           std::to_string(1 + random.below(4)) + "\r\n";
    log += when + "  Download-: " + path + "\r\n";
    if (random.below(25) == 0) log += when + "  Upload-: C:\\FILES\\UPLOADS\\UP" + std::to_string(random.below(100000)) + ".ZIP\r\n";
    log += when + "  Logged off\r\n";
    minute += random.below(3);
  };
  for (const std::string& path : counted) call(path, "20-Dec-93");
  log += "20-Dec-93 23:59  KTool v0.44 ; SCount\r\n20-Dec-93 23:59  " + std::to_string(counted.size()) +
         " files sent, 0 files received\r\n";
  minute = 0;
  for (const std::string& path : fresh) call(path, "21-Dec-93");
  return log;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ROOT [AREAS [ENTRIES [BIG_ENTRIES [SENDS]]]]\n", argv[0]);
    return 2;
  }
  const std::string drive = std::string(argv[1]) + "/C";
  const long areaCount = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 200;
  const long entries = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1000;
  const long bigEntries = argc > 4 ? std::strtol(argv[4], nullptr, 10) : 20000;
  const long sendCount = argc > 5 ? std::strtol(argv[5], nullptr, 10) : 5000;
  if (areaCount < 0 || areaCount > 999 || entries < 1 || bigEntries < 1 || sendCount < 0) {
    std::fprintf(stderr, "AREAS must lie within 0..999, ENTRIES and BIG_ENTRIES be at least 1\n");
    return 2;
  }

  const std::string bbsDir = drive + "/BBS/";
  for (const char* dir : {"TEXT/", "MSGBASE/", "COMMON/"}) makeHostDirs(bbsDir + dir);
  ConfigBbsBuilder config;
  config.textPath = "C:\\BBS\\TEXT";
  config.sysopName = "Harold Finch";
  config.systemName = "Benchmark BBS";
  KConfigBuilder kconfig;
  kconfig.msgBasePath = "C:\\BBS\\MSGBASE";
  kconfig.commonPath = "C:\\BBS\\COMMON";
  kconfig.counterOpen = '[';
  kconfig.counterClose = ']';
  kconfig.counterWidth = 2;
  writeHostFile(bbsDir + "CONFIG.BBS", config.bytes());
  writeHostFile(bbsDir + "KCONFIG.BBS", kconfig.bytes());
  writeHostFile(bbsDir + "ENGLISH.LNG", LanguageFileBuilder().bytes());
  writeHostFile(bbsDir + "LANGUAGE.CTL", "ENGLISH\r\n");

  Random random;
  std::vector<Area> areas;
  std::vector<FileAreaBuilder> records;
  for (long i = 0; i <= areaCount; ++i) {
    const bool big = i == areaCount;
    const std::string dir = big ? std::string("BIG") : "AREA" + threeDigits(static_cast<int>(i + 1));
    Area area{"C:\\FILES\\" + dir, drive + "/FILES/" + dir, {}};
    buildArea(random, area, big ? bigEntries : entries);
    FileAreaBuilder record;
    record.areaName = big ? std::string("The big archive") : "Files area " + std::to_string(i + 1);
    record.areaPath = area.dosPath;
    record.security = static_cast<std::int16_t>(10 + 10 * random.below(5));
    records.push_back(record);
    areas.push_back(std::move(area));
  }
  writeHostFile(bbsDir + "FLSEARCH.BBS", flsearchBytes(records));

  const std::vector<std::string> counted = sends(random, areas, sendCount / 2);
  writeHostFile(drive + "/LOGS/FD.LOG", frontDoorLog(random, counted, sends(random, areas, sendCount)));
  writeHostFile(drive + "/LOGS/KBBS.LOG", kestrelLog(random, counted, sends(random, areas, sendCount)));
  std::printf("%ld areas of %ld entries and one of %ld, %ld sends in each log, under %s\n", areaCount, entries,
              bigEntries, sendCount, drive.c_str());
  return 0;
}
