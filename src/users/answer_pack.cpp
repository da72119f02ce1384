// ASWPACK: removes from a questionnaire answer file the answers of users who no
// longer exist and lists the users who answered more than once. The old file
// stays as NAME.BAK.
#include <string>
#include <unordered_map>
#include <vector>

#include "common/help.h"
#include "bbsfiles/user_files.h"
#include "common/format.h"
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

// The blocks of existing users, each line ended in CR LF; lines before the
// first header line are dropped. Returns the number of blocks dropped.
int copyBlocksOfActiveUsers(const std::vector<std::string>& lines, ActiveUsers& active, std::string& packed) {
  int deleted = 0;
  bool copying = false;
  for (const std::string& line : lines) {
    if (std::optional<std::string> header = packHeaderName(line)) {
      ActiveUser* user = active.find(*header);
      copying = user != nullptr;
      if (user) {
        ++user->answers;
      } else {
        ++deleted;
        writeLine("Deleted " + *header + crlf(1));
      }
    }
    if (copying) packed.append(line).append("\r\n");
  }
  return deleted;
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
    return;
  }
  // Without the user file every answer would count as a removed user's.
  const std::string usersPath = bbsDir + kUsersFile;
  if (!fileExists(usersPath)) {
    writeLine(bbsDir + "USERS.BBS not found." + crlf(2));
    return;
  }

  writeLine("Packing " + name + ".ASW" + crlf(1));
  // NAME.BAK and NAME.ASW are each replaced in one rename, the backup first:
  // at every moment the answers stand whole in one or both of them.
  const std::string answers = readWholeFile(answerPath);
  replaceWholeFile(answerBackupPath(name), answers);

  ActiveUsers active(readAllRecords<UserRecord>(usersPath));
  writeLine("Number Of Active Users:" + defaultNumberText(static_cast<std::int64_t>(active.inRecordOrder().size())) +
            crlf(1));
  std::string packed;
  int deleted = copyBlocksOfActiveUsers(answerFileLines(answers), active, packed);
  replaceWholeFile(answerPath, packed);

  writeLine(crlf(1));
  writeLine(defaultNumberText(deleted) + " answers deleted." + crlf(2));
  for (const ActiveUser& user : active.inRecordOrder())
    if (user.answers > 1) writeLine(user.name + " has" + defaultNumberText(user.answers) + " entries." + crlf(1));
  writeLine(crlf(2));
}

}  // namespace kt
