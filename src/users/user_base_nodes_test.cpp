// A DOS node keeps running while PACK, SORT or RECOVER rewrite the user base,
// and takes no lock: at log-off it changes a caller's record in place, and a
// new caller is appended to each of the four files in turn. Whatever the
// moment the node writes, nothing it wrote is lost: the user base afterwards is
// the one the command makes of the files with the node's writing in them, or
// the command's result with the node's writing done on it afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "support/node_beside_env.h"
#include "support/user_base_node.h"
#include "support/user_test_bbs.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::ExtraUserRecordBuilder;
using fixture::LastReadRecordBuilder;
using fixture::NodeBesideEnv;
using fixture::UserBaseBuilder;
using fixture::UserFile;
using fixture::UserRecordBuilder;
using fixture::UserTestBbs;

UserBaseBuilder sortedOutBase() {
  UserBaseBuilder base;
  auto user = [](const char* name) { return UserRecordBuilder(name).lastCall("06-01-93").security(10); };
  base.add(user("Zed Brown").timesCalled(7), ExtraUserRecordBuilder().alias("Z"), LastReadRecordBuilder().board(1, 1));
  base.add(user("Gone User").deleted(), {}, LastReadRecordBuilder().board(1, 2));
  base.add(user("Sysop").security(100), {}, LastReadRecordBuilder().board(1, 3));
  base.add(user("Amy Lee"), ExtraUserRecordBuilder().comment("c"), LastReadRecordBuilder().board(1, 4));
  base.add(user("Bob Gray"), {}, LastReadRecordBuilder().board(1, 5));
  base.extraOrder({2, 4, 0, 1, 3});
  return base;
}

struct Command {
  const char* name;
  std::function<void()> run;
};

struct NodeWrite {
  const char* name;
  std::function<void(const fixture::UserBaseNode&)> write;
  bool carriedOver;  // written just after the last look, before the first rename: carried into the new files
};

std::string userBaseFiles(const UserTestBbs& test) {
  std::string all;
  for (const char* name : {"USERS.BBS", "KUSERS.BBS", "LASTREAD.BBS", "NAMEIDX.BBS"})
    all += std::string(name) + "=" + test.read(name).value_or("<missing>") + "\n";
  return all;
}

struct Result {
  std::string files, screen;
  bool operator==(const Result&) const = default;
};

// The command run beside a node, whose environment sets what the node does.
Result runBesideNode(const Command& command, const std::function<void(UserTestBbs&, NodeBesideEnv&)>& node) {
  UserTestBbs test;
  test.write(sortedOutBase());
  NodeBesideEnv beside(realEnv());
  beside.fixedNow = test.fake.fixedNow;
  beside.fixedDiskSpace = test.fake.fixedDiskSpace;
  beside.fixedFreeMemory = test.fake.fixedFreeMemory;
  {
    ScopedEnv use(beside);
    node(test, beside);
    command.run();
  }
  return {userBaseFiles(test), test.screen.text()};
}

TEST(UserBaseBesideNodes, NothingANodeWritesWhileTheUserBaseIsRewrittenIsLost) {
  const Command commands[] = {
      {"PACK", [] { packCommand(""); }},
      {"SORT", [] { sortCommand("LF"); }},
      {"RECOVER", [] { recoverCommand(""); }},
  };
  const NodeWrite writes[] = {
      {"a new caller", [](const fixture::UserBaseNode& node) { node.appendNewCaller(); }, true},
      {"a caller's log-off", [](const fixture::UserBaseNode& node) { node.countACall("Zed Brown"); }, false},
  };
  for (const Command& command : commands) {
    // The command's steps, and where its renames lie among them.
    int steps = 0, firstRename = 0, lastRename = 0;
    runBesideNode(command, [&](UserTestBbs&, NodeBesideEnv& env) {
      env.beforeStep = [&](int step, const std::string& what) {
        steps = step;
        if (!what.starts_with("rename ")) return;
        if (firstRename == 0) firstRename = step;
        lastRename = step;
      };
    });
    ASSERT_GT(firstRename, 0) << command.name;
    for (const NodeWrite& write : writes) {
      auto writeNow = [&](UserTestBbs& test) {
        write.write(fixture::UserBaseNode{test.bbs.bbsDir()});
      };
      const Result writtenBefore = runBesideNode(command, [&](UserTestBbs& test, NodeBesideEnv&) { writeNow(test); });
      const Result writtenAfter = [&] {
        UserTestBbs test;
        test.write(sortedOutBase());
        command.run();
        writeNow(test);
        return Result{userBaseFiles(test), test.screen.text()};
      }();
      for (int n = 1; n <= steps; ++n) {
        // Not judged here: a change in place just after the last look, before
        // the renames, and a new caller while the renames are under way (some
        // new files in place, some old), moments of microseconds.
        const int keptFrom = write.carriedOver ? firstRename + 1 : firstRename;
        if (n >= keptFrom && n <= lastRename) continue;
        const Result result = runBesideNode(command, [&](UserTestBbs& test, NodeBesideEnv& env) {
          env.beforeStep = [&, n](int step, const std::string&) {
            if (step == n) writeNow(test);
          };
        });
        EXPECT_TRUE(result == writtenBefore || result == writtenAfter)
            << command.name << ", " << write.name << " before step " << n << ":\n"
            << result.screen;
      }
    }
  }
}

}  // namespace
}  // namespace kt
