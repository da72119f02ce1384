// Builds a BBS with a large user base for timing the user commands:
//   users_bench_data DIRECTORY [USERS [ordered]]
// DIRECTORY becomes bbsDir: CONFIG.BBS, KCONFIG.BBS, ENGLISH.LNG, LANGUAGE.CTL,
// the subdirectories TEXT, MSGBASE and COMMON, and the user base USERS.BBS,
// KUSERS.BBS, LASTREAD.BBS and NAMEIDX.BBS of USERS users (default 32,000; the
// 16-bit links allow at most 32,768), soundly linked, the extended records in
// shuffled order as an earlier SORT leaves them, or with "ordered" in user
// order as PACK and RECOVER leave them.
//
// User 0 is the sysop. Of the others about 8 in 100 are deleted already,
// 2 in 100 protected by "No-Kill", 1 in 100 carry the pinned security level 90;
// last calls spread evenly over the five years before today, so that
// KILL 10 20 1460 marks about one user in eight. A few names hold commas or
// double blanks for SORT to clean.
//
// For the system reports DIRECTORY also gets SYSINFO.BBS, naming the sysop
// as the last caller, and BOARDS.BBS, naming areas 1 to 40 (the areas of the
// message benchmark's base, which the report benchmark puts in MSGBASE).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "common/day_number.h"
#include "platform/env.h"
#include "support/config_builders.h"
#include "support/host_files.h"
#include "support/seeded_random.h"
#include "support/system_table_builders.h"
#include "support/user_builders.h"

namespace {

using namespace kt::fixture;

// The data of every run is the same.
class Random : public SeededRandom {
 public:
  Random() : SeededRandom(32000) {}
};

const char* const kFirstNames[] = {"John",   "Mary",   "Peter",  "Linda",  "James",  "Susan",   "Robert",
                                   "Karen",  "Michael", "Nancy", "David",  "Betty",  "Richard", "Helen",
                                   "Joseph", "Sandra", "Thomas", "Donna",  "Charles", "Carol",  "Daniel",
                                   "Ruth",   "Paul",   "Sharon", "Mark",   "Michelle", "Donald", "Laura"};
const char* const kLastNames[] = {"Smith",  "Jones",   "Miller", "Davis",  "Wilson", "Moore",  "Taylor",
                                  "Anderson", "Thomas", "Jackson", "White", "Harris", "Martin", "Clark",
                                  "Lewis",  "Walker",  "Hall",   "Allen",  "Young",  "King",   "Wright",
                                  "Scott",  "Green",   "Baker",  "Adams",  "Nelson", "Hill",   "Campbell"};
const char* const kCities[] = {"Springfield", "Riverside", "Fairview", "Franklin", "Greenville",
                               "Bristol",     "Clinton",   "Salem",    "Madison",  "Georgetown"};

constexpr std::int16_t kSecurityLevels[] = {10, 10, 10, 10, 20, 20, 20, 30, 30, 50};

std::string twoDigits(int v) { return std::string(1, char('0' + v / 10 % 10)) + char('0' + v % 10); }

// "mm-dd-yy" of the day `daysAgo` before today.
std::string dateDaysAgo(std::int32_t today, int daysAgo) {
  std::int32_t target = today - daysAgo;
  int year = 1980;
  while (kt::dayNumberOf(year + 1, 1, 1) <= target) ++year;
  int month = 1;
  while (month < 12 && kt::dayNumberOf(year, month + 1, 1) <= target) ++month;
  int day = target - kt::dayNumberOf(year, month, 1) + 1;
  return twoDigits(month) + "-" + twoDigits(day) + "-" + twoDigits(year % 100);
}

std::string nameOf(Random& random, long i) {
  std::string first = kFirstNames[random.below(std::size(kFirstNames))];
  std::string last = kLastNames[random.below(std::size(kLastNames))];
  if (i % 97 == 0) return last + ", " + first;       // cleaned by SORT
  if (i % 89 == 0) return first + "  " + last;        // a double blank
  return first + " " + (i % 5 == 0 ? std::string(1, char('A' + i % 26)) + ". " : "") + last;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY [USERS]\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  if (dir.back() != '/') dir += '/';
  long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 32000;
  const bool ordered = argc > 3 && std::string(argv[3]) == "ordered";
  if (count < 1 || count > 32768) {
    std::fprintf(stderr, "USERS must lie within 1..32768\n");
    return 2;
  }

  for (const char* sub : {"TEXT/", "MSGBASE/", "COMMON/"}) makeHostDirs(dir + sub);
  ConfigBbsBuilder config;
  config.textPath = dir + "TEXT";
  config.sysopName = "Harold Finch";
  config.systemName = "Benchmark BBS";
  config.pinnedSecurity = 90;
  writeHostFile(dir + "CONFIG.BBS", config.bytes());
  KConfigBuilder kconfig;
  kconfig.msgBasePath = dir + "MSGBASE";
  kconfig.commonPath = dir + "COMMON";
  writeHostFile(dir + "KCONFIG.BBS", kconfig.bytes());
  LanguageFileBuilder language;
  writeHostFile(dir + "ENGLISH.LNG", language.bytes());
  writeHostFile(dir + "LANGUAGE.CTL", "ENGLISH\r\n");

  const kt::DateTime now = kt::env().now();
  const std::int32_t today = kt::dayNumberOf(now.year, now.month, now.day);
  Random random;
  UserBaseBuilder base;
  for (long i = 0; i < count; ++i) {
    UserRecordBuilder user(i == 0 ? config.sysopName : nameOf(random, i));
    user.city(kCities[random.below(std::size(kCities))])
        .password("SECRET" + std::to_string(i % 1000))
        .lastCall(dateDaysAgo(today, static_cast<int>(random.below(5 * 365))),
                  twoDigits(static_cast<int>(random.below(24))) + ":" + twoDigits(static_cast<int>(random.below(60))))
        .security(i == 0 ? 100 : (i % 100 == 50 ? 90 : kSecurityLevels[random.below(10)]))
        .age(static_cast<std::uint8_t>(14 + random.below(60)))
        .timesCalled(static_cast<std::int16_t>(random.below(2000)))
        .messagesPosted(static_cast<std::int16_t>(random.below(500)))
        .byte(124, static_cast<std::uint8_t>(random.below(256)));  // bytes the tools only carry
    std::uint32_t fate = random.below(100);
    if (i == 0 || fate < 2) user.noKill();
    if (i != 0 && fate >= 2 && fate < 10) user.deleted();

    ExtraUserRecordBuilder extra;
    if (random.below(10) < 3) extra.alias("Handle" + std::to_string(i));
    if (random.below(10) < 2) extra.comment("Member since the early days, user " + std::to_string(i));
    extra.birthDate(dateDaysAgo(today, 5000 + static_cast<int>(random.below(20000))));
    extra.minutesOnline(static_cast<std::int32_t>(random.below(100000)));

    LastReadRecordBuilder lastRead;
    for (int board = 1; board <= 20; ++board)
      lastRead.board(board, static_cast<std::int16_t>(random.below(30000)));
    base.add(user, extra, lastRead);
  }

  std::vector<int> positions(static_cast<std::size_t>(count));
  std::iota(positions.begin(), positions.end(), 0);
  for (std::size_t i = positions.size(); i > 1; --i) std::swap(positions[i - 1], positions[random.below(i)]);
  if (!ordered) base.extraOrder(positions);
  base.write(dir);

  SystemInfoBuilder sysinfo;
  sysinfo.lastCaller = config.sysopName;
  writeHostFile(dir + "SYSINFO.BBS", sysinfo.bytes());
  BoardsBuilder boards;
  for (int area = 1; area <= 40; ++area) boards.names[area] = "Message area " + std::to_string(area);
  writeHostFile(dir + "BOARDS.BBS", boards.bytes());
  std::printf("%ld users in %s\n", count, dir.c_str());
  return 0;
}
