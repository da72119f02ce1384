// The demo's user base: three dozen callers of The Kestrel's Nest with
// aliases, comments, deleted and "No-Kill" users, the sysop, a co-sysop level
// that SORT keeps at the top, a few names that SORT cleans, and one broken
// link between USERS.BBS and KUSERS.BBS for RECOVER to repair. The extended
// records lie in another order than the users, as an earlier SORT leaves them.
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "demo_bbs.h"
#include "demo_dates.h"
#include "platform/env.h"
#include "support/user_builders.h"

namespace kt::demo {

using namespace kt::fixture;

namespace {

enum Status { kActive, kDeleted, kNoKill, kDeletedNoKill };

struct DemoUser {
  const char* name;
  const char* city;
  std::int16_t security;
  int daysSinceCall;
  Status status;
  const char* alias;
  const char* comment;
  // Flag sets A and B: A1 may upload to every area, A2 sees the sysop's
  // echoes, B3 writes doors, B8 is on the co-sysop rota.
  std::uint8_t flagsA = 0;
  std::uint8_t flagsB = 0;
};

// Security levels: 10 new callers, 20 regulars, 30 trusted, 50 file
// moderators, 90 co-sysops (pinned by SORT), 100 the sysop.
const DemoUser kUsers[] = {
    {"John Reese", "New York", 30, 1, kActive, "The Man in the Suit", "Helps new callers find their way"},
    {"Sameen Shaw", "New York", 30, 3, kActive, "Shaw", ""},
    {"Lionel Fusco", "Brooklyn", 20, 12, kActive, "", "Runs the sports echo"},
    {"Joss Carter", "Queens", 50, 2, kNoKill, "Detective", "File area moderator", 0x01},
    {"Root", "Unknown", 90, 0, kActive, "Root", "Co-sysop", 0x03, 0x80},
    {"Grace Hendricks", "Manhattan", 20, 40, kActive, "", ""},
    {"Leon Tao", "Newark", 10, 700, kActive, "Tao", "Owes the sysop a modem"},
    {"Dani Silva", "Hoboken", 10, 520, kActive, "", ""},
    {"Harper Rose", "Jersey City", 10, 410, kDeleted, "", "Asked to be removed"},
    {"Zoe Morgan", "Manhattan", 20, 15, kActive, "Fixer", "", 0x02},
    {"Logan Pierce", "Palo Alto", 20, 900, kActive, "", "Moved west"},
    {"Anthony Marconi", "Bronx", 10, 380, kActive, "Scarface", ""},
    {"Beecher,  Alonzo", "Brooklyn", 10, 60, kActive, "", "Name typed last name first"},
    {"Henry  Peck", "Washington", 10, 200, kActive, "", ""},
    {"Arthur Claypool", "Boston", 20, 1500, kNoKill, "", "Founding member, keep"},
    {"Will Ingram", "Manhattan", 30, 5, kActive, "Ingram", "", 0x00, 0x04},
    {"Nathan Ingram", "Manhattan", 90, 30, kActive, "", "Co-sysop emeritus", 0x03, 0x80},
    {"Hersh Kowalski", "Queens", 10, 800, kDeleted, "", ""},
    {"Jeremy Lambert", "Newark", 10, 1200, kActive, "", ""},
    {"Martine Rousseau", "Montreal", 10, 1000, kDeletedNoKill, "", "Deleted by mistake, protected"},
    {"Jason Greenfield", "Hoboken", 20, 8, kActive, "", ""},
    {"Caleb Phipps", "Manhattan", 10, 14, kActive, "Whiz Kid", "Writes doors in Pascal", 0x00, 0x04},
    {"Samantha Groves", "Texas", 20, 90, kActive, "", ""},
    {"Dominic Besson", "Bronx", 10, 450, kActive, "Mini", ""},
    {"Kara Stanton", "Virginia", 10, 2000, kActive, "", ""},
    {"Mark Snow", "Virginia", 20, 370, kActive, "", ""},
    {"Bear", "Kennel", 10, 4, kNoKill, "", "The sysop's dog has an account"},
    {"Iris Campbell", "Manhattan", 20, 21, kActive, "", "Counsellor of the chat room"},
    {"Shaw, Sameen", "New York", 10, 2, kActive, "", "Second account, to merge"},
    {"Matthew Reese", "Manhattan", 10, 650, kActive, "", ""},
    {"Peter Collier", "Brooklyn", 10, 30, kDeleted, "Vigilance", "Banned"},
    {"Gen Seymour", "Manhattan", 20, 11, kActive, "Gen", ""},
    {"Lou Mitchell", "Queens", 10, 1100, kActive, "", ""},
    {"Daniel Casey", "Seattle", 20, 6, kActive, "", ""},
};

std::string twoDigits(int value) { return std::string(1, char('0' + value / 10 % 10)) + char('0' + value % 10); }

UserRecordBuilder userRecord(const DemoUser& u, const DateTime& today, int number) {
  UserRecordBuilder user(u.name);
  user.city(u.city)
      .password("SECRET")
      .lastCall(dateDaysAgo(today, u.daysSinceCall), twoDigits(8 + number % 14) + ":" + twoDigits(number * 7 % 60))
      .security(u.security)
      .flags(0, u.flagsA)
      .flags(1, u.flagsB)
      .age(static_cast<std::uint8_t>(18 + number * 7 % 50))
      .timesCalled(static_cast<std::int16_t>(5 + number * 37 % 400))
      .messagesPosted(static_cast<std::int16_t>(number * 13 % 120))
      .transfers(static_cast<std::int16_t>(number * 3 % 17), static_cast<std::int16_t>(number * 11 % 90),
                 static_cast<std::uint16_t>(number * 211 % 2900), static_cast<std::uint16_t>(number * 977 % 14000));
  if (u.status == kDeleted || u.status == kDeletedNoKill) user.deleted();
  if (u.status == kNoKill || u.status == kDeletedNoKill) user.noKill();
  return user;
}

ExtraUserRecordBuilder extraRecord(const DemoUser& u, const DateTime& today, int number) {
  ExtraUserRecordBuilder extra;
  extra.alias(u.alias).comment(u.comment);
  extra.birthDate(dateDaysAgo(today, 7000 + number * 331));
  extra.firstCallDate(dateDaysAgo(today, u.daysSinceCall + 100 + number * 17));
  extra.minutesOnline(60 + number * 293);
  return extra;
}

LastReadRecordBuilder lastReadRecord(int number) {
  LastReadRecordBuilder lastRead;
  for (int board = 1; board <= 6; ++board) lastRead.board(board, static_cast<std::int16_t>((number * 31 + board * 7) % 250));
  return lastRead;
}

}  // namespace

void addDemoUsers(DemoBbs& bbs) {
  const DateTime today = env().now();
  UserBaseBuilder base;
  base.add(UserRecordBuilder(bbs.sysopName)
               .city("New York")
               .password("SECRET")
               .lastCall(dateDaysAgo(today, 0), "07:30")
               .security(100)
               .flags(0, 0xFF)
               .flags(1, 0x80)
               .age(45)
               .timesCalled(2211)
               .messagesPosted(812)
               .transfers(140, 388, 21500, 60210)
               .noKill(),
           ExtraUserRecordBuilder().alias("Admin").comment("The sysop").firstCallDate(dateDaysAgo(today, 3000)),
           lastReadRecord(0));
  int number = 1;
  for (const DemoUser& u : kUsers) {
    base.add(userRecord(u, today, number), extraRecord(u, today, number), lastReadRecord(number));
    ++number;
  }

  // The extended records in the order an earlier SORT left them: a fixed
  // stride through the file, wrapping around (a permutation, since the stride
  // is prime to the user count).
  const int count = static_cast<int>(base.userCount());
  int stride = 7;
  while (std::gcd(stride, count) != 1) ++stride;
  std::vector<int> positions;
  for (int i = 0; i < count; ++i) positions.push_back(i * stride % count);
  base.extraOrder(positions);
  // "Dominic Besson" lost his link: his extended record pointer is broken.
  base.pointExtraAt(24, -1);
  base.write(bbs.hostBbsDir);

  bbs.nightlyScript.push_back("; User base: repair the links first, so that PACK meets no broken one; then remove");
  bbs.nightlyScript.push_back("; callers of levels 10 to 20 silent for a year, and sort by last and first name.");
  bbs.nightlyScript.push_back("RECOVER");
  bbs.nightlyScript.push_back("KILL 10 20 365 PACK");
  bbs.nightlyScript.push_back("SORT FL");
}

}  // namespace kt::demo
