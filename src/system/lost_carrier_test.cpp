/*
 * Runs LOSTCARRIER on a small BBS tree and compares the screen, the posted messages, the bytes of
 * USERS.BBS and the log with what they should be. A test usually writes users and a log, calls
 * run() and then looks at the files on the host, so it sees what really reached them. Two tests
 * disturb the run on purpose, one by letting the log grow during posting and one by failing a
 * changing step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "system/lost_carrier_test_support.h"

namespace kt {
namespace {


// The plain case, with two users named Ann Lee and in an order other than the log's, followed by a
// second run that must change nothing.
TEST_F(LostCarrierTest, PostsEachLostCarrierSinceTheMarkerCountsItAndMarksTheLog) {
  writeUsers({withCount("Cy Young", 2), withCount("Ann Lee", 0), withCount("Bob Gray", 4), withCount("Ann Lee", 9)});
  const std::string usersBefore = fixture::readHostFile(usersPath());
  bbs_.writeOnC(kLog, kTwoLostCarriers);
  EXPECT_EQ(run(), SystemTestBbs::heading("Lost Carrier") + posted("20-Dec-93 10:20", "Ann Lee") +
                       posted("20-Dec-93 12:15", "Cy Young") + "\r\n\r\n");
  expectMessages({notice("Ann Lee", "20-Dec-93", "10:20"), notice("Cy Young", "20-Dec-93", "12:15")});
  // Only the first Ann Lee counts; no other byte of the base changes.
  std::string usersAfter = usersBefore;
  // The low byte of the count lies at 150 of each 158-byte record. Cy Young, in the first record,
  // goes from 2 to 3; the first Ann Lee, in the second, from 0 to 1 at byte 308. The other Ann Lee
  // keeps her 9.
  usersAfter[150] = 3;
  usersAfter[158 + 150] = 1;
  EXPECT_EQ(fixture::readHostFile(usersPath()), usersAfter);
  EXPECT_EQ(log(), kTwoLostCarriers + kMarker);
  EXPECT_FALSE(fixture::hostFileExists(bbs_.bbs.tempDir() + "ktool.tmp"));

  // The second run finds nothing behind the marker.
  EXPECT_EQ(run(), SystemTestBbs::heading("Lost Carrier") + "\r\n\r\n");
  EXPECT_EQ(log(), kTwoLostCarriers + kMarker);
  EXPECT_EQ(fixture::readHostFile(usersPath()), usersAfter);
}

// With nothing to notice, the log must stay byte for byte as it was. In the third log the carrier
// is lost after Ann Lee has already gone offline normally, so it belongs to nobody.
TEST_F(LostCarrierTest, LogsWithoutALostCarrierOfAKnownCallerGetNoMarker) {
  writeUsers({withCount("Ann Lee", 0)});
  const std::string cases[] = {
      "",
      fixture::crlfLines({"20-Dec-93 10:00  Ann Lee online", "20-Dec-93 10:20  Ann Lee offline"}),
      fixture::crlfLines({"20-Dec-93 10:00  Ann Lee online", "20-Dec-93 10:20  Ann Lee offline",
                          "20-Dec-93 10:21  offline, Carrier lost"}),
      // "online" where no name can stand: nobody is logged on.
      fixture::crlfLines({"20-Dec-93 10:00  Ann Lee online", "20-Dec-93 10:30 online",
                          "20-Dec-93 10:40  offline, Carrier lost"}),
  };
  for (const std::string& content : cases) {
    bbs_.writeOnC(kLog, content);
    EXPECT_EQ(run(), SystemTestBbs::heading("Lost Carrier") + "\r\n\r\n") << content;
    EXPECT_EQ(log(), content);
  }
  expectMessages({});
}

// An offline line with a lost carrier doesn't end the caller's claim to the next one, unlike a
// normal offline. Two lost carriers from 32766 would give 32768, which doesn't fit 16 bits, so the
// count stays at 32767 while both notices are posted.
TEST_F(LostCarrierTest, ASecondLostCarrierWithoutALogOnPostsToTheSameCallerAndTheCountStopsAtItsTop) {
  writeUsers({withCount("Ann Lee", 32766)});
  const std::string content = fixture::crlfLines({"20-Dec-93 10:00  Ann Lee online",
                                                  "20-Dec-93 10:20  Ann Lee offline, Carrier lost",
                                                  "20-Dec-93 10:25  offline, Carrier lost"});
  bbs_.writeOnC(kLog, content);
  EXPECT_EQ(run(), SystemTestBbs::heading("Lost Carrier") + posted("20-Dec-93 10:20", "Ann Lee") +
                       posted("20-Dec-93 10:25", "Ann Lee") + "\r\n\r\n");
  expectMessages({notice("Ann Lee", "20-Dec-93", "10:20"), notice("Ann Lee", "20-Dec-93", "10:25")});
  EXPECT_EQ(fixture::readHostFile(usersPath()), fixture::recordFileBytes(std::vector<UserRecord>{withCount("Ann Lee", 32767).build()}));
}

// The callers' names hold a redirection, a separator and a shell command, and the temporary
// directory has a blank in its path. Passed through a command line, they would be split or acted
// on; here they must arrive in the messages unchanged.
TEST_F(LostCarrierTest, HostileNamesArePostedExactlyAndTouchNoOtherFile) {
  const std::string tempWithBlank = bbs_.bbs.root() + "/MY TEMP/";
  fixture::makeHostDirs(tempWithBlank);
  SystemConfig config = systemConfig();
  config.tempDir = tempWithBlank;
  config.sysopName = "";
  setSystemConfig(config);
  // The last name has 36 characters, one more than a user record holds. Its notice is posted in
  // full, but no user is counted for it.
  const std::vector<std::string> names = {"Bob >USERS.BBS", "A;B", "x_y", "$(rm -rf ~)", "Christopher Columbus-Smithson Jr III"};
  std::vector<UserRecordBuilder> users;
  std::vector<std::string> lines;
  std::string screen = SystemTestBbs::heading("Lost Carrier");
  std::vector<fixture::MessageSpec> messages;
  for (const std::string& name : names) {
    users.push_back(withCount(name, 0));
    lines.push_back("20-Dec-93 10:00  " + name + " online");
    lines.push_back("20-Dec-93 10:20  " + name + " offline, Carrier lost");
    screen += "20-Dec-93 10:20 " + name + "\r\n\r\n" + SystemTestBbs::heading("Post Message") + "Posting " +
              tempWithBlank + "ktool.tmp to board 7\r\n\r\n\r\n";
    messages.push_back(notice(name, "20-Dec-93", "10:20", ""));
  }
  writeUsers(users);
  std::string content;
  for (const auto& line : lines) content += line + "\r\n";
  bbs_.writeOnC(kLog, content);
  // The paths of all files and directories below the root, sorted for comparison. It shows files
  // that appear or vanish, not changed contents.
  const auto listing = [&] {
    std::vector<std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(bbs_.bbs.root())) all.push_back(e.path().string());
    std::sort(all.begin(), all.end());
    return all;
  };
  const std::vector<std::string> before = listing();
  EXPECT_EQ(run(), screen + "\r\n\r\n");
  expectMessages(messages);
  // Nothing new may remain, neither a file made from a caller's name nor the temporary text or the
  // check record.
  EXPECT_EQ(listing(), before);
  std::vector<UserRecord> counted;
  // A logged name longer than a record's 35 characters is no user's name.
  for (const std::string& name : names) counted.push_back(withCount(name, name.size() > 35 ? 0 : 1).build());
  EXPECT_EQ(fixture::readHostFile(usersPath()), fixture::recordFileBytes(counted));
}

// The lost carrier behind the old marker names no caller. Who was logged on has to come from the
// lines in front of the marker, where Bob Gray's call has ended and Ann Lee's hasn't.
TEST_F(LostCarrierTest, ACallBegunBeforeTheLastCheckIsTheCallersWhenItsCarrierIsLostAfterIt) {
  writeUsers({withCount("Ann Lee", 0)});
  const std::string content = fixture::crlfLines({"20-Dec-93 09:00  Bob Gray online", "20-Dec-93 09:30  Bob Gray offline",
                                                  "20-Dec-93 10:00  Ann Lee online",
                                                  "20-Dec-93 10:05  KBBS Utilities Lost Carrier Check",
                                                  "20-Dec-93 10:20  offline, Carrier lost"});
  bbs_.writeOnC(kLog, content);
  EXPECT_EQ(run(), SystemTestBbs::heading("Lost Carrier") + posted("20-Dec-93 10:20", "Ann Lee") + "\r\n\r\n");
  expectMessages({notice("Ann Lee", "20-Dec-93", "10:20")});
  // The old marker stays and the new one is added at the end.
  EXPECT_EQ(log(), content + kMarker);
  EXPECT_EQ(fixture::readHostFile(usersPath()), fixture::recordFileBytes(std::vector<UserRecord>{withCount("Ann Lee", 1).build()}));
}

// Names are compared exactly, so "ann lee" isn't the user "Ann Lee": the notice goes to the name
// as logged and no count changes.
TEST_F(LostCarrierTest, ACallerWithoutARecordStillGetsTheMessage) {
  writeUsers({withCount("Ann Lee", 1)});
  const std::string usersBefore = fixture::readHostFile(usersPath());
  bbs_.writeOnC(kLog, fixture::crlfLines({"20-Dec-93 10:00  ann lee online", "20-Dec-93 10:20  offline, Carrier lost"}));
  EXPECT_EQ(run(), SystemTestBbs::heading("Lost Carrier") + posted("20-Dec-93 10:20", "ann lee") + "\r\n\r\n");
  expectMessages({notice("ann lee", "20-Dec-93", "10:20")});
  EXPECT_EQ(fixture::readHostFile(usersPath()), usersBefore);
}

// Missing arguments, "?", files that don't exist and bad board numbers all end before anything is
// posted or marked. The log holds two lost carriers, so a run that went on by mistake would show
// in the log or the messages.
TEST_F(LostCarrierTest, RefusalsChangeNothing) {
  bbs_.writeOnC(kLog, kTwoLostCarriers);
  const std::string heading = SystemTestBbs::heading("Lost Carrier");
  const std::string help = heading + SystemTestBbs::helpText("lostcarrier");
  const struct {
    std::string arguments;
    std::string screen;
  } cases[] = {
      {"", help},
      {kLog + " " + kTemplate, help},
      {kLog + " " + kTemplate + " ?", help},
      {"C:\\LOGS\\NONE.LOG " + kTemplate + " 7", heading + "C:\\LOGS\\NONE.LOG not found.\r\n\r\n"},
      {"C:\\LOGS\\*.LOG " + kTemplate + " 7", heading + "C:\\LOGS\\*.LOG not found.\r\n\r\n"},
      {kLog + " C:\\KTOOL\\NONE.TXT 7", heading + "C:\\KTOOL\\NONE.TXT not found.\r\n\r\n"},
      {kLog + " " + kTemplate + " 201", heading + "Invalid board number 201\r\n\r\n"},
      {kLog + " " + kTemplate + " 0", heading + "Invalid board number 0\r\n\r\n"},
      {kLog + " " + kTemplate + " X", heading + "Invalid board number X\r\n\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.arguments), c.screen) << c.arguments;
  EXPECT_EQ(log(), kTwoLostCarriers);
  expectMessages({});
}

// The BBS logs another lost carrier while the first notice is being written
// to the message base.
class LogGrowsWhilePosting : public FaultInjectingEnv {
 public:
  LogGrowsWhilePosting(Env& base, std::string hostLog, std::string lines)
      : FaultInjectingEnv(base), hostLog_(std::move(hostLog)), lines_(std::move(lines)) {}
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // The first open of the header file sets this off, whatever its mode; clearing the lines keeps
    // it to once.
    if (!lines_.empty() && path.ends_with(kMessageHeaderFile)) {
      fixture::appendHostFile(hostLog_, lines_);
      lines_.clear();
    }
    return FaultInjectingEnv::open(path, mode);
  }

 private:
  std::string hostLog_, lines_;
};

// Di Ray's call isn't in the log when the run starts, so it is found only if the log is read again
// after posting. A marker written without that would hide the call from later runs.
TEST_F(LostCarrierTest, LinesLoggedDuringTheRunAreExaminedBeforeTheMarker) {
  writeUsers({withCount("Ann Lee", 0), withCount("Di Ray", 0)});
  const std::string first = fixture::crlfLines({"20-Dec-93 10:00  Ann Lee online", "20-Dec-93 10:20  Ann Lee offline, Carrier lost"});
  const std::string later = fixture::crlfLines({"21-Dec-93 16:05  Di Ray online", "21-Dec-93 16:05  Di Ray offline, Carrier lost"});
  bbs_.writeOnC(kLog, first);
  LogGrowsWhilePosting growing(realEnv(), bbs_.host(kLog), later);
  growing.fixedNow = bbs_.fake.fixedNow;
  const ScopedEnv use(growing);
  EXPECT_EQ(run(), SystemTestBbs::heading("Lost Carrier") + posted("20-Dec-93 10:20", "Ann Lee") +
                       posted("21-Dec-93 16:05", "Di Ray") + "\r\n\r\n");
  EXPECT_EQ(log(), first + later + kMarker);
  expectMessages({notice("Ann Lee", "20-Dec-93", "10:20"), notice("Di Ray", "21-Dec-93", "16:05")});
}

// Here the log lies in the directory of USERS.BBS, not in one of its own, so both files come under
// the same directory lock. Taking that lock separately for each file would make the run wait for
// itself or fail.
TEST_F(LostCarrierTest, ALogBesideTheUserBaseIsCheckedUnderOneLockOfTheirDirectory) {
  writeUsers({withCount("Ann Lee", 0)});
  const std::string content = fixture::crlfLines({"20-Dec-93 10:00  Ann Lee online", "20-Dec-93 10:20  Ann Lee offline, Carrier lost"});
  const std::string log = bbs_.bbs.bbsDir() + "SYSTEM.LOG";
  fixture::writeHostFile(log, content);
  // The log's host path is passed as the argument, and the local name hides the fixture's log(),
  // so the file is read back directly.
  EXPECT_EQ(run(log + " " + kTemplate + " 7"),
            SystemTestBbs::heading("Lost Carrier") + posted("20-Dec-93 10:20", "Ann Lee") + "\r\n\r\n");
  EXPECT_EQ(fixture::readHostFile(log), content + kMarker);
  EXPECT_EQ(fixture::readHostFile(usersPath()), fixture::recordFileBytes(std::vector<UserRecord>{withCount("Ann Lee", 1).build()}));
}

// Two endings a log can have: an end-of-file byte behind the last line, which the marker replaces,
// and a last line without CR LF, which gets one first so that the marker starts on a line of its
// own.
TEST_F(LostCarrierTest, AnOpenLastLineAndAnEndOfFileByteKeepTheLogWhole) {
  writeUsers({withCount("Ann Lee", 0)});
  const std::string content = "20-Dec-93 10:00  Ann Lee online\r\n20-Dec-93 10:20  Ann Lee offline, Carrier lost";
  bbs_.writeOnC(kLog, content + "\r\n\x1a");
  run();
  EXPECT_EQ(log(), content + "\r\n" + kMarker);
  bbs_.writeOnC(kLog, content);
  run();
  EXPECT_EQ(log(), content + "\r\n" + kMarker);
}

// Fails the first changing step, then the second and so on, each time from rebuilt users, messages
// and log, until a run gets through. This needs no step count beforehand.
TEST_F(LostCarrierTest, AFailureAtAnyStepLosesNoLineAndTheNextRunPostsWhatWasLeft) {
  const std::vector<UserRecordBuilder> users = {withCount("Ann Lee", 0), withCount("Cy Young", 0)};
  for (int n = 1;; ++n) {
    writeUsers(users);
    fixture::MessageBaseBuilder().writeTo(bbs_.bbs.msgBaseDir());
    bbs_.writeOnC(kLog, kTwoLostCarriers);
    bbs_.fake.failAt(fault_op::kMutating, n);
    bool failed = false;
    try {
      run();
    } catch (const DosError&) {
      failed = true;
    }
    bbs_.fake.reset();
    // No failure means n lies behind the last changing step, so all of them have been tried.
    if (!failed) {
      EXPECT_EQ(log(), kTwoLostCarriers + kMarker);
      break;
    }
    // The marker is there whole or not at all, and the logged lines are never damaged.
    EXPECT_TRUE(log() == kTwoLostCarriers || log() == kTwoLostCarriers + kMarker) << n;
    // With the marker already in the log, the failure came after it and there is nothing left to
    // post, so only an unmarked log gets a second run.
    if (log() == kTwoLostCarriers) {
      run();
      EXPECT_EQ(log(), kTwoLostCarriers + kMarker) << n;
    }
    EXPECT_EQ(fixture::messageBaseFaultText(bbs_.bbs.msgBaseDir()), "") << n;
    const std::string counts = fixture::readHostFile(usersPath());
    ASSERT_EQ(counts.size(), 2 * 158u) << n;
    // Only a lower bound: no lost carrier goes uncounted. That none is counted twice isn't checked
    // here.
    EXPECT_GE(counts[150], 1) << n;
    EXPECT_GE(counts[158 + 150], 1) << n;
  }
}

}  // namespace
}  // namespace kt
