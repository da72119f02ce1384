// LOSTCARRIER: finds in the BBS's system log the calls that ended with a lost
// carrier since the last check, posts each caller a private message from the
// sysop through POST, counts the lost carrier in the caller's user record and
// marks the log as examined.
#include <string>
#include <string_view>
#include <vector>

#include "bbsfiles/user_files.h"
#include "common/family_lock.h"
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_append.h"
#include "common/text_file.h"
#include "common/words.h"
#include "messages/post_message.h"
#include "platform/dos_path.h"
#include "system/carrier_notice.h"
#include "system/lost_carrier_counts.h"
#include "system/lost_carrier_walk.h"
#include "system/system_commands.h"
#include "users/user_base_lock.h"

namespace kt {

namespace {

// A wildcard names no one file (a search would find one for it).
bool existsAsNamed(const std::string& path) { return !hasWildcards(path) && fileExists(path); }

// The bytes of the log from `offset` to its end as it stands now.
std::string logBytesFrom(const std::string& log, std::uint64_t offset) {
  auto file = env().open(log, OpenMode::kRead);
  const std::uint64_t length = file->length();
  std::string bytes(static_cast<std::size_t>(length > offset ? length - offset : 0), '\0');
  bytes.resize(file->readAt(offset, bytes.data(), bytes.size()));
  file->close();
  return bytes;
}

class CarrierCheck {
 public:
  CarrierCheck(const std::string& board, const std::vector<std::string>& templateLines)
      : board_(board),
        templateLines_(templateLines),
        noticePath_(systemConfig().tempDir + "ktool.tmp"),
        counts_(systemConfig().bbsDir + kUsersFile) {}

  int posted() const { return posted_; }

  void lostCarrier(const LostCarrier& event) {
    writeLine(event.date + " " + event.time + " " + event.caller + crlf(2));
    writeWholeFile(noticePath_, carrierNoticeText(templateLines_, event));
    PostRequest request;
    request.boardText = board_;
    request.filePath = noticePath_;
    request.toName = event.caller;
    request.fromName = systemConfig().sysopName;
    request.subject = "Carrier Lost";
    request.isPrivate = true;
    request.deleteAfter = true;
    postMessage(request);
    writeLine(crlf(1));
    ++posted_;
    counts_.addOne(event.caller);
  }

  void finish() { counts_.close(); }

 private:
  std::string board_;
  const std::vector<std::string>& templateLines_;
  std::string noticePath_;
  LostCarrierCounts counts_;
  int posted_ = 0;
};

// The walk goes on over the lines the nodes add to the log while it runs, so
// that the check marker never passes a lost carrier nobody examined.
void walkLog(const std::string& log, CarrierCheck& check) {
  LostCarrierWalk walk([&](const LostCarrier& event) { check.lostCarrier(event); });
  std::string bytes = logBytesFrom(log, 0);
  std::uint64_t read = bytes.size();
  std::size_t walked = walkStart(bytes);
  for (;;) {
    walked += walk.wholeLines(std::string_view(bytes).substr(walked));
    const std::string more = logBytesFrom(log, read);
    if (more.empty()) break;
    read += more.size();
    bytes.erase(0, walked);  // only the open last line stays
    walked = 0;
    bytes += more;
  }
  walk.finish(std::string_view(bytes).substr(walked));
}

}  // namespace

void lostCarrierCommand(const std::string& arguments) {
  writeHeading("Lost Carrier");
  const WordList words = splitWords(arguments);
  if (words[1].empty() || words[2].empty() || words[3].empty() || contains(arguments, "?")) {
    showHelp("lostcarrier");
    return;
  }
  const std::string& log = words[1];
  const std::string& templateFile = words[2];
  const std::string& board = words[3];
  for (const std::string* file : {&log, &templateFile}) {
    if (!existsAsNamed(*file)) {
      writeLine(*file + " not found." + crlf(2));
      return;
    }
  }
  const double boardNumber = numericValue(board);
  if (boardNumber < 1 || boardNumber > 200) {
    writeLine("Invalid board number " + board + crlf(2));
    return;
  }

  const std::string logDirectory = directoryOf(log).empty() ? std::string(".") : directoryOf(log);
  const FamilyLock logLock(logDirectory, "the log " + log);
  const FamilyLock userBase = holdUserBase();
  const std::vector<std::string> templateLines = readTextLines(templateFile);
  CarrierCheck check(board, templateLines);
  walkLog(log, check);
  check.finish();
  if (check.posted() > 0) appendTextLines(log, carrierCheckLine(env().now()));
  writeLine(crlf(2));
}

}  // namespace kt
