// The user base never needs repair by hand: a run of PACK, SORT, RECOVER,
// KILL or a command that changes records in place that is killed, cut off by
// a power failure, or whose file operation fails, at any single step
// leaves either the old user base or the new one once the next run has looked
// at it (never a mix, never a stray file), and that next run then does its
// work as if nothing had happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "support/killed_run.h"
#include "support/user_test_bbs.h"
#include "users/user_base_lock.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::ExtraUserRecordBuilder;
using fixture::LastReadRecordBuilder;
using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;
using fixture::UserTestBbs;

constexpr unsigned kSteps = fault_op::kMutating | fault_op::kSync;

// Every file of bbsDir but the configuration (which names the test's own
// directories), hidden ones included, with its bytes.
using State = std::map<std::string, std::string>;

State directoryState(const UserTestBbs& test) {
  const std::set<std::string> configuration = {"CONFIG.BBS", "KCONFIG.BBS", "ENGLISH.LNG", "LANGUAGE.CTL"};
  State all;
  for (const auto& entry : std::filesystem::directory_iterator(test.bbs.bbsDir()))
    if (entry.is_regular_file() && !configuration.count(entry.path().filename()))
      all[entry.path().filename()] = fixture::readHostFile(entry.path());
  return all;
}

// The names and sizes, for messages.
std::string summary(const State& state) {
  std::string text;
  for (const auto& [name, bytes] : state) text += name + "(" + std::to_string(bytes.size()) + ") ";
  return text;
}

State withoutBytesOfBackups(State state) {
  for (auto& [name, bytes] : state)
    if (name.ends_with(".BAK")) bytes.clear();
  return state;
}

// Extended records shuffled (as after a SORT) or in user order (as after a PACK).
UserBaseBuilder testBase(bool shuffled = true) {
  UserBaseBuilder base;
  auto user = [](const char* name) { return UserRecordBuilder(name).lastCall("06-01-93"); };
  base.add(user("Zed, Brown").security(10), ExtraUserRecordBuilder().alias("Z"), LastReadRecordBuilder().board(1, 1));
  base.add(user("Gone User").deleted(), {}, LastReadRecordBuilder().board(1, 2));
  base.add(user("Sysop").security(100), {}, LastReadRecordBuilder().board(1, 3));
  base.add(user("Amy  Lee").security(10).deleted().noKill(), ExtraUserRecordBuilder().comment("c"),
           LastReadRecordBuilder().board(1, 4));
  base.add(user("Bob Broken").security(10), {}, LastReadRecordBuilder().board(1, 5));
  if (shuffled) base.extraOrder({2, 4, 0, 1, 3});
  return base;
}

struct Command {
  const char* name;
  std::function<void()> run;
  UserBaseBuilder base;
  std::function<void()> firstHalf;  // a state the command passes through that is whole by itself
};

// Files of several pages, so that a power failure can keep some pages of a
// file and lose others.
UserBaseBuilder largerBase() {
  UserBaseBuilder base;
  std::vector<int> order;
  for (int i = 0; i < 60; ++i) {
    base.add(UserRecordBuilder("User " + std::to_string(59 - i)).lastCall("06-01-93").security(10).deleted(i % 3 == 0),
             ExtraUserRecordBuilder().alias(i % 4 == 0 ? "A" + std::to_string(i) : ""),
             LastReadRecordBuilder().board(1, static_cast<std::int16_t>(i)));
    order.push_back((i * 7) % 60);
  }
  base.extraOrder(order);
  return base;
}

std::vector<Command> commands() {
  UserBaseBuilder broken = testBase();
  broken.pointExtraAt(4, -1);
  UserBaseBuilder brokenInOrder = testBase(false);
  brokenInOrder.pointExtraAt(1, 7);
  return {
      {"PACK", [] { packCommand(""); }, testBase(), {}},
      {"PACK in user order", [] { packCommand(""); }, testBase(false), {}},
      {"SORT", [] { sortCommand("LF"); }, testBase(), {}},
      {"RECOVER", [] { recoverCommand(""); }, broken, {}},
      {"RECOVER in user order", [] { recoverCommand(""); }, brokenInOrder, {}},
      {"KILL", [] { killCommand("10 10 30 PACK"); }, testBase(), [] { killCommand("10 10 30"); }},
      {"PACK of pages", [] { packCommand(""); }, largerBase(), {}},
      {"SORT of pages", [] { sortCommand("F"); }, largerBase(), {}},
      {"KILL of pages", [] { killCommand("10 10 30 PACK"); }, largerBase(), [] { killCommand("10 10 30"); }},
      {"HIGHMSG of pages", [] { highMsgCommand("7"); }, largerBase(), {}},
      {"GAS of pages", [] { gasCommand("10 4"); }, largerBase(), {}},
      {"GAS of pages in KUSERS.BBS", [] { gasCommand("10 8"); }, largerBase(), {}},
  };
}

// What a command leaves when it runs undisturbed, and the whole states it may
// pass through.
struct Outcome {
  State before, after;
  std::string screen;
  std::set<State> whole;
  int steps = 0;
};

Outcome cleanRun(const Command& command) {
  Outcome outcome;
  UserTestBbs test;
  test.write(command.base);
  outcome.before = directoryState(test);
  if (command.firstHalf) {
    command.firstHalf();
    outcome.whole.insert(directoryState(test));
    test.write(command.base);
  }
  test.fake.reset();
  test.screen.clear();
  command.run();
  outcome.steps = test.fake.count(kSteps);
  outcome.after = directoryState(test);
  outcome.screen = test.screen.text();
  outcome.whole.insert(outcome.before);
  outcome.whole.insert(outcome.after);
  return outcome;
}

// After the disturbed run: the next run's first look leaves a whole state and
// says what it did; the command then does its work as in an undisturbed run.
void expectTheNextRunMendsIt(UserTestBbs& test, const Command& command, const Outcome& clean, const std::string& what) {
  const State left = directoryState(test);
  test.screen.clear();
  { const FamilyLock userBase = holdUserBase(); }
  const State mended = directoryState(test);
  EXPECT_TRUE(clean.whole.count(mended)) << what << " left: " << summary(left) << "\nmended into: " << summary(mended);
  const std::string said = test.screen.text();
  if (left == mended) {
    EXPECT_EQ(said, "") << what;
  } else {
    EXPECT_TRUE(said == "An interrupted rewrite of the user base was completed.\r\n" ||
                said == "An interrupted rewrite of the user base was undone.\r\n" ||
                said == "An interrupted change of the user base was completed.\r\n" ||
                said == "An interrupted change of the user base was undone.\r\n")
        << what << ": " << said;
  }

  test.screen.clear();
  EXPECT_NO_THROW(command.run()) << what;
  // The same files; their bytes as an undisturbed run leaves them, but for
  // the backups a RECOVER makes of a user base that was already new.
  const State after = directoryState(test);
  EXPECT_EQ(summary(withoutBytesOfBackups(after)), summary(withoutBytesOfBackups(clean.after))) << what;
  EXPECT_TRUE(withoutBytesOfBackups(after) == withoutBytesOfBackups(clean.after)) << what;
  if (mended == clean.before) EXPECT_TRUE(after == clean.after) << what;
  // From the old user base the run says what an undisturbed run says.
  if (mended == clean.before) EXPECT_EQ(test.screen.text(), clean.screen) << what;
}

TEST(UserBaseFaults, AKillAtAnyStepIsMendedByTheNextRun) {
  for (const Command& command : commands()) {
    const Outcome clean = cleanRun(command);
    ASSERT_GT(clean.steps, 8) << command.name;
    for (int n = 1; n <= clean.steps; ++n) {
      UserTestBbs test;
      test.write(command.base);
      test.fake.reset();
      test.fake.killAt(kSteps, n);
      const int status = ::fixture::runInChild(command.run);
      test.fake.reset();
      ASSERT_EQ(status, FaultInjectingEnv::kKilledStatus) << command.name << " killed at " << n;
      expectTheNextRunMendsIt(test, command, clean, std::string(command.name) + " killed at " + std::to_string(n));
    }
  }
}

TEST(UserBaseFaults, AFailureAtAnyStepEndsThroughTheTrapAndIsMendedByTheNextRun) {
  for (const Command& command : commands()) {
    const Outcome clean = cleanRun(command);
    for (int n = 1; n <= clean.steps; ++n) {
      UserTestBbs test;
      test.write(command.base);
      test.fake.reset();
      test.fake.failAt(kSteps, n, dos_error::kDiskFull);
      EXPECT_THROW(command.run(), DosError) << command.name << " failing at " << n;
      test.fake.reset();
      expectTheNextRunMendsIt(test, command, clean, std::string(command.name) + " failing at " + std::to_string(n));
    }
  }
}

// A power failure at any step: what was not flushed is lost (seed 0), or a
// crash state drawn from a seed keeps some of it (pages of files, changes of
// the directory), and the restart mends the user base as after a kill.
TEST(UserBaseFaults, APowerCutAtAnyStepIsMendedByTheNextRun) {
  for (const Command& command : commands()) {
    const Outcome clean = cleanRun(command);
    for (std::uint64_t seed : {0, 1, 2, 3}) {
      for (int n = 1; n <= clean.steps; ++n) {
        UserTestBbs test;
        test.write(command.base);
        test.fake.reset();
        test.fake.powerCutAt(kSteps, n, seed);
        const int status = ::fixture::runInChild(command.run);
        test.fake.reset();
        const std::string what =
            std::string(command.name) + " cut at " + std::to_string(n) + ", seed " + std::to_string(seed);
        ASSERT_EQ(status, FaultInjectingEnv::kKilledStatus) << what;
        expectTheNextRunMendsIt(test, command, clean, what);
      }
    }
  }
}

// Once one operation has failed, every later rename and delete fails too:
// nothing can be put back or finished at once.
class RestoreFailsEnv : public FaultInjectingEnv {
 public:
  using FaultInjectingEnv::FaultInjectingEnv;
  void rename(const std::string& from, const std::string& to) override {
    if (failed()) throw DosError(dos_error::kPermissionDenied, "rename refused");
    FaultInjectingEnv::rename(from, to);
  }
  void remove(const std::string& path) override {
    if (failed()) throw DosError(dos_error::kPermissionDenied, "delete refused");
    FaultInjectingEnv::remove(path);
  }
};

TEST(UserBaseFaults, WhenCleaningUpFailsTooTheNextRunStillMendsIt) {
  for (const Command& command : commands()) {
    const Outcome clean = cleanRun(command);
    for (int n = 1; n <= clean.steps; ++n) {
      UserTestBbs test;
      test.write(command.base);
      RestoreFailsEnv failing(realEnv());
      failing.fixedNow = test.fake.fixedNow;
      failing.fixedDiskSpace = test.fake.fixedDiskSpace;
      failing.fixedFreeMemory = test.fake.fixedFreeMemory;
      {
        ScopedEnv use(failing);
        failing.failAt(kSteps, n, dos_error::kDiskFull);
        EXPECT_THROW(command.run(), DosError) << command.name << " " << n;
      }
      expectTheNextRunMendsIt(test, command, clean, std::string(command.name) + " unmended at " + std::to_string(n));
    }
  }
}

}  // namespace
}  // namespace kt
