#include "common/file_rewrite.h"

#include "common/text_file.h"
#include "common/directory_sync.h"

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
  openTemporaryFile();
}

FileRewrite::FileRewrite(std::string path, std::string_view oldBytes)
    : path_(std::move(path)), temporary_(newFilePath(path_)), oldBytes_(oldBytes) {
  stamp_ = env().fileStamp(path_);
}

void FileRewrite::openTemporaryFile() {
  try {
    file_ = openTemporary(temporary_);
  } catch (const DosError&) {
    discard();
    throw;
  }
  buffer_.reserve(kBufferSize);
}

void FileRewrite::startDiffering() {
  const std::string_view same = oldBytes_->substr(0, sameUpTo_);
  oldBytes_.reset();
  openTemporaryFile();
  write(same);
}

FileRewrite::~FileRewrite() {
  if (!committed_) discard();
}

void FileRewrite::write(std::string_view bytes) {
  if (oldBytes_) {
    if (oldBytes_->substr(sameUpTo_, bytes.size()) == bytes) {
      sameUpTo_ += bytes.size();
      return;
    }
    startDiffering();
  }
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
  if (oldBytes_) return;
  flushBuffer();
  try {
    file_->startWriteback();
  } catch (const DosError&) {
    discard();
    throw;
  }
}

void FileRewrite::prepare() {
  if (prepared_) return;
  if (oldBytes_) {
    if (sameUpTo_ == oldBytes_->size()) {
      unchanged_ = prepared_ = true;
      return;
    }
    startDiffering();  // the new file is the old one cut short
  }
  flushBuffer();
  try {
    // The stamp and permissions first, so that one flush puts them on the disk
    // with the bytes: the new file keeps its stamp through a power failure.
    if (hadOldFile_) env().copyPermissions(path_, temporary_);
    if (stamp_) env().setFileStamp(temporary_, *stamp_);
    file_->syncWithStamp();
    std::unique_ptr<File> file = std::move(file_);
    file->close();
    prepared_ = true;
  } catch (const DosError&) {
    discard();
    throw;
  }
}

void FileRewrite::putInPlace() {
  prepare();
  if (unchanged_) {
    committed_ = true;
    return;
  }
  try {
    env().replaceFile(temporary_, path_);
    committed_ = true;
  } catch (const DosError&) {
    discard();
    throw;
  }
}

void FileRewrite::commit() {
  putInPlace();
  if (unchanged_) return;
  // The rename is not on the disk until the directory is: without it a power
  // failure can bring the old file back even on a file system with a journal.
  syncDirectoryOf(path_);
}

void FileRewrite::discard() noexcept {
  if (oldBytes_ || unchanged_) return;  // no temporary file was made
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
