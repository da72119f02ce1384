// Runs of ktool that change the user base at the same time take turns: the
// user base afterwards is the one the same commands leave when run one after
// the other, in one order or the other.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "process/ktool_process.h"
#include "support/host_files.h"
#include "support/user_base_node.h"
#include "support/user_builders.h"

namespace kt::fixture {
namespace {

using Arguments = std::vector<std::string>;

constexpr int kUsers = 6000;

// Some thousands of users, so that the runs overlap: some deleted, names to sort, extended records out of
// order, all last seen long ago.
UserBaseBuilder busyBase() {
  UserBaseBuilder base;
  std::vector<int> order;
  const char* first[] = {"Zed", "Amy", "Bob", "Cy", "Di", "Ed", "Flo"};
  const char* last[] = {"Brown", "Smith", "Lee", "Gray", "Moss"};
  for (int i = 0; i < kUsers; ++i) {
    std::string name = std::string(first[i % 7]) + " " + last[(i / 7) % 5] + " " + std::to_string(i);
    base.add(UserRecordBuilder(name).security(static_cast<std::int16_t>(10 + i % 3 * 10)).lastCall("06-01-93").deleted(i % 5 == 0),
             ExtraUserRecordBuilder().alias(i % 4 == 0 ? "A" + std::to_string(i) : ""),
             LastReadRecordBuilder().board(1, static_cast<std::int16_t>(i)));
    order.push_back((i * 7) % kUsers);
  }
  base.extraOrder(order);
  return base;
}

struct Bbs {
  Bbs() {
    makeHostDirs(helpDir());
    writeHostFile(helpDir() + "/ktool.h01", "*main*\r\nMain help.\r\n*end*\r\n");
    static const UserBaseBuilder base = busyBase();
    base.write(bbs.bbsDir());
  }
  std::string helpDir() const { return bbs.root() + "/HELP"; }
  ProcessResult run(const Arguments& arguments) const {
    return runKtool(arguments, ktoolEnvironment(bbs, helpDir()), bbs.root());
  }
  std::string userBase() const {
    std::string all;
    for (const char* name : {"USERS.BBS", "KUSERS.BBS", "LASTREAD.BBS", "NAMEIDX.BBS"})
      all += std::string(name) + "=" + (hostFileExists(bbs.path(name)) ? readHostFile(bbs.path(name)) : "-") + "\n";
    return all;
  }
  TempBbs bbs;
};

std::string oneAfterTheOther(const Arguments& first, const Arguments& second) {
  Bbs bbs;
  EXPECT_EQ(bbs.run(first).exitStatus, 0);
  EXPECT_EQ(bbs.run(second).exitStatus, 0);
  return bbs.userBase();
}

TEST(UserBaseProcess, TwoRunsAtOnceLeaveWhatTheyLeaveOneAfterTheOther) {
  const struct {
    Arguments a, b;
  } pairs[] = {
      {{"PACK"}, {"SORT", "FLD"}},
      {{"KILL", "10", "10", "30", "PACK"}, {"PACK"}},
  };
  for (const auto& pair : pairs) {
    const std::string aFirst = oneAfterTheOther(pair.a, pair.b);
    const std::string bFirst = oneAfterTheOther(pair.b, pair.a);
    for (int round = 0; round < 3; ++round) {
      Bbs bbs;
      ProcessResult a, b;
      std::thread runA([&] { a = bbs.run(pair.a); });
      std::thread runB([&] { b = bbs.run(pair.b); });
      runA.join();
      runB.join();
      EXPECT_EQ(a.exitStatus, 0) << pair.a[0] << ": " << a.output << a.errors;
      EXPECT_EQ(b.exitStatus, 0) << pair.b[0] << ": " << b.output << b.errors;
      const std::string result = bbs.userBase();
      EXPECT_TRUE(result == aFirst || result == bFirst) << pair.a[0] << " with " << pair.b[0] << ", round " << round;
    }
  }
}

// A node logs a caller off and a new caller on while the command writes its
// new files (once the first bytes of the new USERS.BBS are seen, the caller's
// record has been read): the command does its work again on the files as the
// node left them, and nothing the node wrote is lost.
TEST(UserBaseProcess, WhatANodeWritesWhileARewriteRunsIsKept) {
  auto nodeWrites = [](const Bbs& bbs) {
    const UserBaseNode node{bbs.bbs.bbsDir()};
    node.countACall("Amy Brown 1");
    node.appendNewCaller();
  };
  for (const Arguments& command : {Arguments{"PACK"}, Arguments{"SORT", "FLD"}}) {
    std::string expected;
    {
      Bbs bbs;
      nodeWrites(bbs);
      EXPECT_EQ(bbs.run(command).exitStatus, 0);
      expected = bbs.userBase();
    }
    for (int round = 0; round < 3; ++round) {
      Bbs bbs;
      std::atomic<bool> done = false;
      std::atomic<bool> wrote = false;
      std::thread node([&] {
        const std::string newUsers = bbs.bbs.bbsDir() + ".USERS.BBS.new";
        std::error_code noFile;
        while (!done && !(std::filesystem::file_size(newUsers, noFile) > 0 && !noFile))
          std::this_thread::sleep_for(std::chrono::microseconds(20));
        if (done) return;
        nodeWrites(bbs);
        wrote = true;
      });
      const ProcessResult result = bbs.run(command);
      done = true;
      node.join();
      ASSERT_TRUE(wrote) << command[0];
      EXPECT_EQ(result.exitStatus, 0) << command[0] << ": " << result.output << result.errors;
      EXPECT_TRUE(bbs.userBase() == expected) << command[0] << ", round " << round;
    }
  }
}

}  // namespace
}  // namespace kt::fixture
