#include "common/live_rewrite.h"

#include "common/directory_sync.h"
#include "common/file_helpers.h"
#include "common/output_channel.h"
#include "common/program_exit.h"

namespace kt {

namespace {

// Looks at a changed source and does the work again this often; a node that
// appends at full speed then has its last lines kept as they are.
constexpr int kAttempts = 3;

}  // namespace

LiveRewrite::LiveRewrite(std::string path, RewriteWork work, AppendedLines appended, RewriteStamp stamp,
                         SourceReading reading)
    : source_(std::move(path), reading), work_(std::move(work)), appended_(appended), stamp_(stamp) {
  doWork();
}

void LiveRewrite::doWork() {
  // A list that keeps its stamp and comes out as it was is not written at all.
  target_ = stamp_ == RewriteStamp::kKeepOld ? std::make_unique<FileRewrite>(source_.path(), source_.bytes())
                                             : std::make_unique<FileRewrite>(source_.path(), stamp_);
  work_(source_.bytes(), *target_);
}

void LiveRewrite::prepare() {
  if (prepared_) return;
  for (int attempt = 1;; ++attempt) {
    target_->prepare();
    const WatchedSource::Change change = source_.lookAgain();
    if (change == WatchedSource::Change::kNone) break;
    // Lines appended behind what the work read are taken in after the rename.
    if (change == WatchedSource::Change::kAppended &&
        (appended_ == AppendedLines::kKeepAsTheyAre || attempt == kAttempts)) {
      break;
    }
    if (attempt == kAttempts) {
      target_.reset();
      writeLine(source_.path() + " keeps being changed by another program; left as it was." + crlf(1));
      throw ProgramExit{1};
    }
    target_.reset();
    source_.readAgain();
    doWork();
  }
  prepared_ = true;
}

void LiveRewrite::putInPlace() {
  prepare();
  target_->putInPlace();
}

void LiveRewrite::takeInLateLines() {
  if (target_->unchanged()) return;  // what a node appended is in the file itself
  const std::string late = source_.appendedSinceRead();
  if (late.empty()) return;
  auto file = env().open(source_.path(), OpenMode::kAppend);
  try {
    file->takeTurn();  // a DOS node's seek and write do not come between
    file->append(late.data(), late.size());
    file->endTurn();
    file->sync();
    file->close();
  } catch (const DosError&) {
    closeQuietly(file);
    throw;
  }
}

void LiveRewrite::commit() {
  putInPlace();
  if (target_->unchanged()) return;
  syncDirectoryOf(source_.path());
  takeInLateLines();
}

}  // namespace kt
