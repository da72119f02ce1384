/*
 * Runs announceCommand on a test BBS and compares the screen, the message base, the marker file
 * and any leftover files with what is expected. The fixture lays out areas, dated files, lists and
 * an exclusion file; a test then writes a marker or leaves it out, calls run and reads the results
 * back. The marker's stamp links one run to the next: newer files are announced, and a finished
 * run moves it on. The last two tests stop a run part way and check the next one.
 */
#include <gtest/gtest.h>

#include "fileareas/file_area_commands.h"
#include "support/file_area_test_bbs.h"
#include "support/killed_run.h"
#include "support/message_base_invariants.h"
#include "support/message_builders.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::headingOf;

// DOS file times count in steps of two seconds, so the seconds are even and the 03:00:14 of
// LATER.ZIP is the very next stamp after this one.
const DateTime kMarkerStamp{1993, 12, 14, 3, 0, 12};
const std::string kSince = "14-Dec-93 at 03:00:12";

struct AnnounceTest : testing::Test {
  AnnounceTest() {
    bbs.writeAreas({{"Games", "C:\\FILES\\GAMES"}, {"Private", "C:\\FILES\\PRIVATE"}, {"Cdrom", "D:\\CDROM"}});
    bbs.makeDirectory("C:\\FILES\\GAMES", {"OLD.ZIP", "SAME.ZIP", "LATER.ZIP", "WELCOME", "LOWER.ZIP", "EXCL.ZIP"});
    bbs.write("C:\\FILES\\GAMES\\GAMES12.ZIP", std::string(512, 'g'));
    // Every file of the area starts out newer than the marker. The lines below then put OLD.ZIP
    // before it, SAME.ZIP exactly on it and LATER.ZIP just past it; SAME.ZIP must stay out, as
    // only a later stamp counts.
    for (const char* name : {"OLD.ZIP", "SAME.ZIP", "LATER.ZIP", "WELCOME", "LOWER.ZIP", "EXCL.ZIP", "GAMES12.ZIP"})
      bbs.setStamp(std::string("C:\\FILES\\GAMES\\") + name, {1993, 12, 15, 9, 0, 0});
    bbs.setStamp("C:\\FILES\\GAMES\\OLD.ZIP", {1993, 12, 13, 23, 0, 0});
    bbs.setStamp("C:\\FILES\\GAMES\\SAME.ZIP", kMarkerStamp);
    bbs.setStamp("C:\\FILES\\GAMES\\LATER.ZIP", {1993, 12, 14, 3, 0, 14});
    // WELCOME exists and is new, but its line is a greeting and must not be announced; MISSING.ZIP
    // has a line and no file. Of the two indented lines under GAMES12.ZIP, only the one with " >"
    // continues the description.
    bbs.writeList("C:\\FILES\\GAMES\\FILES.BBS",
                  crlfLines({"  Games of the month", "WELCOME to the games area", "GAMES12.ZIP  [00] Twelve small games",
                             " >for the whole family", "  not a description", "OLD.ZIP [01] old", "SAME.ZIP [00] same",
                             "MISSING.ZIP [00] gone", "lower.zip [00] listed in lower case", "EXCL.ZIP [00] excluded",
                             "LATER.ZIP"}));
    bbs.makeDirectory("C:\\FILES\\PRIVATE", {"SECRET.ZIP"});
    bbs.setStamp("C:\\FILES\\PRIVATE\\SECRET.ZIP", {1993, 12, 15, 9, 0, 0});
    bbs.writeList("C:\\FILES\\PRIVATE\\FILES.BBS", crlfLines({"SECRET.ZIP [00] secret"}));
    // The lower-case lines do match: they keep out the Private area, whose SECRET.ZIP is new, and
    // EXCL.ZIP.
    fixture::writeHostFile(bbs.bbs.root() + "/NOANN.TXT",
                           crlfLines({"; left out of the announcements", "c:\\files\\private\\",
                                      "c:\\files\\games\\excl.zip", "C:\\FILES\\GAMES\\LOWER.ZIP"}));
    fixture::MessageBaseBuilder().writeTo(bbs.bbs.msgBaseDir());
  }
  std::string marker() const { return bbs.bbs.root() + "/announce"; }
  std::string announcement() const { return bbs.bbs.tempDir() + "announce.txt"; }
  void writeMarker() {
    fixture::writeHostFile(marker(), "");
    // The stamp is set after the write, since writing gives the file a new time.
    realEnv().setFileStamp(marker(), kMarkerStamp);
  }
  std::string run(const std::string& arguments) {
    bbs.screen.clear();
    announceCommand(arguments);
    return bbs.screen.text();
  }
  std::string messageFile(const char* name) const {
    const std::string upper = bbs.bbs.msgBaseDir() + name;
    return fixture::readHostFile(fixture::hostFileExists(upper) ? upper : bbs.bbs.msgBaseDir() + toLower(name));
  }
  std::string messageFiles() const {
    std::string all;
    for (const char* name : {fixture::kHostInfoFile, fixture::kHostIndexFile, fixture::kHostHeaderFile,
                             fixture::kHostTextFile, fixture::kHostAddresseeFile})
      all += std::string(name) + "=" + messageFile(name) + "\n";
    return all;
  }
  std::string record() const { return bbs.bbs.root() + "/.announce.work"; }
  // The state before the announcement of the three games files.
  void startOver() {
    fixture::MessageBaseBuilder().writeTo(bbs.bbs.msgBaseDir());
    writeMarker();
    std::filesystem::remove(record());
    std::filesystem::remove(announcement());
  }
  fixture::FileAreaTestBbs bbs;
};

TEST_F(AnnounceTest, PostsTheFilesThatArrivedSinceTheMarkerAndStartsTheNextPeriod) {
  writeMarker();
  EXPECT_EQ(run("5 NOANN.TXT"), headingOf("Announcing New Files Since " + kSince) + "Creating " +
                                    bbs.bbs.tempDir() + "ANNOUNCE.TXT.\r\n\r\n"
                                    "Games: GAMES12.ZIP\r\nGames: lower.zip\r\nGames: LATER.ZIP\r\n\r\n" +
                                    headingOf("Post Message") + "Posting " + announcement() + " to board 5\r\n\r\n");
  // "Area:" starts in column 41: the text before it is 30 characters for GAMES12.ZIP, plus 10
  // blanks, and 26 for lower.zip, plus 14. The continued description is indented by 7, the width
  // of " Desc: ".
  const std::string text = "New Files Since " + kSince +
                           "\r\n\r\n"
                           " File: GAMES12.ZIP (512 bytes)          Area: Games\r\n"
                           " Desc: [00] Twelve small games\r\n"
                           "       for the whole family\r\n"
                           "\r\n"
                           // The exclusion line is upper case, the list's name is not: no match.
                           " File: lower.zip (0 bytes)              Area: Games\r\n"
                           " Desc: [00] listed in lower case\r\n"
                           "\r\n"
                           " File: LATER.ZIP (0 bytes)              Area: Games\r\n"
                           " Desc: \r\n"
                           "\r\n"
                           "\r\n"
                           "--- KTool v0.44 \r\n";
  fixture::MessageBaseBuilder base;
  base.add({.board = 5,
            .toName = "*everyone*",
            .fromName = "Sysop",
            .subject = "New Files",
            .text = "\x01PID: KTool v0.44 \r" + text,
            .zone = 0,
            .net = 0,
            .node = 0,
            .attributes = 0x60,
            .isPrivate = true,
            .postDate = "12-21-93",
            .postTime = "16:05"});
  EXPECT_EQ(messageFile(fixture::kHostTextFile), base.textBytes());
  EXPECT_EQ(messageFile(fixture::kHostHeaderFile), base.headerBytes());
  EXPECT_FALSE(fixture::hostFileExists(announcement()));
  EXPECT_EQ(fixture::readHostFile(marker()), "");
  // The marker takes the time of the run. The newest file of the fixture dates from 15 December,
  // so the second run below finds nothing, even though it names no exclusion file.
  EXPECT_EQ(realEnv().fileStamp(marker()), (DateTime{1993, 12, 21, 16, 5, 8}));

  const std::string nextHeading = headingOf("Announcing New Files Since 21-Dec-93 at 16:05:08");
  EXPECT_EQ(run("5"), nextHeading + "Creating " + bbs.bbs.tempDir() + "ANNOUNCE.TXT.\r\n\r\nNo new files.\r\n\r\n");
  EXPECT_FALSE(fixture::hostFileExists(announcement()));
}

TEST_F(AnnounceTest, TheFirstRunStartsThePeriod) {
  // No marker exists here. The run makes one with the current time and starts the period there, so
  // files already present are not announced.
  EXPECT_EQ(run("5"), headingOf("Announcing New Files Since 21-Dec-93 at 16:05:08") + "Creating " +
                          bbs.bbs.tempDir() + "ANNOUNCE.TXT.\r\n\r\nNo new files.\r\n\r\n");
  EXPECT_EQ(fixture::readHostFile(marker()), "");
  EXPECT_FALSE(fixture::hostFileExists(announcement()));
  EXPECT_EQ(messageFile(fixture::kHostHeaderFile), "");
}

TEST_F(AnnounceTest, ABoardPostWouldRefuseLeavesTheMarkerAlone) {
  // The refusal is expected without the heading, so the board has to be checked before anything
  // else is shown.
  for (const char* board : {"0", "201", "X"}) {
    writeMarker();
    EXPECT_EQ(run(std::string(board) + " NOANN.TXT"), "Invalid board number.\r\n\r\n") << board;
    EXPECT_EQ(realEnv().fileStamp(marker()), kMarkerStamp) << board;
    EXPECT_FALSE(fixture::hostFileExists(announcement())) << board;
  }
  std::filesystem::remove(marker());
  EXPECT_EQ(run("0"), "Invalid board number.\r\n\r\n");
  EXPECT_FALSE(fixture::hostFileExists(marker()));
}

TEST_F(AnnounceTest, AMissingExclusionFileEndsTheCommandBeforeAnythingIsWritten) {
  writeMarker();
  // The heading is already out when the file is looked for. As the marker keeps its stamp, a
  // corrected command covers the same period.
  EXPECT_EQ(run("5 NOPE.TXT"), headingOf("Announcing New Files Since " + kSince) + "Can't find " +
                                   bbs.bbs.root() + "/NOPE.TXT\r\n\r\n");
  EXPECT_EQ(realEnv().fileStamp(marker()), kMarkerStamp);
  EXPECT_FALSE(fixture::hostFileExists(announcement()));
}

TEST_F(AnnounceTest, NoBoardOrAQuestionMarkShowsTheHelpAlone) {
  // In "5 ?" the board is valid, yet the question mark wins. A marker made here would start a
  // period.
  for (const char* argument : {"", "?", "5 ?"}) {
    EXPECT_EQ(run(argument), "ANNOUNCE board\r\n\r\n") << argument;
    EXPECT_FALSE(fixture::hostFileExists(marker())) << argument;
  }
}

// One mask both counts the steps of a clean run and picks the step to stop at, so step n means the
// same in both.
constexpr unsigned kEveryChange = fault_op::kMutating | fault_op::kSync;

// A kill, a failed change or flush, or a power cut (seeded crash states) at
// any step, then a rerun: the announcement is posted exactly once, the marker
// holds the new period's start, and no file of the run's own is left.
TEST_F(AnnounceTest, AnAnnouncementStoppedAnywhereIsPostedOnceByTheRerun) {
  // The clean run gives the reference: the number of steps, the message base with one
  // announcement, and the marker's new stamp.
  startOver();
  bbs.fake.reset();
  run("5 NOANN.TXT");
  const int steps = bbs.fake.count(kEveryChange);
  const std::string posted = messageFiles();
  const DateTime periodStart = realEnv().fileStamp(marker());
  enum class Way { kKill, kFail, kPowerCut };
  struct Stop {
    Way way;
    std::uint64_t seed;
  };
  int completions = 0;
  // Only the power cut uses the seed. With 20 steps, say, these six entries would make 120 stopped
  // runs.
  for (const Stop& stop : {Stop{Way::kKill, 0}, Stop{Way::kFail, 0}, Stop{Way::kPowerCut, 0}, Stop{Way::kPowerCut, 1},
                           Stop{Way::kPowerCut, 2}, Stop{Way::kPowerCut, 3}}) {
    for (int n = 1; n <= steps; ++n) {
      SCOPED_TRACE("way " + std::to_string(static_cast<int>(stop.way)) + ", seed " + std::to_string(stop.seed) +
                   ", step " + std::to_string(n));
      startOver();
      bbs.fake.reset();
      if (stop.way == Way::kFail) {
        bbs.fake.failAt(kEveryChange, n);
        // The failure may come out as a DosError or be handled inside the command; either will do,
        // as the rerun is what is judged.
        try {
          run("5 NOANN.TXT");
        } catch (const DosError&) {
        }
      } else {
        // A kill or power cut ends the process, so the run happens in a child. Its status proves
        // that step n was reached and the child did not simply finish.
        EXPECT_EQ(::fixture::runInChild([&] {
                    if (stop.way == Way::kKill)
                      bbs.fake.killAt(kEveryChange, n);
                    else
                      bbs.fake.powerCutAt(kEveryChange, n, stop.seed);
                    run("5 NOANN.TXT");
                  }),
                  FaultInjectingEnv::kKilledStatus);
      }
      // Disarms the fault, so that the rerun goes through undisturbed.
      bbs.fake.reset();
      const std::string again = run("5 NOANN.TXT");
      if (again.find("An interrupted announcement was completed.") != std::string::npos) ++completions;
      EXPECT_EQ(messageFiles(), posted);
      EXPECT_EQ(fixture::messageBaseFaultText(bbs.bbs.msgBaseDir()), "");
      EXPECT_EQ(realEnv().fileStamp(marker()), periodStart);
      EXPECT_FALSE(fixture::hostFileExists(record()));
      EXPECT_FALSE(fixture::hostFileExists(announcement()));
    }
  }
  // Some stops leave nothing to complete, so completions are only counted; with none at all, the
  // loop would never have tried that path.
  EXPECT_GT(completions, 0);
}

// The rerun after a run stopped between its record and the marker's stamp:
// the post (here missing), the marker, one line, then a run of its own.
TEST_F(AnnounceTest, ARerunFinishesTheAnnouncementAStoppedRunRecorded) {
  // Killed at the first change that finds the record written: its flush.
  auto recordWritten = [&] { return fixture::hostFileExists(record()) && !fixture::readHostFile(record()).empty(); };
  int atRecord = 0;
  // Kills one step later each round until a record with content is left. startOver opens a round,
  // so the state after the last kill stays on disk for the rerun.
  for (int n = 1; n < 100 && !recordWritten(); ++n) {
    startOver();
    bbs.fake.reset();
    ::fixture::runInChild([&] {
      bbs.fake.killAt(kEveryChange, n);
      run("5 NOANN.TXT");
    });
    atRecord = n;
  }
  ASSERT_TRUE(recordWritten()) << atRecord;
  EXPECT_EQ(messageFile(fixture::kHostHeaderFile), "");
  bbs.fake.reset();
  // Board 7 is asked for, but the recorded announcement goes to board 5. The run for board 7
  // follows, and with the marker moved on it has nothing to post.
  EXPECT_EQ(run("7"), headingOf("Post Message") + "Posting " + announcement() + " to board 5\r\n\r\n" +
                          "An interrupted announcement was completed.\r\n" +
                          headingOf("Announcing New Files Since 21-Dec-93 at 16:05:08") + "Creating " +
                          bbs.bbs.tempDir() + "ANNOUNCE.TXT.\r\n\r\nNo new files.\r\n\r\n");
  EXPECT_EQ(messageFile(fixture::kHostHeaderFile).size(), 187u);
  EXPECT_EQ(messageFile(fixture::kHostHeaderFile)[26], 5);  // the board the record names
}

}  // namespace
}  // namespace kt
