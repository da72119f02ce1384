#include "common/file_rewrite.h"

#include "common/text_file.h"

namespace kt {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// The temporary name is the program's own: created new, so that the platform
// need not search the directory for it; one a killed run left behind goes first.
std::unique_ptr<File> openTemporary(const std::string& temporary) {
  try {
    return env().open(temporary, OpenMode::kCreateNew);
  } catch (const DosError& error) {
    if (error.code() != dos_error::kFileAlreadyExists) throw;
  }
  env().remove(temporary);
  return env().open(temporary, OpenMode::kCreateNew);
}

}  // namespace

FileRewrite::FileRewrite(std::string path, RewriteStamp stamp) : path_(std::move(path)), temporary_(newFilePath(path_)) {
  if (stamp == RewriteStamp::kKeepOld) {
    stamp_ = env().fileStamp(path_);
  } else {
    hadOldFile_ = fileExists(path_);
  }
  try {
    file_ = openTemporary(temporary_);
  } catch (const DosError&) {
    discard();
    throw;
  }
  buffer_.reserve(kBufferSize);
}

FileRewrite::~FileRewrite() {
  if (!committed_) discard();
}

void FileRewrite::write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) {
    flushBuffer();
    if (bytes.size() >= kBufferSize) {
      put(bytes);
      return;
    }
  }
  buffer_.append(bytes);
}

void FileRewrite::flushBuffer() {
  if (buffer_.empty()) return;
  put(buffer_);
  buffer_.clear();
}

void FileRewrite::put(std::string_view bytes) {
  try {
    // At the offset counted here: the temporary file is only ever appended to.
    file_->writeAt(written_, bytes.data(), bytes.size());
    written_ += bytes.size();
    if (written_ >= writebackAt_) {
      file_->startWriteback();
      writebackAt_ = written_ + kWritebackStep;
    }
  } catch (const DosError&) {
    discard();
    throw;
  }
}

void FileRewrite::finishWriting() {
  flushBuffer();
  try {
    file_->startWriteback();
  } catch (const DosError&) {
    discard();
    throw;
  }
}

void FileRewrite::commit() {
  flushBuffer();
  try {
    file_->sync();
    std::unique_ptr<File> file = std::move(file_);
    file->close();
    if (hadOldFile_) env().copyPermissions(path_, temporary_);
    if (stamp_) env().setFileStamp(temporary_, *stamp_);
    env().replaceFile(temporary_, path_);
    committed_ = true;
  } catch (const DosError&) {
    discard();
    throw;
  }
  // The directory is not flushed: the rename is one step of the file system's
  // journal, so a power failure leaves the old list or the new one, whole
  // either way (the new one's bytes are on the disk before it is renamed), and
  // a run over hundreds of lists does not wait for hundreds of flushes.
}

void FileRewrite::discard() noexcept {
  if (file_) {
    try {
      file_->close();
    } catch (const DosError&) {
    }
    file_.reset();
  }
  try {
    env().remove(temporary_);
  } catch (const DosError&) {
  }
}

}  // namespace kt
