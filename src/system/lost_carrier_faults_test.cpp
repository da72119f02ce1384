// LOSTCARRIER cut off at any step (a failed write, a kill, a power cut) and
// run again, and beside a node logging calls at full speed: every lost
// carrier gets one notice and one count, the log keeps every line once and
// one marker behind the lines examined.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

#include "common/program_exit.h"
#include "common/text_file.h"
#include "support/killed_run.h"
#include "system/lost_carrier_test_support.h"

namespace kt {
namespace {

// How a run is cut off at its nth changing step.
struct CutOff {
  const char* name;
  enum { kFailure, kKill, kPowerCut } how;
  // Read only for a power cut; the other two kinds leave it at 0.
  std::uint64_t seed = 0;
};

// Each entry is tried at each step of the run, so one more entry adds as many cut-off runs (each
// with its second run) as the check has steps.
const CutOff kCutOffs[] = {
    {"failed write", CutOff::kFailure},
    {"kill", CutOff::kKill},
    {"power cut", CutOff::kPowerCut, 0},
    {"power cut, seed 1", CutOff::kPowerCut, 1},
    {"power cut, seed 2", CutOff::kPowerCut, 2},
    {"power cut, seed 3", CutOff::kPowerCut, 3},
    {"power cut, seed 4", CutOff::kPowerCut, 4},
};

// The same mask counts the steps of an undisturbed run and arms the cut-offs. With two different
// masks the nth step would no longer be the one counted.
constexpr unsigned kSteps = fault_op::kMutating | fault_op::kSync;

class LostCarrierFaultsTest : public LostCarrierTest {
 protected:
  // Called by the tests themselves, not by gtest (which looks for SetUp), since the loops need a
  // fresh start for each case. The message base and the log's directory are removed whole, so that
  // a check record or stray file left by one cut-off can't influence the next.
  void setUp() {
    writeUsers({withCount("Ann Lee", 0), withCount("Cy Young", 5)});
    fixture::removeHostTree(bbs_.bbs.msgBaseDir());
    fixture::makeHostDirs(bbs_.bbs.msgBaseDir());
    fixture::MessageBaseBuilder().writeTo(bbs_.bbs.msgBaseDir());
    fixture::removeHostTree(bbs_.host("C:\\LOGS"));
    bbs_.writeOnC(kLog, kTwoLostCarriers);
  }
  // Runs the check cut off as `cut` says at step `nth`.
  void runCutOff(const CutOff& cut, int nth) {
    bbs_.fake.reset();
    // A failed write comes back as an exception and can be caught here; the run may end as a
    // DosError or as a ProgramExit, and either is an expected way to stop. A kill or power cut
    // ends the process itself, so those run in a child and the test lives on to do the second run.
    if (cut.how == CutOff::kFailure) {
      bbs_.fake.failAt(kSteps, nth);
      try {
        run();
      } catch (const DosError&) {
      } catch (const ProgramExit&) {
      }
    } else {
      ::fixture::runInChild([&] {
        if (cut.how == CutOff::kKill)
          bbs_.fake.killAt(kSteps, nth);
        else
          bbs_.fake.powerCutAt(kSteps, nth, cut.seed);
        run();
      });
    }
    // Disarms the fault, so that the run that follows goes through undisturbed.
    bbs_.fake.reset();
  }
  // Sorted, because a directory iterator gives no fixed order. Names with a leading dot are listed
  // too, so a check record left behind shows up.
  std::vector<std::string> names(const std::string& hostDir) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(hostDir)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  // The addressees of the headers in MSGHDR.BBS, each with its number of messages.
  std::map<std::string, int> addressees() const {
    const std::string headers = messageFile(fixture::kHostHeaderFile);
    std::map<std::string, int> found;
    // Headers are 187 bytes each, with the addressee as a length byte at 42 and its text from 43.
    // For the second header that is the length at 229 and the text from 230. The cast keeps a
    // length above 127 from turning negative; an incomplete last header is skipped.
    for (std::size_t at = 0; at + 187 <= headers.size(); at += 187)
      ++found[headers.substr(at + 43, static_cast<unsigned char>(headers[at + 42]))];
    return found;
  }
};

// An undisturbed run first tells how many steps there are. Then, for each kind of cut-off and each
// step, the state is rebuilt, one run is cut off there and a second one runs freely; the outcome
// must be the same wherever the cut fell.
TEST_F(LostCarrierFaultsTest, ARunCutOffAtAnyStepAndRunAgainNoticesCountsAndMarksEachLostCarrierOnce) {
  setUp();
  bbs_.fake.reset();
  run();
  const int steps = bbs_.fake.count(kSteps);
  // With a count of 0 the loop below would check nothing and still pass.
  ASSERT_GE(steps, 10);
  // One lost carrier each: Ann Lee goes from 0 to 1 and Cy Young from 5 to 6. A count raised in
  // both runs would give 2 or 7.
  const std::string users =
      fixture::recordFileBytes(std::vector<UserRecord>{withCount("Ann Lee", 1).build(), withCount("Cy Young", 6).build()});
  for (const CutOff& cut : kCutOffs) {
    for (int nth = 1; nth <= steps; ++nth) {
      SCOPED_TRACE(std::string(cut.name) + " at step " + std::to_string(nth));
      setUp();
      runCutOff(cut, nth);
      run();
      // Holds on both sides of the marker's append: a run cut off before it leaves the marker to
      // the second run, one cut off after it must not get a second marker.
      EXPECT_EQ(log(), kTwoLostCarriers + kMarker);
      expectMessages({notice("Ann Lee", "20-Dec-93", "10:20"), notice("Cy Young", "20-Dec-93", "12:15")});
      EXPECT_EQ(fixture::readHostFile(usersPath()), users);
      EXPECT_EQ(names(bbs_.host("C:\\LOGS")), std::vector<std::string>{"SYSTEM.LOG"});
      // The exact list, so that a working file left in the message base's directory fails the test
      // as well.
      EXPECT_EQ(names(bbs_.bbs.msgBaseDir()),
                (std::vector<std::string>{"MSGHDR.BBS", "MSGIDX.BBS", "MSGINFO.BBS", "MSGTOIDX.BBS", "MSGTXT.BBS"}));
      EXPECT_FALSE(fixture::hostFileExists(bbs_.bbs.tempDir() + "ktool.tmp"));
      // Stops at the first cut-off that goes wrong, as later ones would mostly bury its trace
      // under more output.
      if (HasFailure()) return;
    }
  }
}

// Fails the append of the check marker: the notices and counts are done.
class MarkerAppendFails : public FaultInjectingEnv {
 public:
  explicit MarkerAppendFails(Env& base) : FaultInjectingEnv(base) {}
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // Only opening the log for appending fails; reading it still works. The check record's name
    // ends in ".check", so writing the record isn't hit.
    if (mode == OpenMode::kAppend && path.ends_with("SYSTEM.LOG")) throw DosError(dos_error::kDiskFull, "injected");
    return FaultInjectingEnv::open(path, mode);
  }
};

// The first run does everything but the marker, which leaves the check record as the only sign
// that notices and counts are done. The second run has to work from that record, since the log
// alone looks unexamined.
TEST_F(LostCarrierFaultsTest, TheNextRunCompletesAnInterruptedCheckWithoutPostingOrCountingAgain) {
  setUp();
  {
    MarkerAppendFails failing(realEnv());
    // Gives this Env the same clock as the fixture's, so that dates and times come out as the
    // expected texts have them.
    failing.fixedNow = bbs_.fake.fixedNow;
    const ScopedEnv use(failing);
    EXPECT_THROW(run(), DosError);
  }
  EXPECT_EQ(log(), kTwoLostCarriers);
  // The record stays beside the unmarked log; it sorts first because "." comes before "S".
  EXPECT_EQ(names(bbs_.host("C:\\LOGS")), (std::vector<std::string>{".SYSTEM.LOG.check", "SYSTEM.LOG"}));
  // No caller is listed on the screen: nothing is posted this time.
  EXPECT_EQ(run(), SystemTestBbs::heading("Lost Carrier") + "Completing an interrupted check of " + kLog +
                       "\r\n\r\n\r\n\r\n");
  EXPECT_EQ(log(), kTwoLostCarriers + kMarker);
  expectMessages({notice("Ann Lee", "20-Dec-93", "10:20"), notice("Cy Young", "20-Dec-93", "12:15")});
  // Still 1 and 6. The new counts are absolute values worked out from the counts before the check,
  // so writing them again doesn't raise them further.
  EXPECT_EQ(fixture::readHostFile(usersPath()),
            fixture::recordFileBytes(std::vector<UserRecord>{withCount("Ann Lee", 1).build(), withCount("Cy Young", 6).build()}));
  EXPECT_EQ(names(bbs_.host("C:\\LOGS")), std::vector<std::string>{"SYSTEM.LOG"});
}

// Between the interrupted run and the next one the log is changed, so the byte position in the
// check record no longer fits. The lost carriers already handled must not be noticed again, and
// those in a new log must not be missed.
TEST_F(LostCarrierFaultsTest, AnInterruptedCheckOfALogTrimmedOrRenamedMeanwhileIsCompletedOnce) {
  // Cutting off the front moves the examined lines towards the start, while the record still holds
  // their old end.
  const std::string trimmed = kTwoLostCarriers.substr(kTwoLostCarriers.find("20-Dec-93 10:00"));
  const std::string newLog = fixture::crlfLines({"21-Dec-93 16:00  Ann Lee online", "21-Dec-93 16:01  offline, Carrier lost"});
  const struct {
    const char* what;
    std::string logAfter;  // the log as another program leaves it
    std::string marked;    // the log after the run
    std::vector<fixture::MessageSpec> notices;
    // Ann Lee's count after the run, from 0: 1 when only the recorded check is completed, 2 when
    // the new log holds another lost carrier of hers. Cy Young ends at 6 in both cases.
    int annCount;
  } cases[] = {
      {"trimmed", trimmed, trimmed + kMarker,
       {notice("Ann Lee", "20-Dec-93", "10:20"), notice("Cy Young", "20-Dec-93", "12:15")}, 1},
      {"renamed, a new log begun", newLog, newLog + kMarker,
       {notice("Ann Lee", "20-Dec-93", "10:20"), notice("Cy Young", "20-Dec-93", "12:15"),
        notice("Ann Lee", "21-Dec-93", "16:01")},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setUp();
    {
      MarkerAppendFails failing(realEnv());
      failing.fixedNow = bbs_.fake.fixedNow;
      const ScopedEnv use(failing);
      EXPECT_THROW(run(), DosError);
    }
    // Replaces the log once the failing Env is out of use, as another program would do between two
    // runs.
    bbs_.writeOnC(kLog, c.logAfter);
    run();
    EXPECT_EQ(log(), c.marked);
    expectMessages(c.notices);
    EXPECT_EQ(fixture::readHostFile(usersPath()),
              fixture::recordFileBytes(std::vector<UserRecord>{withCount("Ann Lee", static_cast<std::int16_t>(c.annCount)).build(),
                                                               withCount("Cy Young", 6).build()}));
    EXPECT_EQ(names(bbs_.host("C:\\LOGS")), std::vector<std::string>{"SYSTEM.LOG"});
  }
}

// A node logs a lost carrier in the moment the marker is appended, in front of it.
class NodeLogsBeforeTheMarker : public FaultInjectingEnv {
 public:
  NodeLogsBeforeTheMarker(Env& base, std::string hostLog, std::string lines)
      : FaultInjectingEnv(base), hostLog_(std::move(hostLog)), lines_(std::move(lines)) {}
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // The lines go straight into the host file just before the log is opened for the marker, so
    // they end up in front of it without having been examined. They are cleared after the first
    // time, so a later append in the same run doesn't add them again.
    if (mode == OpenMode::kAppend && !lines_.empty() && path.ends_with("SYSTEM.LOG")) {
      fixture::appendHostFile(hostLog_, lines_);
      lines_.clear();
    }
    return FaultInjectingEnv::open(path, mode);
  }

 private:
  std::string hostLog_, lines_;
};

// A later run starts behind the last marker and would pass over Di Ray's lines in front of it. So
// this run has to notice them itself, and the log must still end with just one marker.
TEST_F(LostCarrierFaultsTest, ALostCarrierLoggedInFrontOfTheMarkerIsNoticedInTheSameRun) {
  setUp();
  // Replaces the two users of setUp with three, as Di Ray needs a record to be counted in.
  writeUsers({withCount("Ann Lee", 0), withCount("Cy Young", 5), withCount("Di Ray", 0)});
  const std::string late = fixture::crlfLines({"21-Dec-93 16:05  Di Ray online", "21-Dec-93 16:05  Di Ray offline, Carrier lost"});
  NodeLogsBeforeTheMarker node(realEnv(), bbs_.host(kLog), late);
  node.fixedNow = bbs_.fake.fixedNow;
  const ScopedEnv use(node);
  EXPECT_EQ(run(), SystemTestBbs::heading("Lost Carrier") + posted("20-Dec-93 10:20", "Ann Lee") +
                       posted("20-Dec-93 12:15", "Cy Young") + posted("21-Dec-93 16:05", "Di Ray") + "\r\n\r\n");
  EXPECT_EQ(log(), kTwoLostCarriers + late + kMarker);
  expectMessages({notice("Ann Lee", "20-Dec-93", "10:20"), notice("Cy Young", "20-Dec-93", "12:15"),
                  notice("Di Ray", "21-Dec-93", "16:05")});
  EXPECT_EQ(fixture::readHostFile(usersPath()),
            fixture::recordFileBytes(std::vector<UserRecord>{withCount("Ann Lee", 1).build(), withCount("Cy Young", 6).build(),
                                                             withCount("Di Ray", 1).build()}));
  EXPECT_EQ(names(bbs_.host("C:\\LOGS")), std::vector<std::string>{"SYSTEM.LOG"});
}

TEST_F(LostCarrierFaultsTest, ANoticePostCannotTakeIsNeitherCountedNorMarked) {
  setUp();
  // With its CR LF the template has 33002 bytes, which the posting refuses as too big.
  bbs_.writeOnC(kTemplate, std::string(33000, 'x') + "\r\n");
  const std::string usersBefore = fixture::readHostFile(usersPath());
  const std::string tooBig = SystemTestBbs::heading("Post Message") + "Posting " + bbs_.bbs.tempDir() +
                             "ktool.tmp to board 7\r\n\r\nText file too big!\r\n\r\n\r\n";
  // The refusal of the first notice doesn't end the run: the second is tried and refused in the
  // same way.
  EXPECT_EQ(run(), SystemTestBbs::heading("Lost Carrier") + "20-Dec-93 10:20 Ann Lee\r\n\r\n" + tooBig +
                       "20-Dec-93 12:15 Cy Young\r\n\r\n" + tooBig + "\r\n\r\n");
  // Without a marker both lost carriers stay open for a later run.
  EXPECT_EQ(log(), kTwoLostCarriers);
  expectMessages({});
  EXPECT_EQ(fixture::readHostFile(usersPath()), usersBefore);
  // No check record remains either, so a later run starts afresh and doesn't complete this one.
  EXPECT_EQ(names(bbs_.host("C:\\LOGS")), std::vector<std::string>{"SYSTEM.LOG"});
}

// A node logging calls that end with a lost carrier, one line a write, as a
// DOS node does (straight through the system: the Env is not shared between
// threads), while the check runs again and again.
TEST_F(LostCarrierFaultsTest, ANodeLoggingAtFullSpeedHasEachLostCarrierNoticedAndCountedOnce) {
  // Two lines a call make 300 writes; with the pause of 200 microseconds after each, the node is
  // busy for at least 60 ms while the checks run.
  constexpr int kCalls = 150;
  std::vector<UserRecordBuilder> users;
  std::vector<std::string> nodeLines;
  for (int i = 0; i < kCalls; ++i) {
    const std::string caller = "Caller " + std::to_string(i);
    users.push_back(withCount(caller, 0));
    nodeLines.push_back("21-Dec-93 16:05  " + caller + " online\r\n");
    nodeLines.push_back("21-Dec-93 16:05  " + caller + " offline, Carrier lost\r\n");
  }
  writeUsers(users);
  bbs_.writeOnC(kLog, "");
  const std::string hostLog = bbs_.host(kLog);
  std::atomic<bool> done{false};
  std::thread node([&] {
    for (const std::string& line : nodeLines) {
      // The log is opened by name for each line and written with O_APPEND, so a line goes to the
      // end the file has at that moment, behind a marker just added too.
      const int fd = ::open(hostLog.c_str(), O_WRONLY | O_APPEND);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
      ::close(fd);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    done = true;
  });
  int runs = 0;
  while (!done) {
    run();
    ++runs;
  }
  node.join();
  // The node may log its last lines after the last run in the loop has read the log. This run,
  // with the node finished, picks them up.
  run();

  std::map<std::string, int> expected;
  for (int i = 0; i < kCalls; ++i) expected["Caller " + std::to_string(i)] = 1;
  // Comparing the whole maps finds a missing notice, a doubled one and one to a wrong name alike.
  EXPECT_EQ(addressees(), expected);
  EXPECT_EQ(fixture::messageBaseFaultText(bbs_.bbs.msgBaseDir()), "");
  const std::string counted = fixture::readHostFile(usersPath());
  ASSERT_EQ(counted.size(), kCalls * 158u);
  // Records are 158 bytes with the count's low byte at 150, so Caller 2's is at 2 * 158 + 150 =
  // 466.
  for (int i = 0; i < kCalls; ++i) EXPECT_EQ(counted[i * 158 + 150], 1) << i;
  // Every line the node logged is there once and whole, in its order.
  std::string withoutMarkers;
  // How many markers there are depends on how the runs fell between the node's lines, so they are
  // taken out before the lines are compared. The fixed clock makes them all the same text.
  for (const std::string& line : splitTextLines(log()))
    if (line + "\r\n" != kMarker) withoutMarkers += line + "\r\n";
  std::string logged;
  for (const std::string& line : nodeLines) logged += line;
  EXPECT_EQ(withoutMarkers, logged);
  EXPECT_TRUE(log().ends_with(kMarker));
  EXPECT_GE(runs, 1);
}

}  // namespace
}  // namespace kt
