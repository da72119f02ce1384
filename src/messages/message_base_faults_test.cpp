// A TWIT, a CLEANMSG or a POST that fails at any change or flush, is killed at
// any operation, or is cut off by a power failure at any change or flush,
// leaves the message base sound, or the next run of the same command (or,
// after a POST, a TWIT) makes it so; the base then holds exactly what runs
// without faults would have left: nothing lost, no message half there, no
// file of the program's own left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "messages/mark_message_deleted.h"
#include "messages/message_commands.h"
#include "messages/posting_session.h"
#include "support/killed_run.h"
#include "support/message_base_invariants.h"
#include "support/message_test_bbs.h"

namespace kt {
namespace {

using namespace fixture;

constexpr unsigned kEveryOperation = fault_op::kMutating | fault_op::kOpenRead | fault_op::kRead | fault_op::kSync |
                                     fault_op::kLock;
constexpr unsigned kEveryChange = fault_op::kMutating | fault_op::kSync;
// Seed 0: all that was not flushed is lost; the others: pages and directory
// changes that reached the disk or not.
constexpr std::uint64_t kPowerCutSeeds[] = {0, 1, 2, 3};

// Bob's messages in two reads of headers, some messages deleted before.
MessageBaseBuilder twitBase() {
  MessageBaseBuilder base;
  for (int i = 0; i < 720; ++i) {
    const bool bob = i == 0 || i == 3 || i == 250 || i == 700 || i == 710;
    const bool deleted = i == 2 || i == 3 || i == 705;
    base.add({.board = i % 4 + 1, .toName = i % 2 ? "All" : "Sysop", .fromName = bob ? "Bob" : "Carol",
              .deleted = deleted});
  }
  return base;
}

// Subjects with reply marks in both reads of headers, some far apart; the
// subject of header 700 spans the page boundary at 131072, so a power failure
// can leave its new length byte over its old text.
MessageBaseBuilder cleanBase() {
  MessageBaseBuilder base;
  for (int i = 0; i < 720; ++i) {
    const bool reply = i == 0 || i == 1 || i == 90 || i == 700 || i == 719;
    base.add({.board = i % 4 + 1, .subject = reply ? "Re: Re: Meeting " + std::to_string(i) : "Plain"});
  }
  return base;
}

MessageBaseBuilder postBase() {
  MessageBaseBuilder base;
  base.add({.board = 2, .fromName = "Alice"});
  base.add({.board = 3, .fromName = "Bob", .deleted = true});
  return base;
}

struct Command {
  const char* name;
  MessageBaseBuilder (*base)();
  std::function<void(MessageTestBbs&)> run;
  bool newBase = false;  // no file of the base there yet
  void prepare(MessageTestBbs& t) const {
    if (!newBase) base().writeTo(t.bbs.msgBaseDir());
  }
};

void runIgnoringFailure(MessageTestBbs& t, const Command& command) {
  try {
    command.run(t);
  } catch (const DosError&) {
  }
}

std::string postFile(MessageTestBbs& t) {
  const std::string path = t.bbs.tempDir() + "NOTICE.TXT";
  writeHostFile(path, "All is well.\r\n");
  return path;
}

const Command kTwit{"TWIT /FBOB", twitBase, [](MessageTestBbs&) { twitCommand("/FBOB"); }};
const Command kCleanMsg{"CLEANMSG", cleanBase, [](MessageTestBbs&) { cleanMsgCommand(""); }};
// One message marked on its own, as a single deletion does it.
void markOne(MessageTestBbs& t) {
  MessageHeaderRecord header(t.read(kHostHeaderFile).substr(250 * 187, 187));
  markMessageDeleted(250, header);
}
const Command kMark{"markMessageDeleted", twitBase, markOne};
void post(MessageTestBbs& t) { postCommand("2 " + postFile(t) + " All Sysop Notice"); }
const Command kPost{"POST", postBase, post};
const Command kFirstPost{"POST into a new base", postBase, post, true};

// The five files after `runs` runs of the command without faults, and the
// operations of `kinds` its first run makes.
struct Reference {
  std::vector<std::string> files;  // after 0, 1, 2 runs
  int operations = 0;
};
Reference reference(const Command& command, unsigned kinds) {
  Reference r;
  MessageTestBbs t;
  command.prepare(t);
  r.files.push_back(t.allFiles());
  t.fake.reset();
  command.run(t);
  r.operations = t.fake.count(kinds);
  r.files.push_back(t.allFiles());
  command.run(t);
  r.files.push_back(t.allFiles());
  return r;
}

// Names in the base's directory that are the program's own (hidden): none
// once a run has ended well.
std::string ownFilesLeft(MessageTestBbs& t) {
  std::string left;
  for (const auto& entry : std::filesystem::directory_iterator(t.bbs.msgBaseDir()))
    if (entry.path().filename().string()[0] == '.') left += entry.path().filename().string() + " ";
  return left;
}

// After the faulted run and one run without faults, the base is what one
// run, or (a POST that got past its header) two, would have left.
void expectConverged(MessageTestBbs& t, const Command& command, const Reference& r, bool twice) {
  t.fake.reset();
  command.run(t);
  EXPECT_EQ(messageBaseFaultText(t.bbs.msgBaseDir()), "");
  EXPECT_EQ(ownFilesLeft(t), "");
  const std::string files = t.allFiles();
  if (twice)
    EXPECT_TRUE(files == r.files[1] || files == r.files[2]);
  else
    EXPECT_EQ(files, r.files[1]);
}

const Command* const kCommands[] = {&kTwit, &kCleanMsg, &kMark, &kPost, &kFirstPost};
bool aSecondRunChangesNothing(const Command* command) { return command != &kPost && command != &kFirstPost; }

TEST(MessageBaseFaults, EveryFailedChangeOrFlushIsMadeGoodByTheNextRun) {
  for (const Command* command : kCommands) {
    const Reference r = reference(*command, kEveryChange);
    ASSERT_GT(r.operations, 1) << command->name;
    for (int n = 1; n <= r.operations; ++n) {
      SCOPED_TRACE(std::string(command->name) + ", change " + std::to_string(n));
      MessageTestBbs t;
      command->prepare(t);
      t.fake.failAt(kEveryChange, n, dos_error::kDiskFull);
      runIgnoringFailure(t, *command);
      EXPECT_TRUE(t.fake.failed());
      expectConverged(t, *command, r, !aSecondRunChangesNothing(command));
    }
  }
}

TEST(MessageBaseFaults, EveryKilledRunIsMadeGoodByTheNextRun) {
  for (const Command* command : kCommands) {
    const Reference r = reference(*command, kEveryOperation);
    for (int n = 1; n <= r.operations; ++n) {
      SCOPED_TRACE(std::string(command->name) + ", operation " + std::to_string(n));
      MessageTestBbs t;
      command->prepare(t);
      const int status = ::fixture::runInChild([&] {
        t.fake.killAt(kEveryOperation, n);
        command->run(t);
      });
      EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus);
      expectConverged(t, *command, r, !aSecondRunChangesNothing(command));
    }
  }
}

// A power failure: what was not flushed is lost, or (other seeds) any pages
// of it and any directory changes since the last flush reached the disk.
TEST(MessageBaseFaults, EveryPowerCutIsMadeGoodByTheNextRun) {
  for (const Command* command : kCommands) {
    const Reference r = reference(*command, kEveryChange);
    for (std::uint64_t seed : kPowerCutSeeds) {
      for (int n = 1; n <= r.operations; ++n) {
        SCOPED_TRACE(std::string(command->name) + ", seed " + std::to_string(seed) + ", change " + std::to_string(n));
        MessageTestBbs t;
        command->prepare(t);
        const int status = ::fixture::runInChild([&] {
          t.fake.powerCutAt(kEveryChange, n, seed);
          command->run(t);
        });
        EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus);
        expectConverged(t, *command, r, !aSecondRunChangesNothing(command));
      }
    }
  }
}

// A TWIT after a killed POST also leaves the base sound.
TEST(MessageBaseFaults, ATwitAfterAKilledPostLeavesTheBaseSound) {
  const Reference r = reference(kPost, kEveryOperation);
  for (int n = 1; n <= r.operations; ++n) {
    SCOPED_TRACE(n);
    MessageTestBbs t;
    postBase().writeTo(t.bbs.msgBaseDir());
    ::fixture::runInChild([&] {
      t.fake.killAt(kEveryOperation, n);
      kPost.run(t);
    });
    t.fake.reset();
    twitCommand("/FNOBODY");
    EXPECT_EQ(messageBaseFaultText(t.bbs.msgBaseDir()), "");
  }
}

// A disk that fills up during a POST: every file extended is cut back, the
// counters are never raised for a message that is not there.
TEST(MessageBaseFaults, APostOnAFullDiskLeavesNoMessageOrAWholeOne) {
  const Reference r = reference(kPost, fault_op::kWrite);
  const std::uint64_t blocks = 256, index = 3, addressee = 36, header = 187, info = 406;
  std::uint64_t limits[] = {0, blocks - 1, blocks, blocks + index - 1, blocks + index, blocks + index + addressee - 1,
                            blocks + index + addressee + header - 1, blocks + index + addressee + header,
                            blocks + index + addressee + header + info - 1};
  for (std::uint64_t limit : limits) {
    SCOPED_TRACE(limit);
    MessageTestBbs t;
    postBase().writeTo(t.bbs.msgBaseDir());
    postFile(t);
    t.fake.diskFullAfter(limit);
    runIgnoringFailure(t, kPost);
    EXPECT_TRUE(t.fake.failed());
    if (limit < blocks + index + addressee + header) {
      EXPECT_EQ(t.allFiles(), r.files[0]);
    } else {
      EXPECT_EQ(t.read(kHostHeaderFile), postBase().headerBytes() + t.read(kHostHeaderFile).substr(2 * 187));
      EXPECT_EQ(t.read(kHostInfoFile), postBase().infoBytes());  // short of the message, never beyond it
    }
    expectConverged(t, kPost, r, true);
  }
}

// A run of posts from memory, as LOSTCARRIER makes them: seven texts of 40
// blocks each, so that they are written three, three and one at a time.
constexpr int kRunLength = 7;
std::string runText(int i) { return std::string(10000, static_cast<char>('a' + i)); }

void postRun(MessageTestBbs& t) {
  PostingSession session;
  for (int i = 0; i < kRunLength; ++i) {
    PostRequest request;
    request.boardText = "4";
    request.filePath = t.bbs.tempDir() + "ktool.tmp";
    request.toName = "Caller " + std::to_string(i);
    request.fromName = "Sysop";
    request.subject = "Carrier Lost";
    request.isPrivate = true;
    request.deleteAfter = true;
    request.text = runText(i);
    session.post(request);
  }
  session.finish();
}

// The base of postBase with the first `posted` messages of the run and then
// the message of one POST behind them.
MessageBaseBuilder runThenPost(int posted) {
  MessageBaseBuilder base = postBase();
  const std::string pid = "\x01PID: KTool v0.44 \r";
  auto written = [&](MessageSpec m) {
    m.zone = 0, m.net = 0, m.node = 0, m.attributes = 0x60, m.postTime = "16:05";
    return m;
  };
  for (int i = 0; i < posted; ++i)
    base.add(written({.board = 4, .toName = "Caller " + std::to_string(i), .fromName = "Sysop",
                      .subject = "Carrier Lost", .text = pid + runText(i), .isPrivate = true}));
  base.add(written({.board = 2, .toName = "All", .fromName = "Sysop", .subject = "Notice",
                    .text = pid + "All is well.\r\n"}));
  return base;
}

// A run killed at any operation, failing at any write, or cut off by a power
// failure at any change or flush, leaves the first of its messages whole and
// in order and no part of the others: the next POST makes the base sound and
// adds its message behind them.
TEST(MessageBaseFaults, ARunOfPostsStoppedAnywhereLeavesItsFirstMessagesWhole) {
  std::vector<std::string> reachable;
  for (int posted = 0; posted <= kRunLength; ++posted) {
    MessageTestBbs t;
    runThenPost(posted).writeTo(t.bbs.msgBaseDir());
    reachable.push_back(t.allFiles());
  }
  int operations = 0, writes = 0, changes = 0;
  {
    MessageTestBbs t;
    postBase().writeTo(t.bbs.msgBaseDir());
    postRun(t);
    operations = t.fake.count(kEveryOperation);
    writes = t.fake.count(fault_op::kWrite);
    changes = t.fake.count(kEveryChange);
  }
  enum class Way { kKill, kFail, kPowerCut };
  struct Stop {
    Way way;
    int nth;
    std::uint64_t seed = 0;
  };
  std::vector<Stop> stops;
  for (int n = 1; n <= operations; ++n) stops.push_back({Way::kKill, n});
  for (int n = 1; n <= writes; ++n) stops.push_back({Way::kFail, n});
  for (std::uint64_t seed : kPowerCutSeeds)
    for (int n = 1; n <= changes; ++n) stops.push_back({Way::kPowerCut, n, seed});
  for (const Stop& stop : stops) {
    const char* way = stop.way == Way::kKill   ? "killed at operation "
                      : stop.way == Way::kFail ? "failed at write "
                                               : "power cut at change ";
    SCOPED_TRACE(way + std::to_string(stop.nth) + " (seed " + std::to_string(stop.seed) + ")");
    MessageTestBbs t;
    postBase().writeTo(t.bbs.msgBaseDir());
    if (stop.way == Way::kFail) {
      t.fake.failAt(fault_op::kWrite, stop.nth, dos_error::kDiskFull);
      EXPECT_THROW(postRun(t), DosError);
    } else {
      const int status = ::fixture::runInChild([&] {
        if (stop.way == Way::kKill)
          t.fake.killAt(kEveryOperation, stop.nth);
        else
          t.fake.powerCutAt(kEveryChange, stop.nth, stop.seed);
        postRun(t);
      });
      EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus);
    }
    t.fake.reset();
    post(t);
    EXPECT_EQ(messageBaseFaultText(t.bbs.msgBaseDir()), "");
    EXPECT_EQ(ownFilesLeft(t), "");
    const std::size_t headers = t.read(kHostHeaderFile).size() / 187;
    ASSERT_GE(headers, 3u);
    ASSERT_LE(headers - 3, static_cast<std::size_t>(kRunLength));
    EXPECT_EQ(t.allFiles(), reachable[headers - 3]);
  }
}

}  // namespace
}  // namespace kt
