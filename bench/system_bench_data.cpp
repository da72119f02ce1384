// Adds the system logs for timing the lost-carrier and log commands to a BBS
// that users_bench_data and messages_bench_data built:
//   system_bench_data BBSDIR
// It gives the users of BBSDIR/USERS.BBS lost-carrier counts (about a third
// of them, 1 to 40) and writes into BBSDIR/LOGS/:
//   SYSTEM.LOG   100,000 lines of calls by users of the base, 1,000 of them
//                ending with a lost carrier, behind an old check marker;
//   CARRIER.TXT  the message template;
//   BIG.LOG      a 50 MB dated log whose lines spread evenly over the 100
//                days up to today (TRIMLOG ... 10 keeps the last tenth).
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bbsfiles/user_files.h"
#include "common/format.h"
#include "platform/env.h"
#include "support/host_files.h"
#include "support/seeded_random.h"

namespace {

using namespace kt::fixture;

class Random : public SeededRandom {
 public:
  Random() : SeededRandom(8300) {}
};

std::string twoDigits(int v) { return std::string(1, char('0' + v / 10 % 10)) + char('0' + v % 10); }

std::string logTime(int minuteOfDay) { return twoDigits(minuteOfDay / 60 % 24) + ":" + twoDigits(minuteOfDay % 60); }

// The date of `daysAgo` days before `now`, as the BBS dates its log lines.
std::string logDate(const kt::DateTime& now, int daysAgo) {
  std::tm day{};
  day.tm_year = now.year - 1900;
  day.tm_mon = now.month - 1;
  day.tm_mday = now.day - daysAgo;
  day.tm_hour = 12;
  std::mktime(&day);
  return kt::formatDate({day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, 0, 0, 0}, "dd-mmm-yy");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s BBSDIR\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  if (dir.back() != '/') dir += '/';
  const std::string usersPath = dir + "USERS.BBS";
  std::string users = readHostFile(usersPath);
  const std::size_t count = users.size() / kt::UserRecord::kSize;
  if (count == 0) {
    std::fprintf(stderr, "%s holds no users\n", usersPath.c_str());
    return 2;
  }
  Random random;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    kt::UserRecord user(std::string_view(users).substr(i * kt::UserRecord::kSize, kt::UserRecord::kSize));
    names.push_back(user.name());
    if (random.below(3) == 0) user.setLostCarriers(static_cast<std::int16_t>(1 + random.below(40)));
    users.replace(i * kt::UserRecord::kSize, kt::UserRecord::kSize, user.bytes());
  }
  writeHostFile(usersPath, users);

  const std::string logs = dir + "LOGS/";
  makeHostDirs(logs);
  const kt::DateTime now = kt::env().now();
  std::string log = logDate(now, 30) + " 04:00  KBBS Utilities Lost Carrier Check\r\n";
  // 10,000 calls of 10 lines; every tenth ends with a lost carrier.
  for (int call = 0; call < 10000; ++call) {
    const std::string date = logDate(now, 29 - call * 29 / 10000);
    const int start = (call * 7) % 1380;
    const std::string& name = names[random.below(static_cast<std::uint32_t>(count))];
    log += date + " " + logTime(start) + "  " + name + " online at 14400 baud\r\n";
    for (int line = 0; line < 8; ++line)
      log += date + " " + logTime(start + line + 1) + "  Read messages in area " + std::to_string(1 + line) + "\r\n";
    log += date + " " + logTime(start + 9) + "  " + name +
           (call % 10 == 3 ? " offline, Carrier lost\r\n" : " offline, normal log-off\r\n");
  }
  writeHostFile(logs + "SYSTEM.LOG", log);
  writeHostFile(logs + "CARRIER.TXT",
                "Your call of \x04 at \x14 ended with a lost carrier.\r\n"
                "Please log off with G next time, so that your time is counted right.\r\n");

  std::string big;
  const std::size_t target = 50u << 20;
  big.reserve(target + 100);
  const std::size_t perDay = target / 100;
  for (int day = 99; day >= 0; --day) {
    const std::string date = logDate(now, day);
    const std::size_t end = big.size() + perDay;
    for (int minute = 0; big.size() < end; ++minute)
      big += date + " " + logTime(minute / 40) + "  Caller " + std::to_string(minute % 97) + " read a bulletin\r\n";
  }
  writeHostFile(logs + "BIG.LOG", big);
  std::printf("%zu users, %zu log lines, %zu bytes of dated log in %s\n", count, static_cast<std::size_t>(100001),
              big.size(), logs.c_str());
  return 0;
}
