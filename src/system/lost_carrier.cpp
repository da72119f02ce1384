// LOSTCARRIER: finds in the BBS's system log the calls that ended with a lost
// carrier since the last check, posts each caller a private message from the
// sysop through POST, counts the lost carrier in the caller's user record and
// marks the log as examined.
#include <optional>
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
#include "messages/posting_session.h"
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
        counts_(systemConfig().bbsDir + kUsersFile),
        posts_([this] { showPosted(); }) {}

  int posted() const { return posted_; }

  void lostCarrier(const LostCarrier& event) {
    if (posted_ == 0) start();
    writeLine(event.date + " " + event.time + " " + event.caller + crlf(2));
    PostRequest request;
    request.boardText = board_;
    request.filePath = noticePath_;
    request.toName = event.caller;
    request.fromName = systemConfig().sysopName;
    request.subject = "Carrier Lost";
    request.isPrivate = true;
    request.deleteAfter = true;
    request.text = carrierNoticeText(templateLines_, event);
    posts_.post(request);
    writeLine(crlf(1));
    ++posted_;
    counts_.add(event.caller);
  }

  // Writes the notices that wait; false when none did.
  bool writeWaiting() { return posts_.writeWaiting(); }

  // The counts are raised once every notice is in the base: a run stopped
  // before that posts the notices again, and counts them then.
  void finish() {
    posts_.finish();
    counts_.write();
    if (held_) held_->release();
    held_.reset();
  }

 private:
  // The notices are posted from memory: a notice file left by an earlier run
  // goes, as each notice written to it and deleted after posting would take it.
  void start() {
    if (fileExists(noticePath_)) env().remove(noticePath_);
    posts_.lockBase();
    held_.emplace();
  }
  // The lines of the notices now in the base go to the screen.
  void showPosted() {
    if (held_) held_->release();
  }

  std::string board_;
  const std::vector<std::string>& templateLines_;
  std::string noticePath_;
  LostCarrierCounts counts_;
  PostingSession posts_;
  std::optional<HeldOutput> held_;
  int posted_ = 0;
};

// The walk goes on over the lines the nodes add to the log while it runs, so
// that the check marker never passes a lost carrier nobody examined: the log
// is read once more after the notices waiting are in the base. The log as it
// stands at the start is read from the file cache (mapped), the rest as it comes.
void walkLog(const std::string& log, CarrierCheck& check) {
  LostCarrierWalk walk([&](const LostCarrier& event) { check.lostCarrier(event); });
  const std::unique_ptr<MappedFile> mapped = env().mapForReading(log);
  const std::string_view first = mapped->bytes();
  std::size_t walked = walkStart(first);
  walked += walk.wholeLines(first.substr(walked));
  std::string rest(first.substr(walked));  // an open last line
  std::uint64_t read = first.size();
  for (;;) {
    std::string more = logBytesFrom(log, read);
    if (more.empty() && check.writeWaiting()) more = logBytesFrom(log, read);
    if (more.empty()) break;
    read += more.size();
    rest += more;
    rest.erase(0, walk.wholeLines(rest));
  }
  if (mapped->wasCut()) throw DosError(dos_error::kInputPastEnd, log + " was shortened by another program while it was read");
  walk.finish(rest);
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
