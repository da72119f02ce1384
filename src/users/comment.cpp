// COMMENT: copies one chosen answer of every user from a questionnaire answer
// file into the sysop's comment of the user's extended record.
#include <string>
#include <unordered_map>
#include <vector>

#include "common/command_refusal.h"
#include "common/help.h"
#include "bbsfiles/user_files.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "users/answer_file.h"
#include "users/comment_arguments.h"
#include "users/user_base_changes.h"
#include "users/user_base_lock.h"
#include "users/user_commands.h"

namespace kt {

namespace {

constexpr std::size_t kCommentLength = 79;

struct UserComment {
  std::string user;
  std::string comment;
};

// One comment per block at most: the text behind the keyword of the block's
// first line that starts with it (in any case).
std::vector<UserComment> collectComments(const std::vector<std::string>& lines, const std::string& keyword) {
  std::vector<UserComment> comments;
  const std::string upperKeyword = toUpper(keyword);
  bool inBlock = false;
  std::string user;
  for (const std::string& line : lines) {
    if (std::optional<std::string> header = commentHeaderName(line)) {
      inBlock = true;
      user = *header;
      continue;
    }
    if (!inBlock || !startsWith(toUpper(line), upperKeyword)) continue;
    comments.push_back({user, trimLeadingBlanks(line.substr(upperKeyword.size())).substr(0, kCommentLength)});
    inBlock = false;  // the rest of the block is skipped
  }
  return comments;
}

void storeComments(const std::vector<UserComment>& comments) {
  std::unordered_map<std::string, std::vector<const UserComment*>> byUser;
  for (const UserComment& c : comments) byUser[c.user].push_back(&c);

  const std::string extraPath = systemConfig().bbsDir + kExtraUsersFile;
  std::vector<ExtraUserRecord> extras = readAllRecords<ExtraUserRecord>(extraPath);
  InPlaceChanges changes;
  for (std::size_t i = 0; i < extras.size(); ++i) {
    auto found = byUser.find(extras[i].name());
    if (found == byUser.end()) continue;
    changeRecord(changes, extraPath, i, extras[i], [&](ExtraUserRecord& extra) {
      for (const UserComment* c : found->second) {  // several comments: the last one stays
        extra.setComment(c->comment);
        writeLine(extra.name() + " updated." + crlf(1));
      }
    });
  }
  writeUserBaseChanges(changes);
}

}  // namespace

void commentCommand(const std::string& arguments) {
  writeHeading("ASW To SysOp Comment");
  std::optional<CommentArguments> parsed = parseCommentArguments(arguments);
  if (!parsed) {
    showHelp("comment");
    return;
  }
  const FamilyLock userBase = holdUserBase();
  const std::string answerPath = answerFilePath(parsed->answerName);
  if (!fileExists(answerPath)) {
    writeLine(systemConfig().bbsDir + parsed->answerName + ".ASW not found." + crlf(2));
    noteRefusal();
    return;
  }
  writeLine("Reading " + parsed->answerName + ".ASW" + crlf(1));
  std::vector<UserComment> comments = collectComments(readTextLines(answerPath), parsed->keyword);
  if (comments.empty()) {
    writeLine("Keyword " + parsed->keyword + " not found." + crlf(2));
    noteRefusal();
    return;
  }
  writeLine("Writing KUSERS.BBS." + crlf(1));
  storeComments(comments);
  writeLine(crlf(1));
}

}  // namespace kt
