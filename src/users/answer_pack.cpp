// ASWPACK: removes from a questionnaire answer file the answers of users who no
// longer exist and lists the users who answered more than once. The old file
// stays as NAME.BAK.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/command_refusal.h"
#include "common/help.h"
#include "bbsfiles/user_files.h"
#include "common/directory_sync.h"
#include "common/file_rewrite.h"
#include "common/format.h"
#include "common/live_rewrite.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "users/answer_file.h"
#include "users/user_base_lock.h"
#include "users/user_commands.h"

namespace kt {

namespace {

struct ActiveUser {
  std::string name;
  int answers = 0;
};

class ActiveUsers {
 public:
  explicit ActiveUsers(const std::vector<UserRecord>& users) {
    for (const UserRecord& user : users) {
      if (user.isDeleted()) continue;
      byName_.emplace(user.name(), users_.size());  // a repeated name counts for its first user
      users_.push_back({user.name(), 0});
    }
  }
  ActiveUser* find(const std::string& name) {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &users_[found->second];
  }
  const std::vector<ActiveUser>& inRecordOrder() const { return users_; }

 private:
  std::vector<ActiveUser> users_;
  std::unordered_map<std::string, std::size_t> byName_;
};

// What a pass over the answers found: the blocks of existing users, each line
// ended in CR LF (lines before the first header line dropped), and the users
// whose blocks were dropped, in file order.
struct PackedAnswers {
  std::string text;
  std::vector<std::string> deleted;
};

PackedAnswers copyBlocksOfActiveUsers(const std::vector<std::string>& lines, ActiveUsers& active) {
  PackedAnswers packed;
  bool copying = false;
  for (const std::string& line : lines) {
    if (std::optional<std::string> header = packHeaderName(line)) {
      ActiveUser* user = active.find(*header);
      copying = user != nullptr;
      if (user) {
        ++user->answers;
      } else {
        packed.deleted.push_back(*header);
      }
    }
    if (copying) packed.text.append(line).append("\r\n");
  }
  return packed;
}

}  // namespace

void aswPackCommand(const std::string& arguments) {
  writeHeading("Pack Questionnaire Answer File");
  std::string name = trimBlanks(arguments);
  if (name.empty() || contains(name, "?") || contains(name, "*")) {
    showHelp("aswpack");
    return;
  }
  const FamilyLock userBase = holdUserBase();
  const std::string& bbsDir = systemConfig().bbsDir;
  const std::string answerPath = answerFilePath(name);
  if (!fileExists(answerPath)) {
    writeLine(bbsDir + name + ".ASW not found." + crlf(2));
    noteRefusal();
    return;
  }
  // Without the user file every answer would count as a removed user's.
  const std::string usersPath = bbsDir + kUsersFile;
  if (!fileExists(usersPath)) {
    writeLine(bbsDir + "USERS.BBS not found." + crlf(2));
    noteRefusal();
    return;
  }

  writeLine("Packing " + name + ".ASW" + crlf(1));
  const std::vector<UserRecord> users = readAllRecords<UserRecord>(usersPath);
  const auto activeCount = static_cast<std::int64_t>(ActiveUsers(users).inRecordOrder().size());
  writeLine("Number Of Active Users:" + defaultNumberText(activeCount) + crlf(1));
  // Callers answer while the nodes run: an answer a node appends meanwhile is
  // packed too, and what the command reports is of its last pass.
  std::optional<ActiveUsers> active;
  PackedAnswers packed;
  LiveRewrite answers(
      answerPath,
      [&](std::string_view source, FileRewrite& target) {
        active.emplace(users);
        packed = copyBlocksOfActiveUsers(answerFileLines(source), *active);
        target.write(packed.text);
      },
      AppendedLines::kDoTheWorkAgain, RewriteStamp::kTimeOfWriting);
  answers.prepare();
  // NAME.BAK and NAME.ASW are each replaced in one rename, the backup first:
  // at every moment the answers stand whole in one or both of them.
  replaceWholeFile(answerBackupPath(name), answers.source());
  syncDirectoryOf(answerBackupPath(name));
  answers.commit();

  for (const std::string& gone : packed.deleted) writeLine("Deleted " + gone + crlf(1));
  writeLine(crlf(1));
  writeLine(defaultNumberText(static_cast<std::int64_t>(packed.deleted.size())) + " answers deleted." + crlf(2));
  for (const ActiveUser& user : active->inRecordOrder())
    if (user.answers > 1) writeLine(user.name + " has" + defaultNumberText(user.answers) + " entries." + crlf(1));
  writeLine(crlf(2));
}

}  // namespace kt
