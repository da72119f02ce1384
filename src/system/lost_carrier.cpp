// LOSTCARRIER: finds in the BBS's system log the calls that ended with a lost
// carrier since the last check, posts each caller a private message from the
// sysop through POST, counts the lost carrier in the caller's user record and
// marks the log as examined.
//
// Each notice, count and the marker happen once, however the run is cut off:
// before its first notice a check writes a work record naming every notice,
// the counts the users had and the marker; then the notices are posted and
// the message base flushed, the new counts written in place and flushed, the
// marker appended and the log flushed, and the record removed. A run that
// finds a record completes it first: it posts the notices the base does not
// hold, gives the users their counts (absolute values) and marks the log
// unless the marker is there.
//
// The nodes go on logging while the check runs, so the walk goes on over the
// lines they add until the log holds still, and once the marker is appended
// the lines that landed in front of it are examined too: the marker never
// passes a lost carrier nobody examined.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bbsfiles/user_files.h"
#include "common/command_refusal.h"
#include "common/directory_sync.h"
#include "common/family_lock.h"
#include "common/file_helpers.h"
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_append.h"
#include "common/text_file.h"
#include "common/words.h"
#include "common/work_record.h"
#include "messages/message_base_in_step.h"
#include "messages/message_base_presence.h"
#include "messages/messages_module.h"
#include "messages/posting_session.h"
#include "platform/dos_path.h"
#include "system/carrier_notice.h"
#include "system/lost_carrier_counts.h"
#include "system/lost_carrier_record.h"
#include "system/lost_carrier_walk.h"
#include "system/posted_notices.h"
#include "system/system_commands.h"
#include "users/user_base_lock.h"

namespace kt {

namespace {

// How often an open last line is looked at again, a millisecond apart, before
// it counts as the log's last line (a node's line half written shows so).
constexpr int kLooksAtAnOpenEnd = 5;
// How often the log is looked at for what the nodes added before the marker
// is appended anyway.
constexpr int kLooksForStillness = 50;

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

// Puts the log's bytes on the disk: the marker is there before the record of
// the check goes.
void flushLog(const std::string& log) { syncFile(log); }

class CarrierCheck {
 public:
  // A check begun anew (`resumed` false) or the one a work record names.
  CarrierCheck(std::string log, CarrierCheckRecord record, bool resumed)
      : log_(std::move(log)),
        recordPath_(carrierCheckRecordPath(log_)),
        noticePath_(systemConfig().tempDir + "ktool.tmp"),
        usersPath_(systemConfig().bbsDir + kUsersFile),
        record_(std::move(record)),
        recorded_(resumed),
        walk_([this](const LostCarrier& event) { found_.push_back(event); }, record_.caller),
        posts_([this] {
          if (held_) held_->release();
        }) {
    for (const LostCarrier& notice : record_.notices) looked_.insert(notice.caller);
  }

  void run() {
    if (recorded_) {
      start();
      settle();
      if (!findExamined()) {
        // The log no longer holds the lines examined (another log took its
        // name): they hold nothing more to notice, and the log is left unmarked.
        env().remove(recordPath_);
        return;
      }
    } else {
      readStart();
    }
    // A node that never stops logging does not keep the check from its end:
    // what it logs in front of the marker is examined once the marker stands.
    for (int look = 0; look < kLooksForStillness; ++look) {
      if (!found_.empty()) {
        takeIn();
        readOn();  // posting took a while: what did the nodes log meanwhile?
        continue;
      }
      if (marked_) break;
      if (readOn()) continue;
      if (!takeOpenLastLine()) continue;
      if (found_.empty()) break;
    }
    if (!found_.empty()) takeIn();
    mark();
  }

 private:
  // The log from the marker of the last check on, read from the file cache (mapped).
  void readStart() {
    const std::unique_ptr<MappedFile> mapped = env().mapForReading(log_);
    const std::string_view bytes = mapped->bytes();
    record_.examined = walkStart(bytes);
    walk_ = LostCarrierWalk([this](const LostCarrier& event) { found_.push_back(event); },
                            callerAtWalkStart(bytes, record_.examined));
    record_.examined += walk_.wholeLines(bytes.substr(record_.examined));
    seenLength_ = bytes.size();
    if (mapped->wasCut()) throw DosError(dos_error::kInputPastEnd, log_ + " was shortened by another program while it was read");
  }

  // Where the lines examined end in the log as it is now: where they ended,
  // or, in a log another program rewrote (trimmed), behind the last place
  // that holds the last of them. False when the log holds them nowhere.
  bool findExamined() {
    const std::string& tail = record_.examinedTail;
    if (tail.empty()) return true;
    if (record_.examined >= tail.size() && logBytesFrom(log_, record_.examined - tail.size()).starts_with(tail)) return true;
    const std::unique_ptr<MappedFile> mapped = env().mapForReading(log_);
    const std::string_view bytes = mapped->bytes();
    std::size_t found = std::string_view::npos;
    for (std::size_t at = bytes.find(tail); at != std::string_view::npos; at = bytes.find(tail, at + 1)) found = at;
    if (found == std::string_view::npos) return false;
    record_.examined = found + tail.size();
    return true;
  }

  // The last bytes of what is examined, a few lines' worth.
  std::string examinedTail() const {
    constexpr std::uint64_t kTailBytes = 160;
    const std::uint64_t from = record_.examined > kTailBytes ? record_.examined - kTailBytes : 0;
    std::string tail = logBytesFrom(log_, from);
    tail.resize(std::min<std::size_t>(tail.size(), static_cast<std::size_t>(record_.examined - from)));
    return tail;
  }

  // Walks the whole lines behind those examined, up to this check's marker
  // when the log holds it; true when the log has grown since the last look.
  bool readOn() {
    const std::string more = logBytesFrom(log_, record_.examined);
    const std::uint64_t length = record_.examined + more.size();
    const bool grew = length != seenLength_;
    seenLength_ = length;
    if (const std::optional<std::size_t> marker = ownMarkerIn(more)) {
      walk_.finish(std::string_view(more).substr(0, *marker));
      record_.examined += *marker;
      marked_ = true;
    } else {
      record_.examined += walk_.wholeLines(more);
    }
    return grew;
  }

  // Where this check's marker stands in `bytes` (from the end of what is examined).
  std::optional<std::size_t> ownMarkerIn(std::string_view bytes) const {
    if (record_.marker.empty()) return std::nullopt;
    for (std::size_t at = bytes.find(record_.marker); at != std::string_view::npos; at = bytes.find(record_.marker, at + 1))
      if (at == 0 || bytes[at - 1] == '\n') return at;
    return std::nullopt;
  }

  // Once the log holds still: an open last line counts as its last line
  // unless it grows meanwhile (false then). A final DOS end-of-file byte is
  // no line: the marker takes its place.
  bool takeOpenLastLine() {
    std::string rest = logBytesFrom(log_, record_.examined);
    if (rest.empty()) return true;
    for (int look = 0; look < kLooksAtAnOpenEnd; ++look) {
      env().sleepMilliseconds(1);
      if (env().fileLength(log_) != seenLength_) return false;
    }
    if (rest.back() == '\x1a') rest.pop_back();
    walk_.finish(rest);
    record_.examined += rest.size();
    return true;
  }

  // Records the lost carriers found, posts their notices and counts them.
  void takeIn() {
    if (!started_) start();
    std::vector<std::string> names;
    for (const LostCarrier& event : found_) {
      if (looked_.insert(event.caller).second) names.push_back(event.caller);
      record_.notices.push_back(event);
    }
    found_.clear();
    for (CountedUser& user : findCountedUsers(usersPath_, names)) record_.users.push_back(std::move(user));
    record_.caller = walk_.caller();
    record_.examinedTail = examinedTail();
    writeWorkRecord(recordPath_, carrierCheckRecordText(record_));
    recorded_ = true;
    settle();
  }

  // The notices posted are written from memory: a notice file left by an
  // earlier run goes, as each notice written to it and deleted after posting
  // would take it.
  void start() {
    started_ = true;
    if (fileExists(noticePath_)) env().remove(noticePath_);
    posts_.lockBase();
    if (recorded_) {
      // The notices are looked for by their headers, and a run cut off may
      // have left the base's other files behind them: they are brought in step.
      if (messageBaseExists()) asMessagesModule([] { checkMessageBaseInStep(); });
      return;
    }
    record_.headersBefore = messageHeaderCount();
    record_.marker = carrierCheckLine(env().now());
  }

  // Posts the notices of the record the base does not hold (each tried once
  // by a run: one POST refuses is not posted), puts the base on the disk and
  // gives the users the counts of the notices it holds.
  void settle() {
    std::vector<bool> inBase = noticesInBase(record_);
    bool posted = false;
    for (std::size_t i = tried_; i < record_.notices.size(); ++i) {
      if (inBase[i]) continue;
      if (!posted) held_.emplace();
      post(record_.notices[i]);
      posted = true;
    }
    tried_ = record_.notices.size();
    if (posted) {
      posts_.finish();  // the notices on the disk
      held_.reset();
      inBase = noticesInBase(record_);
    }
    std::unordered_map<std::string, int> times;
    for (std::size_t i = 0; i < record_.notices.size(); ++i)
      if (inBase[i]) ++times[record_.notices[i].caller];
    std::vector<std::pair<CountedUser, std::int16_t>> counts;
    for (const CountedUser& user : record_.users) {
      const auto posted = times.find(user.name);
      counts.emplace_back(user, raisedCount(user, posted == times.end() ? 0 : posted->second));
    }
    setLostCarrierCounts(usersPath_, counts);
    anyPosted_ = std::find(inBase.begin(), inBase.end(), true) != inBase.end();
  }

  void post(const LostCarrier& event) {
    writeLine(event.date + " " + event.time + " " + event.caller + crlf(2));
    PostRequest request;
    request.boardText = record_.board;
    request.filePath = noticePath_;
    request.toName = event.caller;
    request.fromName = record_.sysop;
    request.subject = kCarrierNoticeSubject;
    request.isPrivate = true;
    request.deleteAfter = true;
    request.text = carrierNoticeText(record_.templateLines, event);
    posts_.post(request);
    writeLine(crlf(1));
  }

  // The marker behind the lines examined (none when no notice is in the
  // base), and the lines that landed in front of it taken in.
  void mark() {
    if (!recorded_) return;
    if (anyPosted_) {
      if (!marked_) {
        appendTextLines(log_, record_.marker);
        readOn();
        if (!marked_) throw DosError(dos_error::kInputPastEnd, log_ + ": the check marker is not where it was appended");
        if (!found_.empty()) takeIn();
      }
      flushLog(log_);
    }
    // The directory is not flushed for the removal: a record a power failure
    // brings back names only what is done and on the disk, and the next run
    // that changes anything writes and flushes a record of its own first.
    env().remove(recordPath_);
  }

  std::string log_, recordPath_, noticePath_, usersPath_;
  CarrierCheckRecord record_;
  bool recorded_;  // the record is on the disk
  std::vector<LostCarrier> found_;  // lost carriers walked, not yet recorded
  std::unordered_set<std::string> looked_;  // callers looked for among the users
  LostCarrierWalk walk_;
  std::uint64_t seenLength_ = 0;
  bool started_ = false;
  bool marked_ = false;
  bool anyPosted_ = false;
  std::size_t tried_ = 0;
  std::optional<HeldOutput> held_;
  PostingSession posts_;
};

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
      noteRefusal();
      return;
    }
  }
  const double boardNumber = numericValue(board);
  if (boardNumber < 1 || boardNumber > 200) {
    writeLine("Invalid board number " + board + crlf(2));
    noteRefusal();
    return;
  }

  const std::string logDirectory = directoryOf(log).empty() ? std::string(".") : directoryOf(log);
  const FamilyLock logLock(logDirectory, "the log " + log);
  const FamilyLock userBase = holdUserBase();
  const std::string recordPath = carrierCheckRecordPath(log);
  if (const std::optional<std::string> text = readWorkRecord(recordPath)) {
    if (std::optional<CarrierCheckRecord> interrupted = parseCarrierCheckRecord(*text)) {
      writeLine("Completing an interrupted check of " + log + crlf(2));
      CarrierCheck(log, std::move(*interrupted), true).run();
    }
  }
  CarrierCheckRecord record;
  record.board = board;
  record.sysop = systemConfig().sysopName;
  record.templateLines = readTextLines(templateFile);
  CarrierCheck(log, std::move(record), false).run();
  writeLine(crlf(2));
}

}  // namespace kt
