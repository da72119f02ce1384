#pragma once
// An Env that passes every call to another Env and can make chosen operations
// fail, so tests can prove that a failure in the middle of a rewrite loses no
// data. Operations are counted per kind from the moment of construction (or
// reset); `failAt` makes the nth matching operation throw DosError, `killAt`
// ends the process there, `powerCutAt` ends it leaving the files as a power
// failure at that moment would.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/durable_disk.h"
#include "platform/env.h"

namespace kt {

namespace fault_op {
inline constexpr unsigned kWrite = 0x01;   // each writeAt/append/truncate on a File
inline constexpr unsigned kRename = 0x02;
inline constexpr unsigned kRemove = 0x04;
inline constexpr unsigned kCreate = 0x08;  // open with kCreate, kAppend or kReadWrite
inline constexpr unsigned kOpenRead = 0x10;  // open with kRead, mapForReading
inline constexpr unsigned kSetStamp = 0x20;
inline constexpr unsigned kMakeDir = 0x40;
inline constexpr unsigned kClose = 0x80;   // close of a file opened for writing, release of a byte-range lock
inline constexpr unsigned kRead = 0x100;   // each readAt on a File
inline constexpr unsigned kSync = 0x200;   // File::sync and syncDirectory
inline constexpr unsigned kLock = 0x400;   // tryLockDirectory, lockBytes
inline constexpr unsigned kMutating = kWrite | kRename | kRemove | kCreate | kSetStamp | kMakeDir | kClose;
}  // namespace fault_op

class FaultInjectingEnv : public Env {
 public:
  explicit FaultInjectingEnv(Env& base);

  // The `nth` (1-based) operation whose kind is in `kinds`, counted from now,
  // throws DosError(code). Only one planned failure at a time; a new call
  // replaces it.
  void failAt(unsigned kinds, int nth, int code = dos_error::kDiskFull);
  // The `nth` operation whose kind is in `kinds` ends the process at once, as
  // a kill would: no destructor, no handler, no flush of anything buffered.
  // For tests that run the command in a child process (see support/killed_run.h).
  void killAt(unsigned kinds, int nth);
  static constexpr int kKilledStatus = 86;

  // From now on, keeps what a power cut would leave: a file's bytes as of its
  // last sync(), a directory's names (created, renamed, removed) as of its
  // last syncDirectory(); a file synced but not its directory has no durable
  // name. What stands when this is called counts as durable.
  void trackDurability();
  // Tracks durability, and the `nth` operation whose kind is in `kinds`,
  // counted from now, does not happen: the files are left as a power failure
  // at that moment would leave them (see cutPowerNow) and the process ends as
  // killAt ends it, with kKilledStatus. For tests that run the command in a
  // child process (see support/killed_run.h) and then the restart in theirs.
  void powerCutAt(unsigned kinds, int nth, std::uint64_t seed = 0);
  // Puts the files into the state a power failure now would leave, and goes on
  // with that as durable. Seed 0: everything not flushed is lost. Another
  // seed: one of the other states a crash may leave, drawn from the seed: each
  // 4096-byte page written since a file's flush reached the disk or not (and
  // its length the old or the new), each directory change since its
  // directory's flush survived or not (a rename in one piece, and never
  // without the earlier changes of its names). A stamp or permissions set
  // count as durable at once. Nothing happens unless durability is tracked.
  void cutPowerNow(std::uint64_t seed = 0);

  // Every write after `bytes` more bytes have been written fails with 61 (a
  // write that does not fit whole fails and writes nothing).
  void diskFullAfter(std::uint64_t bytes);
  // Drops the planned failure, kill and power cut, stops tracking durability
  // and restarts the counts.
  void reset();
  // Operations of the given kinds (all kinds: every operation) seen since
  // construction or reset(), the one failed, killed or cut included.
  int count(unsigned kinds = ~0u) const;
  bool failed() const { return failed_; }

  // Called by the wrapper's files; not for tests.
  void beforeOperation(unsigned kind, std::uint64_t bytes = 0);
  // What a power cut would keep, while durability is tracked; else nothing.
  DurableDisk* durability() { return tracking_ ? &durable_ : nullptr; }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  // Counted (and failed) as an open for reading.
  std::unique_ptr<MappedFile> mapForReading(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  // Counted (and failed) as a rename.
  void replaceFile(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;
  std::uint64_t fileLength(const std::string& path) override;
  DateTime fileStamp(const std::string& path) override;
  std::optional<FileStatus> fileStatus(const std::string& path) override;
  void setFileStamp(const std::string& path, const DateTime& stamp) override;
  bool sameFile(const std::string& a, const std::string& b) override;
  // Counted (and failed) as a change of stamp: both change what a file says of itself.
  void copyPermissions(const std::string& from, const std::string& to) override;
  std::vector<DirEntry> findFiles(const std::string& pattern, unsigned attributes) override;
  std::vector<std::string> entryNames(const std::string& directory) override;
  bool directoryExists(const std::string& path) override;
  void makeDirectory(const std::string& path) override;
  std::string currentDirectory() override;
  std::optional<DiskSpace> diskSpace(const std::string& path) override;
  void syncDirectory(const std::string& path) override;
  std::unique_ptr<DirectoryLock> tryLockDirectory(const std::string& path) override;
  std::unique_ptr<ByteRangeLock> lockBytes(const std::string& path, std::uint64_t offset,
                                           std::uint64_t length) override;
  std::optional<std::string> environmentVariable(const std::string& name) override;
  std::string programDir() override;
  std::uint64_t freeMemory() override;
  std::optional<int> runProgram(const ProgramRun& run) override;
  bool programExists(const std::string& program) override;
  DateTime now() override;
  std::uint64_t monotonicMilliseconds() override;
  void sleepMilliseconds(unsigned milliseconds) override;
  bool stdoutIsTerminal() override;
  bool localeIsUtf8() override;
  void writeStdout(std::string_view bytes) override;
  void writeStderr(std::string_view bytes) override;
  void writeTerminal(std::string_view bytes) override;
  std::string hostPath(const std::string& path) override;
  std::optional<std::string> driveMapFault(const std::string& path) override;
  std::string programFile() override;
  long processId() override;

  // Overrides for tests: a fixed clock, fixed free space, fixed free memory.
  std::optional<DateTime> fixedNow;
  std::optional<DiskSpace> fixedDiskSpace;
  std::optional<std::uint64_t> fixedFreeMemory;

 private:
  // The host path `path` names now; nothing when it names none.
  std::optional<std::string> hostOf(const std::string& path);
  std::optional<DurableDisk::Move> beforeMove(const std::string& from, const std::string& to);
  void afterMove(const std::optional<DurableDisk::Move>& move, const std::string& to);
  void noteMetadata(const std::string& path);

  Env& base_;
  unsigned failKinds_ = 0;
  int failNth_ = 0;
  int failCode_ = 0;
  std::optional<std::uint64_t> bytesLeft_;
  unsigned killKinds_ = 0;
  int killNth_ = 0;
  int killMatched_ = 0;
  unsigned cutKinds_ = 0;
  int cutNth_ = 0;
  int cutMatched_ = 0;
  std::uint64_t cutSeed_ = 0;
  DurableDisk durable_;
  bool tracking_ = false;
  int counts_[11] = {};
  int matched_ = 0;
  bool failed_ = false;
};

}  // namespace kt
