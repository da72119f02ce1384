/*
 * Forwards each call to a wrapped Env, first passing file and directory changes, read opens, locks
 * and flushes through beforeOperation, which counts them and may throw an injected error, cut the
 * power or end the process. Files and byte-range locks come back wrapped, so that their later
 * calls reach the same counters. While durability tracking is on, changes are also told to
 * durable_: what must be known beforehand is asked before the base call, and the result is
 * recorded only once that call has succeeded. Plain queries, the console and process calls go
 * straight through, some answering with a fixed value when one is set.
 */
#include "platform/fault_env.h"

#include <bit>
#include <cstdlib>
#include <iterator>

namespace kt {

namespace {

// A file of the wrapped environment whose operations pass the fault plan first.
// A byte-range lock whose release counts as the close of a file written to:
// the system may report a failed write-back there.
class FaultInjectingLock : public ByteRangeLock {
 public:
  // The owner is held by reference, so the env must outlive the lock. Destroying the lock without
  // release() frees the inner one without passing the fault plan.
  FaultInjectingLock(std::unique_ptr<ByteRangeLock> inner, FaultInjectingEnv& owner)
      : inner_(std::move(inner)), owner_(owner) {}
  void release() override {
    if (released_) return;
    // Set before the fault can throw, so that a second release() after a failed one does nothing:
    // inner_ is already empty by then.
    released_ = true;
    try {
      owner_.beforeOperation(fault_op::kClose);
    } catch (...) {
      inner_.reset();  // the lock goes all the same, as a real failed close leaves it
      throw;
    }
    inner_->release();
  }

 private:
  std::unique_ptr<ByteRangeLock> inner_;
  FaultInjectingEnv& owner_;
  bool released_ = false;
};

// Apart from close(), an injected fault is thrown before the inner file is touched, so a failed
// write leaves no partial data. The owner must outlive the file, since every planned operation
// goes back to it.
class FaultInjectingFile : public File {
 public:
  FaultInjectingFile(std::unique_ptr<File> inner, FaultInjectingEnv& owner, bool writable, std::uint64_t durableFile)
      : inner_(std::move(inner)), owner_(owner), writable_(writable), durableFile_(durableFile) {}

  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    owner_.beforeOperation(fault_op::kRead);
    return inner_->readAt(offset, buffer, count);
  }
  void writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
    // The byte count goes along because a write also draws on the budget set by diskFullAfter().
    owner_.beforeOperation(fault_op::kWrite, count);
    inner_->writeAt(offset, data, count);
  }
  void append(const void* data, std::size_t count) override {
    owner_.beforeOperation(fault_op::kWrite, count);
    inner_->append(data, count);
  }
  // Queries of length and status are neither counted nor made to fail, so a test's count of reads
  // covers readAt and opens for reading only where it asks for those kinds.
  std::uint64_t length() override { return inner_->length(); }
  FileStatus status() override { return inner_->status(); }
  bool openForWritingElsewhere() override { return inner_->openForWritingElsewhere(); }
  // Not while a power cut may come: the cut reads every file back by name, and
  // an open of a file this process holds a lease on waits for the lease.
  bool takeTurn() override { return owner_.durability() == nullptr && inner_->takeTurn(); }
  void endTurn() override { inner_->endTurn(); }
  void startWriteback() override { inner_->startWriteback(); }
  void sync() override {
    owner_.beforeOperation(fault_op::kSync);
    inner_->sync();
    // Recorded only after the inner flush succeeded: when it throws, the bytes of the previous
    // flush stay the durable ones. A file opened before tracking began keeps identity 0 and is
    // skipped here.
    if (DurableDisk* disk = owner_.durability(); disk != nullptr && durableFile_ != 0) disk->synced(durableFile_, bytes());
  }
  void syncWithStamp() override {
    owner_.beforeOperation(fault_op::kSync);
    inner_->syncWithStamp();
    if (DurableDisk* disk = owner_.durability(); disk != nullptr && durableFile_ != 0) disk->synced(durableFile_, bytes());
  }
  void truncate(std::uint64_t length) override {
    // Shortening or lengthening a file counts as a write, so a plan that fails the nth write must
    // count truncations too.
    owner_.beforeOperation(fault_op::kWrite);
    inner_->truncate(length);
  }
  void close() override {
    if (closed_) return;
    // Marked closed before anything can throw, so a repeated close() after a failure neither
    // counts again nor reaches the inner file twice.
    closed_ = true;
    // Closing a file opened only for reading has no data to lose, so it does not count and cannot
    // be made to fail.
    if (writable_) {
      try {
        owner_.beforeOperation(fault_op::kClose);
      } catch (...) {
        // The descriptor goes away all the same, as a real failed close leaves it.
        try {
          // An error of the real close is dropped here so that the caller sees the injected one.
          inner_->close();
        } catch (...) {
        }
        throw;
      }
    }
    inner_->close();
  }

 private:
  // Reads the whole file through inner_ rather than readAt(), so that taking the durable copy adds
  // no read to the counters and triggers no planned fault. Short reads are continued; if the file
  // ends early, the result is cut to what came: length 10, then reads of 6 and 0, gives 6 bytes.
  std::string bytes() {
    std::string all(inner_->length(), '\0');
    std::size_t got = 0;
    while (got < all.size()) {
      const std::size_t read = inner_->readAt(got, all.data() + got, all.size() - got);
      if (read == 0) break;
      got += read;
    }
    all.resize(got);
    return all;
  }

  std::unique_ptr<File> inner_;
  FaultInjectingEnv& owner_;
  bool writable_;
  std::uint64_t durableFile_;  // 0: not tracked
  bool closed_ = false;
};

}  // namespace

FaultInjectingEnv::FaultInjectingEnv(Env& base) : base_(base) {}

// The nth matching operation is counted from this call, starting at 1, and only that one fails;
// later ones pass. An nth of 0 turns the failure off.
void FaultInjectingEnv::failAt(unsigned kinds, int nth, int code) {
  failKinds_ = kinds;
  failNth_ = nth;
  failCode_ = code;
  matched_ = 0;
}

void FaultInjectingEnv::killAt(unsigned kinds, int nth) {
  killKinds_ = kinds;
  killNth_ = nth;
  killMatched_ = 0;
}

void FaultInjectingEnv::trackDurability() {
  // Tracking already under way is kept: calling forget() again would count unflushed changes as
  // durable, and arming a power cut midway would lose them.
  if (tracking_) return;
  tracking_ = true;
  durable_.forget();
}

void FaultInjectingEnv::powerCutAt(unsigned kinds, int nth, std::uint64_t seed) {
  trackDurability();
  cutKinds_ = kinds;
  cutNth_ = nth;
  cutMatched_ = 0;
  cutSeed_ = seed;
}

// Does nothing unless tracking is on, since without a record there is no flushed state to go back
// to.
void FaultInjectingEnv::cutPowerNow(std::uint64_t seed) {
  if (tracking_) durable_.cut(seed);
}

// The budget is shared by all files opened through this env, not set per file.
void FaultInjectingEnv::diskFullAfter(std::uint64_t bytes) { bytesLeft_ = bytes; }

// Clears the plans, counters, disk budget and tracking. The fixed disk space, free memory and
// clock values are not touched.
void FaultInjectingEnv::reset() {
  failKinds_ = 0;
  failNth_ = 0;
  failCode_ = 0;
  matched_ = 0;
  killKinds_ = 0;
  killNth_ = 0;
  killMatched_ = 0;
  cutKinds_ = 0;
  cutNth_ = 0;
  cutMatched_ = 0;
  cutSeed_ = 0;
  tracking_ = false;
  durable_.forget();
  bytesLeft_.reset();
  failed_ = false;
  for (int& count : counts_) count = 0;
}

// Each bit of the mask selects one counter: a mask of binary 101 adds counts_[0] and counts_[2].
int FaultInjectingEnv::count(unsigned kinds) const {
  int total = 0;
  for (int bit = 0; bit < static_cast<int>(std::size(counts_)); ++bit) {
    if ((kinds & (1u << bit)) != 0) total += counts_[bit];
  }
  return total;
}

// Takes a single kind, whose bit position is its index in counts_. The operation is counted even
// when it then fails. The checks run in a fixed order: a kill comes before a power cut on the same
// operation, and both before a thrown error.
void FaultInjectingEnv::beforeOperation(unsigned kind, std::uint64_t bytes) {
  int bit = std::countr_zero(kind);
  if (bit < static_cast<int>(std::size(counts_))) ++counts_[bit];
  // _Exit runs no destructors and no exit handlers, so open files and locks get no orderly close,
  // as when a process is killed. What was already written stays in the files.
  if ((kind & killKinds_) != 0 && killNth_ > 0 && ++killMatched_ == killNth_) std::_Exit(kKilledStatus);
  if ((kind & cutKinds_) != 0 && cutNth_ > 0 && ++cutMatched_ == cutNth_) {
    // The files are rewritten before the operation takes place, so the operation itself is not
    // part of what may survive.
    cutPowerNow(cutSeed_);
    std::_Exit(kKilledStatus);
  }
  if ((kind & failKinds_) != 0 && failNth_ > 0 && ++matched_ == failNth_) {
    failed_ = true;
    throw DosError(failCode_, "injected failure");
  }
  // A write that does not fit fails whole and uses up the rest. With 100 bytes left, a write of 60
  // leaves 40; one of 50 then throws and leaves 0, after which even a single byte fails.
  if (kind == fault_op::kWrite && bytesLeft_ && bytes > 0) {
    if (bytes > *bytesLeft_) {
      *bytesLeft_ = 0;
      failed_ = true;
      throw DosError(dos_error::kDiskFull, "injected disk full");
    }
    *bytesLeft_ -= bytes;
  }
}

// A path that cannot be turned into a host path is simply not tracked; the base call that follows
// then reports its own error to the caller.
std::optional<std::string> FaultInjectingEnv::hostOf(const std::string& path) {
  try {
    return base_.hostPath(path);
  } catch (const DosError&) {
    return std::nullopt;
  }
}

std::unique_ptr<File> FaultInjectingEnv::open(const std::string& path, OpenMode mode) {
  bool writable = mode != OpenMode::kRead;
  // Any mode that can write counts as a create, even when the file already exists.
  beforeOperation(writable ? fault_op::kCreate : fault_op::kOpenRead);
  std::optional<std::string> before = writable && tracking_ ? hostOf(path) : std::nullopt;
  // Must come before the base open, because kCreate empties an existing file and its old contents
  // would be gone.
  if (before) durable_.beforeOpenForWriting(*before);
  std::unique_ptr<File> inner = base_.open(path, mode);
  std::uint64_t durableFile = 0;
  // The path is resolved again because the file may not have existed before the open; the identity
  // then comes from the open file itself rather than from its name.
  if (std::optional<std::string> after = before ? hostOf(path) : std::nullopt) {
    const FileStatus status = inner->status();
    durableFile = durable_.openedForWriting(*after, status.device, status.inode);
  }
  return std::make_unique<FaultInjectingFile>(std::move(inner), *this, writable, durableFile);
}

std::unique_ptr<MappedFile> FaultInjectingEnv::mapForReading(const std::string& path) {
  beforeOperation(fault_op::kOpenRead);
  return base_.mapForReading(path);
}

std::optional<DurableDisk::Move> FaultInjectingEnv::beforeMove(const std::string& from, const std::string& to) {
  if (!tracking_) return std::nullopt;
  std::optional<std::string> fromHost = hostOf(from);
  std::optional<std::string> toHost = hostOf(to);
  if (!fromHost || !toHost) return std::nullopt;
  return durable_.beforeMove(*fromHost, *toHost);
}

// Reached only when the base call did not throw, so a failed rename leaves the record as it was.
// The target is resolved anew, as the name it has on the host may only now exist.
void FaultInjectingEnv::afterMove(const std::optional<DurableDisk::Move>& move, const std::string& to) {
  if (!move) return;
  if (std::optional<std::string> toHost = hostOf(to)) durable_.moved(*move, *toHost);
}

void FaultInjectingEnv::rename(const std::string& from, const std::string& to) {
  beforeOperation(fault_op::kRename);
  std::optional<DurableDisk::Move> move = beforeMove(from, to);
  base_.rename(from, to);
  afterMove(move, to);
}

void FaultInjectingEnv::replaceFile(const std::string& from, const std::string& to) {
  beforeOperation(fault_op::kRename);
  std::optional<DurableDisk::Move> move = beforeMove(from, to);
  base_.replaceFile(from, to);
  afterMove(move, to);
}

void FaultInjectingEnv::remove(const std::string& path) {
  beforeOperation(fault_op::kRemove);
  std::optional<std::string> host = tracking_ ? hostOf(path) : std::nullopt;
  std::optional<std::pair<std::uint64_t, std::uint64_t>> inode;
  // The inode has to be fetched while the name still exists; after the removal nothing could tell
  // which file it was.
  if (host) inode = durable_.beforeRemove(*host);
  base_.remove(path);
  if (inode) durable_.removed(*host, *inode);
}

void FaultInjectingEnv::noteMetadata(const std::string& path) {
  if (std::optional<std::string> host = tracking_ ? hostOf(path) : std::nullopt) durable_.metadataChanged(*host);
}

std::uint64_t FaultInjectingEnv::fileLength(const std::string& path) { return base_.fileLength(path); }
DateTime FaultInjectingEnv::fileStamp(const std::string& path) { return base_.fileStamp(path); }

std::optional<FileStatus> FaultInjectingEnv::fileStatus(const std::string& path) { return base_.fileStatus(path); }

void FaultInjectingEnv::setFileStamp(const std::string& path, const DateTime& stamp) {
  beforeOperation(fault_op::kSetStamp);
  base_.setFileStamp(path, stamp);
  noteMetadata(path);
}

bool FaultInjectingEnv::sameFile(const std::string& a, const std::string& b) { return base_.sameFile(a, b); }

void FaultInjectingEnv::copyPermissions(const std::string& from, const std::string& to) {
  beforeOperation(fault_op::kSetStamp);
  base_.copyPermissions(from, to);
  // Only the target's permissions changed, so only it is noted.
  noteMetadata(to);
}

std::vector<DirEntry> FaultInjectingEnv::findFiles(const std::string& pattern, unsigned attributes) {
  return base_.findFiles(pattern, attributes);
}

std::vector<std::string> FaultInjectingEnv::entryNames(const std::string& directory) {
  return base_.entryNames(directory);
}

bool FaultInjectingEnv::directoryExists(const std::string& path) { return base_.directoryExists(path); }

void FaultInjectingEnv::makeDirectory(const std::string& path) {
  beforeOperation(fault_op::kMakeDir);
  std::optional<std::string> host = tracking_ ? hostOf(path) : std::nullopt;
  if (host) durable_.beforeMakeDirectory(*host);
  base_.makeDirectory(path);
  if (host) {
    // Resolved again now that the directory exists, as open() does for a new file.
    if (std::optional<std::string> made = hostOf(path)) durable_.madeDirectory(*made);
  }
}

void FaultInjectingEnv::syncDirectory(const std::string& path) {
  // Directory flushes share a kind with file flushes, so the nth sync of a plan counts both in the
  // order they happen.
  beforeOperation(fault_op::kSync);
  base_.syncDirectory(path);
  if (std::optional<std::string> host = tracking_ ? hostOf(path) : std::nullopt) durable_.syncedDirectory(*host);
}

std::unique_ptr<DirectoryLock> FaultInjectingEnv::tryLockDirectory(const std::string& path) {
  beforeOperation(fault_op::kLock);
  // The lock is returned unwrapped: only taking it can be made to fail, not letting it go.
  return base_.tryLockDirectory(path);
}

std::unique_ptr<ByteRangeLock> FaultInjectingEnv::lockBytes(const std::string& path, std::uint64_t offset,
                                                            std::uint64_t length) {
  beforeOperation(fault_op::kLock);
  // Wrapped so that its release() passes the plan as a close.
  return std::make_unique<FaultInjectingLock>(base_.lockBytes(path, offset, length), *this);
}

std::string FaultInjectingEnv::currentDirectory() { return base_.currentDirectory(); }

std::optional<DiskSpace> FaultInjectingEnv::diskSpace(const std::string& path) {
  // Independent of diskFullAfter(): the reported space does not shrink as writes use up that
  // budget.
  if (fixedDiskSpace) return fixedDiskSpace;
  return base_.diskSpace(path);
}

std::optional<std::string> FaultInjectingEnv::environmentVariable(const std::string& name) {
  return base_.environmentVariable(name);
}

std::string FaultInjectingEnv::programDir() { return base_.programDir(); }

std::uint64_t FaultInjectingEnv::freeMemory() {
  if (fixedFreeMemory) return *fixedFreeMemory;
  return base_.freeMemory();
}

// What the other program does to files passes neither the fault plan nor the durability record.
std::optional<int> FaultInjectingEnv::runProgram(const ProgramRun& run) { return base_.runProgram(run); }

bool FaultInjectingEnv::programExists(const std::string& program) { return base_.programExists(program); }

DateTime FaultInjectingEnv::now() {
  // Only the calendar time stands still; monotonicMilliseconds() and sleeping still go to the base
  // env.
  if (fixedNow) return *fixedNow;
  return base_.now();
}

std::uint64_t FaultInjectingEnv::monotonicMilliseconds() { return base_.monotonicMilliseconds(); }
void FaultInjectingEnv::sleepMilliseconds(unsigned milliseconds) { base_.sleepMilliseconds(milliseconds); }

bool FaultInjectingEnv::stdoutIsTerminal() { return base_.stdoutIsTerminal(); }
bool FaultInjectingEnv::localeIsUtf8() { return base_.localeIsUtf8(); }
void FaultInjectingEnv::writeStdout(std::string_view bytes) { base_.writeStdout(bytes); }
void FaultInjectingEnv::writeStderr(std::string_view bytes) { base_.writeStderr(bytes); }
void FaultInjectingEnv::writeTerminal(std::string_view bytes) { base_.writeTerminal(bytes); }
std::string FaultInjectingEnv::hostPath(const std::string& path) { return base_.hostPath(path); }

std::optional<std::string> FaultInjectingEnv::driveMapFault(const std::string& path) {
  return base_.driveMapFault(path);
}

std::string FaultInjectingEnv::programFile() { return base_.programFile(); }

long FaultInjectingEnv::processId() { return base_.processId(); }

}  // namespace kt
