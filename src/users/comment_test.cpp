/*
 * Runs commentCommand on a small user base and one answer text, then compares the screen and the
 * bytes of the files. For successful runs the expected KUSERS.BBS is built from the fixture's own
 * records with only the comments replaced, so a stray change to another byte fails too. The same
 * answer text is stored as NEWUSER.ASW or SURVEY.ASW, and the keyword given decides which of its
 * lines count.
 */
#include <gtest/gtest.h>

#include "users/user_command_test_support.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::ExtraUserRecordBuilder;
using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;

class CommentTest : public UserCommandTest {
 protected:
  void SetUp() override {
    UserCommandTest::SetUp();
    // Ann starts with a comment and a set byte elsewhere in the record, which shows that the old
    // text is replaced and the rest kept.
    base_.add(UserRecordBuilder("Ann Lee"), ExtraUserRecordBuilder().comment("old comment").byte(600, 0x61))
        .add(UserRecordBuilder("Bob Gray"))
        .add(UserRecordBuilder("Cy Young"), ExtraUserRecordBuilder().alias("Cyclone"))
        .add(UserRecordBuilder("Di Moss"))
        .extraOrder({3, 2, 1, 0});
    writeBase(base_);
  }
  // The extended record of user `user` with a new comment.
  void expectComment(std::vector<ExtraUserRecord>& extras, int user, const std::string& comment) {
    extras[static_cast<std::size_t>(base_.userRecords()[user].extraIndex())].setComment(comment);
  }
  UserBaseBuilder base_;
};

const std::string kLongAnswer(100, 'x');

// Has a keyword line before the first block, a second one within a block, a name not in the base,
// padding after a name, and "answered on" inside an answer; none of these may misdirect a comment.
const std::string kAnswers = crlfLines({
    "COMMENT: a line outside any block",
    "** Ann Lee answered on 03-01-24 10:00",
    "Q1: yes",
    "Comment:   likes cats ",
    "COMMENT: a second keyword line of the block",
    "** Nobody Here answered on 03-02-24 11:00",
    "COMMENT: no such user",
    "** Cy Young   answered on 03-05-24 09:00",
    "Q1: I answered on impulse",
    "comment:" + kLongAnswer,
    "** Di Moss answered on 03-06-24 12:00",
    "Q1: no comment here",
    "** Ann Lee answered on 03-09-24 14:00",
    "COMMENTS ARE: newest",
});

TEST_F(CommentTest, CopiesTheKeywordAnswerOfEveryUserIntoTheComment) {
  putBbsFile("NEWUSER.ASW", kAnswers);
  const std::string users = bbsFile("USERS.BBS");
  commentCommand("COMMENT:");
  // KUSERS.BBS holds Di, Cy, Bob, Ann in that order.
  EXPECT_EQ(screen_.text(), heading("ASW To SysOp Comment") +
                                "Reading NEWUSER.ASW\r\n"
                                "Writing KUSERS.BBS.\r\n"
                                "Cy Young updated.\r\n"
                                "Ann Lee updated.\r\n"
                                "\r\n");
  std::vector<ExtraUserRecord> extras = base_.extraRecords();
  // The blanks after the keyword are dropped, the trailing one stays.
  expectComment(extras, 0, "likes cats ");
  // The answer of 100 characters is cut to 79.
  expectComment(extras, 2, std::string(79, 'x'));
  EXPECT_EQ(bbsFile("KUSERS.BBS"), recordBytes(extras));
  EXPECT_EQ(bbsFile("USERS.BBS"), users);
}

TEST_F(CommentTest, SeveralAnswersOfOneUserAreAppliedInTurn) {
  putBbsFile("SURVEY.ASW", kAnswers);
  commentCommand("COMMENT SURVEY");
  EXPECT_EQ(screen_.text(), heading("ASW To SysOp Comment") +
                                "Reading SURVEY.ASW\r\n"
                                "Writing KUSERS.BBS.\r\n"
                                "Cy Young updated.\r\n"
                                "Ann Lee updated.\r\n"
                                "Ann Lee updated.\r\n"
                                "\r\n");
  std::vector<ExtraUserRecord> extras = base_.extraRecords();
  // Without the colon the keyword also fits "COMMENTS ARE: newest", and the rest of that line
  // replaces what Ann's earlier block gave.
  expectComment(extras, 0, "S ARE: newest");
  // The colon now belongs to the answer and takes one of the 79 places.
  expectComment(extras, 2, ":" + std::string(78, 'x'));
  EXPECT_EQ(bbsFile("KUSERS.BBS"), recordBytes(extras));
}

TEST_F(CommentTest, RefusalsChangeNothing) {
  putBbsFile("NEWUSER.ASW", kAnswers);
  const std::string head = heading("ASW To SysOp Comment");
  const struct {
    const char* arguments;
    std::string shown;
  } cases[] = {
      {"", head + help("comment")},
      {"?", head + help("comment")},
      {"COMMENT: ?", head + help("comment")},
      {"COMMENT: OTHER", head + bbs_.bbsDir() + "OTHER.ASW not found.\r\n\r\n"},
      {"HOBBY:", head + "Reading NEWUSER.ASW\r\nKeyword HOBBY: not found.\r\n\r\n"},
  };
  // Taken once before the loop, so a write by one case shows up in its own comparison.
  const std::string extras = bbsFile("KUSERS.BBS");
  for (const auto& c : cases) {
    screen_.clear();
    commentCommand(c.arguments);
    EXPECT_EQ(screen_.text(), c.shown) << c.arguments;
    EXPECT_EQ(bbsFile("KUSERS.BBS"), extras) << c.arguments;
  }
}

}  // namespace
}  // namespace kt
