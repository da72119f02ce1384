/*
 * Writes a command line's redirected output and can undo it when it fails. open() notes what
 * undoing needs: whether the file was there and how long it was. Writes go through guarded(),
 * which remembers a failure, and finish() closes the file and calls takeBack() if a write or the
 * close failed. The destructor calls finish() too, which covers a line ended by an exception.
 */
#include "app/redirect_file.h"

#include "app/date_line.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/version.h"

namespace kt {

namespace {

std::string redirectHeader() {
  return std::string(kProgramTitle) + kVersionText + crlf(1) + std::string(72, '\xC4') + crlf(1) + dateLine() +
         crlf(1) + crlf(1);
}

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool isValidRedirectTarget(const std::string& name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Unsigned, so that bytes from 0x80 up are accepted instead of comparing as negative and
    // failing as control bytes.
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c <= ' ' || c == 0x7F) return false;
    if (contains("<>|\"*?", std::string_view(&name[i], 1))) return false;
    // "C:\A:B" fails at its second colon, "1:OUT.TXT" because 1 is no letter.
    if (c == ':' && !(i == 1 && isDriveLetter(name[0]))) return false;
  }
  return true;
}

std::unique_ptr<RedirectFile> RedirectFile::open(const std::string& name, bool append) {
  if (!isValidRedirectTarget(name)) return nullptr;
  std::unique_ptr<RedirectFile> redirect;
  try {
    // Asked before the open, which may itself create the file.
    bool existed = fileExists(name);
    // A device or pipe (/dev/null, /dev/lp0) is written to, never taken back:
    // removing it would remove the device's name.
    const bool special = !existed && env().fileStatus(name).has_value();
    std::unique_ptr<File> file = env().open(name, append ? OpenMode::kAppend : OpenMode::kCreate);
    std::uint64_t oldLength = append && !special ? file->length() : 0;
    // For a ">" line the file counts as new even if one was there: creating it replaced the old
    // content, so there is nothing to go back to.
    redirect.reset(new RedirectFile(name, std::move(file), append && existed, oldLength));
    // Set before the header is written, because a failure there already leads to takeBack().
    redirect->special_ = special;
    if (!append) redirect->file_->append(redirectHeader());
  } catch (const DosError&) {
    if (redirect) redirect->writeFailed_ = true;  // the destructor takes the file back
    return nullptr;
  }
  return redirect;
}

RedirectFile::RedirectFile(std::string name, std::unique_ptr<File> file, bool existedBefore, std::uint64_t oldLength)
    : name_(std::move(name)), file_(std::move(file)), existedBefore_(existedBefore), oldLength_(oldLength) {}

RedirectFile::~RedirectFile() {
  if (!file_) return;
  try {
    finish();
  } catch (const DosError&) {
  }
}

void RedirectFile::finish() {
  if (!file_) return;
  // Emptying file_ first makes a second finish(), or the destructor after a throw, do nothing.
  std::unique_ptr<File> file = std::move(file_);
  try {
    file->close();
  } catch (const DosError&) {
    takeBack();
    throw;
  }
  // Nothing is thrown here: the failed write already threw to its own caller.
  if (writeFailed_) takeBack();
}

// Best effort: the disk that failed the write may fail this too.
void RedirectFile::takeBack() {
  if (special_) return;
  try {
    if (!existedBefore_) {
      env().remove(name_);
      return;
    }
    // The first handle is closed by now, so the file is opened again to be cut.
    std::unique_ptr<File> file = env().open(name_, OpenMode::kReadWrite);
    file->truncate(oldLength_);
    file->close();
  } catch (const DosError&) {
  }
}

template <typename Write>
void RedirectFile::guarded(Write&& write) {
  if (writeFailed_) return;
  try {
    write();
  } catch (const DosError&) {
    writeFailed_ = true;
    throw;
  }
}

void RedirectFile::append(const void* data, std::size_t count) {
  guarded([&] { file_->append(data, count); });
}

void RedirectFile::writeAt(std::uint64_t offset, const void* data, std::size_t count) {
  guarded([&] { file_->writeAt(offset, data, count); });
}

void RedirectFile::truncate(std::uint64_t length) {
  guarded([&] { file_->truncate(length); });
}

// Not guarded, since a failed read does not damage the report. file_ must still be there, so no
// call may follow finish().
std::size_t RedirectFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) {
  return file_->readAt(offset, buffer, count);
}

std::uint64_t RedirectFile::length() { return file_->length(); }

void RedirectFile::sync() {
  guarded([&] { file_->sync(); });
}

}  // namespace kt
