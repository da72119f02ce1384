/*
 * Runs aswPackCommand against a small user base and compares the screen text, the packed
 * NEWUSER.ASW and the NEWUSER.BAK left beside it. The fixture writes the same four users before
 * each test, and most tests start from the shared answer text. The later tests first make an
 * undisturbed run to count its file steps, then repeat the command once per step with a failure, a
 * kill or a node's append placed there. Files are put back and counters cleared before each
 * repeat, so a step number means the same point each time.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/fault_env.h"
#include "support/killed_run.h"
#include "support/node_beside_env.h"
#include "users/user_command_test_support.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;

// Three of the four users are active, which is the count the screen must show. Bob Gray's record
// is still in the file but marked deleted, so his answers must go just like those of a name with
// no record at all.
class AnswerPackTest : public UserCommandTest {
 protected:
  void SetUp() override {
    UserCommandTest::SetUp();
    base_.add(UserRecordBuilder("Ann Lee"))
        .add(UserRecordBuilder("Bob Gray").deleted())
        .add(UserRecordBuilder("Cy Young"))
        .add(UserRecordBuilder("Di Moss"));
    writeBase(base_);
  }
  bool bbsFileExists(const std::string& name) { return fixture::hostFileExists(bbs_.bbsDir() + name); }
  UserBaseBuilder base_;
};

// Covers each way a block can fare: Ann Lee has three headers and Cy Young two, Zed Gone has no
// user record, Bob Gray is deleted, and the first line belongs to no block. The Q2 line contains
// the word "answered" but is no header. The last two headers have no lines below them. Di Moss has
// no answers here, which leaves her free for the late answer further down.
const std::string kAnswers = crlfLines({
    "Stray line before any header",
    "** Ann Lee answered on 03-01-24 10:00",
    "Q1: yes",
    "COMMENT: likes cats",
    "** Zed Gone answered on 03-02-24 11:00",
    "Q1: no",
    "** Ann Lee answered on 03-05-24 09:00",
    "Q1: again",
    "** Bob Gray answered on 03-06-24 12:00",
    "Q1: a deleted user's answer",
    "** Cy Young answered on 03-07-24 08:00",
    "Q2: Have you ever answered a poll? Yes.",
    "** Ann Lee answered on 03-09-24 14:00",
    "** Cy Young answered on 03-10-24 16:00",
});

// The stray first line vanishes without being counted: the 2 deleted answers are the blocks of Zed
// Gone and Bob Gray. Removed names are listed in file order, and kept blocks stay in their old
// order instead of being grouped by user.
TEST_F(AnswerPackTest, DropsTheAnswersOfRemovedUsersAndCountsRepeatedAnswers) {
  putBbsFile("NEWUSER.ASW", kAnswers);
  aswPackCommand("NEWUSER");
  EXPECT_EQ(screen_.text(), heading("Pack Questionnaire Answer File") +
                                "Packing NEWUSER.ASW\r\n"
                                "Number Of Active Users: 3\r\n"
                                "Deleted Zed Gone\r\n"
                                "Deleted Bob Gray\r\n"
                                "\r\n"
                                " 2 answers deleted.\r\n\r\n"
                                "Ann Lee has 3 entries.\r\n"
                                "Cy Young has 2 entries.\r\n"
                                "\r\n\r\n");
  EXPECT_EQ(bbsFile("NEWUSER.ASW"), crlfLines({
                                        "** Ann Lee answered on 03-01-24 10:00",
                                        "Q1: yes",
                                        "COMMENT: likes cats",
                                        "** Ann Lee answered on 03-05-24 09:00",
                                        "Q1: again",
                                        "** Cy Young answered on 03-07-24 08:00",
                                        "Q2: Have you ever answered a poll? Yes.",
                                        "** Ann Lee answered on 03-09-24 14:00",
                                        "** Cy Young answered on 03-10-24 16:00",
                                    }));
  // The backup is the complete input, including the stray line and the removed blocks.
  EXPECT_EQ(bbsFile("NEWUSER.BAK"), kAnswers);
}

// Each user answers once here, so no "has n entries" line may appear; that report is for repeated
// answers. Bytes above 0x7F and the blank before a line end must survive.
TEST_F(AnswerPackTest, FileOfExistingUsersIsCopiedUnchangedAndTheOldBackupReplaced) {
  const std::string answers = "** Di Moss answered on 01-02-24\r\nQ1: \xB0\xB1 bytes kept \r\n** Ann Lee answered on x\r\nQ1: last";
  putBbsFile("SURVEY.ASW", answers);
  putBbsFile("SURVEY.BAK", "an older backup\r\n");
  aswPackCommand("SURVEY");
  EXPECT_EQ(screen_.text(), heading("Pack Questionnaire Answer File") +
                                "Packing SURVEY.ASW\r\n"
                                "Number Of Active Users: 3\r\n"
                                "\r\n"
                                " 0 answers deleted.\r\n\r\n"
                                "\r\n\r\n");
  // The last input line had no line end. The packed file gains one, while the backup keeps the
  // input exactly as it was.
  EXPECT_EQ(bbsFile("SURVEY.ASW"), answers + "\r\n");
  EXPECT_EQ(bbsFile("SURVEY.BAK"), answers);
}

// The first three arguments lead to the help, the last names an answer file that does not exist.
// After all four the existing answer file must be unchanged and no backup made.
TEST_F(AnswerPackTest, RefusalsTouchNoFile) {
  putBbsFile("NEWUSER.ASW", kAnswers);
  const std::string head = heading("Pack Questionnaire Answer File");
  const struct {
    const char* arguments;
    std::string shown;
  } cases[] = {
      {"", head + help("aswpack")},
      {"?", head + help("aswpack")},
      {"NEW*", head + help("aswpack")},
      {"NEWUSERS", head + bbs_.bbsDir() + "NEWUSERS.ASW not found.\r\n\r\n"},
  };
  for (const auto& c : cases) {
    screen_.clear();
    aswPackCommand(c.arguments);
    EXPECT_EQ(screen_.text(), c.shown) << c.arguments;
  }
  EXPECT_EQ(bbsFile("NEWUSER.ASW"), kAnswers);
  EXPECT_FALSE(bbsFileExists("NEWUSER.BAK"));
}

// Without USERS.BBS no name could be matched, so a run that went on would drop every block. The
// command has to stop before it touches the answer file.
TEST_F(AnswerPackTest, WithoutTheUserFileNothingIsPacked) {
  putBbsFile("NEWUSER.ASW", kAnswers);
  std::remove((bbs_.bbsDir() + "USERS.BBS").c_str());
  aswPackCommand("NEWUSER");
  EXPECT_EQ(screen_.text(), heading("Pack Questionnaire Answer File") + bbs_.bbsDir() + "USERS.BBS not found.\r\n\r\n");
  EXPECT_EQ(bbsFile("NEWUSER.ASW"), kAnswers);
  EXPECT_FALSE(bbsFileExists("NEWUSER.BAK"));
}

TEST_F(AnswerPackTest, AFailureAtAnyStepKeepsTheOriginalAnswers) {
  FaultInjectingEnv fault(realEnv());
  ScopedEnv use(fault);
  // Both files are restored, since a run that got past its renames leaves them changed. The old
  // backup is there so that replacing it is among the steps tested.
  auto reset = [&] {
    putBbsFile("NEWUSER.ASW", kAnswers);
    putBbsFile("NEWUSER.BAK", "old backup\r\n");
  };
  reset();
  fault.reset();
  aswPackCommand("NEWUSER");
  // The undisturbed run sets the upper bound of the loop, so a step added to the command later is
  // tested without changing this test.
  const int steps = fault.count(fault_op::kMutating);
  ASSERT_GE(steps, 4);  // remove, rename, create, write
  for (int n = 1; n <= steps; ++n) {
    reset();
    fault.reset();
    fault.failAt(fault_op::kMutating, n);
    EXPECT_THROW(aswPackCommand("NEWUSER"), DosError) << "step " << n;
    // A failure may strike after the original was renamed to the backup name, so either name
    // counts as long as one file holds the full input.
    bool kept = (bbsFileExists("NEWUSER.ASW") && bbsFile("NEWUSER.ASW") == kAnswers) ||
                (bbsFileExists("NEWUSER.BAK") && bbsFile("NEWUSER.BAK") == kAnswers);
    EXPECT_TRUE(kept) << "step " << n;
  }
}

// Looks at the end of the file, where a block can consist of its header alone, and at what counts
// as a line end: CR LF does, a single CR or LF is ordinary content. A closing Ctrl-Z is not copied
// to the packed file but stays in the backup.
TEST_F(AnswerPackTest, CopiesLinesByteForByteAndKeepsALastHeaderLine) {
  const struct {
    const char* what;
    std::string answers, packed;
  } cases[] = {
      {"a last header line after a copied block",
       "** Ann Lee answered on 1\r\nQ1: yes\r\n** Cy Young answered on 2\r\n",
       "** Ann Lee answered on 1\r\nQ1: yes\r\n** Cy Young answered on 2\r\n"},
      {"the same without its line end",
       "** Ann Lee answered on 1\r\nQ1: yes\r\n** Cy Young answered on 2",
       "** Ann Lee answered on 1\r\nQ1: yes\r\n** Cy Young answered on 2\r\n"},
      {"the same before a Ctrl-Z",
       "** Ann Lee answered on 1\r\n** Di Moss answered on 2\r\n\x1a",
       "** Ann Lee answered on 1\r\n** Di Moss answered on 2\r\n"},
      {"a lone LF and a lone CR stay inside their lines",
       "** Ann Lee answered on 1\r\nQ1: one\ntwo\rthree\r\n** Cy Young answered on 2\r\n",
       "** Ann Lee answered on 1\r\nQ1: one\ntwo\rthree\r\n** Cy Young answered on 2\r\n"},
  };
  for (const auto& c : cases) {
    putBbsFile("NEWUSER.ASW", c.answers);
    screen_.clear();
    aswPackCommand("NEWUSER");
    EXPECT_EQ(bbsFile("NEWUSER.ASW"), c.packed) << c.what;
    EXPECT_EQ(bbsFile("NEWUSER.BAK"), c.answers) << c.what;
  }
}

// Stricter than the failure test: after a kill, NEWUSER.ASW itself must hold either the whole
// input or the whole packed text, so there is no step at which the name may be missing or the file
// half written. Sync steps are counted as well as mutating ones.
TEST_F(AnswerPackTest, AKillAtAnyStepKeepsTheAnswersWholeAndASecondRunPacks) {
  FaultInjectingEnv fault(realEnv());
  ScopedEnv use(fault);
  putBbsFile("NEWUSER.ASW", kAnswers);
  aswPackCommand("NEWUSER");
  const std::string packed = bbsFile("NEWUSER.ASW");
  const unsigned steps = fault_op::kMutating | fault_op::kSync;
  putBbsFile("NEWUSER.ASW", kAnswers);
  fault.reset();
  // The first run left a NEWUSER.BAK, so this counted run starts with a backup in place, as the
  // runs in the loop do.
  aswPackCommand("NEWUSER");
  const int total = fault.count(steps);
  for (int n = 1; n <= total; ++n) {
    putBbsFile("NEWUSER.ASW", kAnswers);
    putBbsFile("NEWUSER.BAK", "old backup\r\n");
    fault.reset();
    fault.killAt(steps, n);
    // The command runs in a child because the kill ends its process; the exit status proves that
    // step n was really reached.
    EXPECT_EQ(::fixture::runInChild([] { aswPackCommand("NEWUSER"); }), FaultInjectingEnv::kKilledStatus) << n;
    // The planned kill was set in this process too and has to be cleared before the command runs
    // here again.
    fault.reset();
    const std::string answers = bbsFile("NEWUSER.ASW");
    EXPECT_TRUE(answers == kAnswers || answers == packed) << "step " << n;
    EXPECT_TRUE(answers == kAnswers || bbsFile("NEWUSER.BAK") == kAnswers) << "step " << n;
    // Only an unpacked file is packed again. A second run over a packed one would make the packed
    // text the backup and lose the original.
    if (answers == kAnswers) {
      aswPackCommand("NEWUSER");
      EXPECT_EQ(bbsFile("NEWUSER.ASW"), packed) << "step " << n;
      EXPECT_EQ(bbsFile("NEWUSER.BAK"), kAnswers) << "step " << n;
    }
  }
}

// A caller answers on a node while ASWPACK packs: the node appends the
// answer, and whatever the moment, the packed file holds it once.
TEST_F(AnswerPackTest, AnAnswerANodeAppendsMeanwhileIsPackedOnce) {
  const std::string late = crlfLines({"** Di Moss answered on 04-01-24 10:00", "Q1: late"});
  // The expected result comes from packing a file that held the late answer from the start, so an
  // append at any moment must end in the same bytes.
  putBbsFile("NEWUSER.ASW", kAnswers + late);
  aswPackCommand("NEWUSER");
  const std::string packed = bbsFile("NEWUSER.ASW");
  fixture::NodeBesideEnv node(realEnv());
  ScopedEnv use(node);
  putBbsFile("NEWUSER.ASW", kAnswers);
  aswPackCommand("NEWUSER");
  const int steps = node.steps();
  for (int n = 1; n <= steps; ++n) {
    putBbsFile("NEWUSER.ASW", kAnswers);
    node.restartSteps();
    // The append happens once per run, just before step n, even if the command takes further steps
    // because of it.
    node.beforeStep = [&](int step, const std::string&) {
      if (step == n) fixture::appendHostFile(bbs_.bbsDir() + "NEWUSER.ASW", late);
    };
    screen_.clear();
    aswPackCommand("NEWUSER");
    node.beforeStep = {};
    EXPECT_EQ(bbsFile("NEWUSER.ASW"), packed) << "answer appended before step " << n;
    // The count must still be 2, even if the append made the command start its work over.
    EXPECT_TRUE(screen_.text().find(" 2 answers deleted.") != std::string::npos) << n;
  }
}

}  // namespace
}  // namespace kt
