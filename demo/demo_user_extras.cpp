// The demo's questionnaire answers, upgrade rules and per-user files, with the
// nightly lines that maintain them. The answers and files belong to users that
// addDemoUsers wrote into USERS.BBS (read back here) and to a few former users
// who are no longer in the user base.
#include <iterator>
#include <string>
#include <vector>

#include "bbsfiles/user_files.h"
#include "demo_bbs.h"
#include "support/host_files.h"
#include "users/per_user_file_name.h"

namespace kt::demo {

using namespace kt::fixture;

namespace {

// Users who answered once but have since been removed from the user base.
const std::vector<std::string> kFormerUsers = {"Carl Elias", "Alicia Corwin"};

// The names in USERS.BBS (deleted users too, as the BBS still lists them until
// a PACK); without a user file yet, a small cast around the sysop.
std::vector<std::string> demoUserNames(const DemoBbs& bbs) {
  std::vector<std::string> names;
  const std::string usersFile = bbs.hostBbsDir + "USERS.BBS";
  if (hostFileExists(usersFile)) {
    const std::string bytes = readHostFile(usersFile);
    for (std::size_t at = 0; at + UserRecord::kSize <= bytes.size(); at += UserRecord::kSize)
      names.push_back(UserRecord(std::string_view(bytes).substr(at, UserRecord::kSize)).name());
  }
  if (names.empty()) names = {bbs.sysopName, "John Reese", "Sameen Shaw", "Lionel Fusco", "Joss Carter"};
  return names;
}

struct Answering {
  std::string name;
  std::string date;
  std::vector<std::string> answers;
};

std::string answerFileText(const std::vector<Answering>& blocks) {
  std::string text;
  for (const Answering& block : blocks) {
    text += "** " + block.name + " answered on " + block.date + "\r\n";
    for (const std::string& answer : block.answers) text += answer + "\r\n";
  }
  return text;
}

void addAnswerFile(const DemoBbs& bbs, const std::vector<std::string>& users) {
  const struct {
    const char* date;
    const char* heardOf;
    const char* modem;
    const char* comment;
  } kAnswers[] = {
      {"01-10-24 20:12", "I run this board", "28800", "Sysop's own test answers"},
      {"02-11-24 21:05", "A friend", "14400", "Runs the local chess club"},
      {"03-02-24 19:47", "FidoNet BBS list", "9600", "Wants a DOS games file area"},
      {"03-09-24 22:30", "Newspaper ad", "2400", "Retired radio operator"},
      {"03-15-24 18:02", "A friend", "14400", "Writes Pascal doors"},
      {"03-20-24 23:59", "User group meeting", "19200", "Offers to moderate the OS/2 echo"},
  };
  std::vector<Answering> blocks;
  for (std::size_t i = 0; i < users.size() && i < std::size(kAnswers); ++i)
    blocks.push_back({users[i], kAnswers[i].date,
                      {std::string("Where did you hear of us?  ") + kAnswers[i].heardOf,
                       std::string("Modem speed?  ") + kAnswers[i].modem,
                       std::string("COMMENT: ") + kAnswers[i].comment}});
  blocks.push_back({kFormerUsers[0], "11-02-23 23:40", {"Where did you hear of us?  The old board", "Modem speed?  2400"}});
  if (users.size() > 1)  // the same questionnaire answered a second time
    blocks.push_back({users[1], "04-02-24 18:30", {"Where did you hear of us?  Still a friend", "COMMENT: Asked twice"}});
  blocks.push_back({kFormerUsers[1], "12-24-23 09:15", {"Where did you hear of us?  Newspaper"}});
  writeHostFile(bbs.hostBbsDir + "NEWUSER.ASW", answerFileText(blocks));
}

void addUpgradeRules(const DemoBbs& bbs) {
  writeHostFile(bbs.hostProgramDir + "UPGRADE.RUL",
                crlfLines({"; from  to  messages  uploadKB  calls",
                           "; New callers become regulars after 10 calls and 5 messages.",
                           "10 20 5 0 10",
                           "; Regulars who post a lot become trusted.",
                           "20 30 50 0 25",
                           "; Everyone below 30 who uploaded 500 KB becomes a contributor.",
                           "-1 30 0 500 0"}));
}

void addPerUserFiles(const DemoBbs& bbs, const std::vector<std::string>& users) {
  const std::string dir = bbs.hostBbsDir + "USERFILE/";
  makeHostDirs(dir);
  for (std::size_t i = 0; i < users.size() && i < 4; ++i)
    writeHostFile(dir + perUserFileName(users[i]), crlfLines({"Last comment to the sysop by " + users[i]}));
  for (const std::string& former : kFormerUsers)
    writeHostFile(dir + perUserFileName(former), crlfLines({"Last comment to the sysop by " + former}));
  writeHostFile(dir + "COMMENTS.OLD", crlfLines({"A leftover list nobody needs"}));
}

}  // namespace

void addDemoUserExtras(DemoBbs& bbs) {
  const std::vector<std::string> users = demoUserNames(bbs);
  addAnswerFile(bbs, users);
  addUpgradeRules(bbs);
  addPerUserFiles(bbs, users);

  bbs.nightlyScript.push_back("; Questionnaire answers: comments first, then drop the answers of removed users.");
  bbs.nightlyScript.push_back("COMMENT COMMENT:");
  bbs.nightlyScript.push_back("ASWPACK NEWUSER");
  bbs.nightlyScript.push_back("UPGRADE UPGRADE.RUL");
  bbs.nightlyScript.push_back("KILLCOMMS");
}

}  // namespace kt::demo
