/*
 * Writes the new list through a FileRewrite, puts it in place on commit() and then appends the
 * records that reached the old list meanwhile. The handle opened by the constructor still reads
 * the old file once the name belongs to the new one, and oldLength_ marks where the additions
 * begin.
 */
#include "system/new_bbs_list.h"

#include "bbsfiles/system_table_files.h"
#include "common/file_helpers.h"
#include "common/numeric_value.h"
#include "common/text_file.h"

namespace kt {

namespace {

// How long the BBS, still writing into the old list, is waited for.
constexpr int kWriterWaits = 50;
constexpr unsigned kWriterWaitMilliseconds = 2;

std::unique_ptr<File> openOldList() {
  if (!fileExists(kBbsListFile)) return nullptr;
  return env().open(kBbsListFile, OpenMode::kRead);
}

}  // namespace

NewBbsList::NewBbsList()
    : lock_(".", std::string("the BBS list ") + kBbsListFile),
      old_(openOldList()),
      oldLength_(old_ ? old_->length() / BbsListRecord::kSize * BbsListRecord::kSize : 0),
      rewrite_(kBbsListFile, RewriteStamp::kTimeOfWriting) {}

void NewBbsList::commit() {
  rewrite_.commit();
  if (!old_) return;
  // At most 50 waits of 2 ms, a tenth of a second; after that the records are taken as they stand.
  for (int wait = 0; wait < kWriterWaits && old_->openForWritingElsewhere(); ++wait)
    env().sleepMilliseconds(kWriterWaitMilliseconds);
  const std::uint64_t length = old_->length();
  if (length <= oldLength_) return;
  std::string added(static_cast<std::size_t>(length - oldLength_), '\0');
  added.resize(old_->readAt(oldLength_, added.data(), added.size()));
  // An incomplete record at the end is dropped, as it would shift the records appended after it.
  added.resize(added.size() - added.size() % BbsListRecord::kSize);
  old_->close();
  old_.reset();
  if (added.empty()) return;
  std::unique_ptr<File> list = env().open(kBbsListFile, OpenMode::kAppend);
  try {
    list->takeTurn();  // a DOS node's seek and write do not come between
    list->append(added.data(), added.size());
    list->endTurn();
    list->sync();
    list->close();
  } catch (const DosError&) {
    closeQuietly(list);
    throw;
  }
}

void NewBbsList::add(const BbsListEntry& entry) {
  rewrite_.write(bbsListRecord(entry).bytes());
  ++count_;
}

std::uint16_t bbsListSpeed(double bitsPerSecond) {
  // Negated so that NaN gives 0 as well.
  if (!(bitsPerSecond > 0)) return 0;
  if (bitsPerSecond >= 65535) return 65535;
  return static_cast<std::uint16_t>(roundedValue(bitsPerSecond));
}

}  // namespace kt
