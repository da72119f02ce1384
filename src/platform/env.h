#pragma once
// The platform layer: the only code that touches the operating system. Every
// path handed to it is a text in the BBS's own form (a DOS path with a drive
// letter, a host path beginning with "/", or a relative path); the layer turns
// it into a host path at the moment of the call. Failures throw DosError.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace kt {

// Local date and time with one-second resolution.
struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

// DOS directory entry attribute bits.
namespace attr {
inline constexpr unsigned kReadOnly = 0x01;
inline constexpr unsigned kHidden = 0x02;
inline constexpr unsigned kSystem = 0x04;
inline constexpr unsigned kVolume = 0x08;
inline constexpr unsigned kDirectory = 0x10;
inline constexpr unsigned kArchive = 0x20;
inline constexpr unsigned kNormal = 0x00;
}  // namespace attr

struct DirEntry {
  std::string name;  // as DOS reports it: upper case
  std::uint64_t size = 0;
  DateTime stamp;  // last write, two-second resolution
  unsigned attributes = 0;
  bool isDirectory() const { return (attributes & attr::kDirectory) != 0; }
};

// What a file is at one moment, for telling whether another program (a DOS
// node takes no lock) changed it meanwhile: the same file (device and inode),
// the same length, the same modification and status-change times.
struct FileStatus {
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;
  std::int64_t changedNanoseconds = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileStatus&) const = default;
  bool sameFileAs(const FileStatus& other) const { return device == other.device && inode == other.inode; }
};

struct DiskSpace {
  std::uint64_t freeBytes = 0;
  std::uint64_t totalBytes = 0;
};

enum class OpenMode {
  kRead,       // existing file, shared reading
  kReadWrite,  // existing file or a new empty one, reading and writing
  kCreate,     // new empty file (an existing one is emptied), reading and writing
  kAppend,     // existing file or a new one, writes go to the end
  kCreateNew,  // a new file only, reading and writing; an existing one fails with 58. A
               // hidden name (beginning with ".") is the program's own and is
               // looked for only as spelled, without a search of its directory
};

// Another program, run to its end while this one waits.
struct ProgramRun {
  // arguments[0] is the program: a host path when it holds a "/", else found
  // on PATH. Each argument reaches the program as it stands (no shell).
  std::vector<std::string> arguments;
  std::string directory;             // where it runs (a BBS path); empty: the current directory
  std::optional<std::string> input;  // fed to its standard input; nothing: it shares ours
};

// An open file. Reads past the end return fewer bytes; writes extend the file.
class File {
 public:
  virtual ~File() = default;
  virtual std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) = 0;
  virtual void writeAt(std::uint64_t offset, const void* data, std::size_t count) = 0;
  // Appends at the end of the file (any mode that can write).
  virtual void append(const void* data, std::size_t count) = 0;
  virtual std::uint64_t length() = 0;
  // The open file as it is now (it may have been renamed or removed since it
  // was opened). Files that are not on a disk give their length only.
  virtual FileStatus status() {
    FileStatus now;
    now.size = length();
    return now;
  }
  // True when the file (opened for reading) is open for writing anywhere else,
  // in this process or another (a node still writing into it). False when
  // nobody writes, and when the system cannot tell.
  virtual bool openForWritingElsewhere() { return false; }
  // For a file opened for writing: waits a moment for every other descriptor
  // of the file, anywhere, to be closed, then keeps any other program's open of
  // it waiting until endTurn() or close() (a write lease). A DOS node that
  // opens a file, seeks its end and writes then takes turns with this one:
  // it never writes over what this one appends. False (and nothing held) when
  // others keep the file open, or the system cannot lease it.
  virtual bool takeTurn() { return false; }
  virtual void endTurn() {}
  virtual void truncate(std::uint64_t length) = 0;
  // Flushes what has been written to the disk itself (fdatasync), so that a
  // power failure cannot leave the file shorter than it was written.
  virtual void sync() = 0;
  // As sync(), and what the file says of itself as well (a stamp or the
  // permissions set by name since it was opened): a stamp that must outlast a
  // power failure is set first, then the file flushed this way (fsync).
  virtual void syncWithStamp() { sync(); }
  // Starts writing what has been written so far to the disk without waiting
  // for it, so that a later sync() finds most of it done. Changes nothing a
  // reader sees; may do nothing.
  virtual void startWriteback() {}
  // Flushes and closes; a failure to write the last data is reported here.
  virtual void close() = 0;

  void append(std::string_view text) { append(text.data(), text.size()); }
};

// A whole file mapped read-only into memory: its bytes are read straight from
// the system's file cache, nothing is copied. The size is the file's length
// when it was mapped (an empty file maps to size 0); changes that others write
// into the file meanwhile may show. When another program shortens the file
// while it is mapped, the bytes cut off read as zeros and wasCut() tells, so
// that nothing read from the mapping is trusted: a reader checks it once it
// has read what it needs.
class MappedFile {
 public:
  virtual ~MappedFile() = default;
  virtual const char* data() const = 0;
  virtual std::size_t size() const = 0;
  // True when the file is now shorter than the mapping, or was while it was read.
  virtual bool wasCut() const = 0;

  std::string_view bytes() const { return {data(), size()}; }
};

// An exclusive advisory lock on a directory, held until the object is
// destroyed; the kernel frees it when the process ends, however it ends.
class DirectoryLock {
 public:
  virtual ~DirectoryLock() = default;
};

// An exclusive advisory lock on a range of a file's bytes, held until the
// object is destroyed; the kernel frees it when the process ends.
class ByteRangeLock {
 public:
  virtual ~ByteRangeLock() = default;
  // Lets go of the lock now, reporting what the system reports at the close
  // of its descriptor: a failure to write the file's data back to the disk
  // (seen there too, as at any close of the file), which is a failed write.
  virtual void release() {}
};

class Env {
 public:
  virtual ~Env() = default;

  // Files.
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;
  // An existing file mapped for reading; fails as open(path, kRead) fails.
  virtual std::unique_ptr<MappedFile> mapForReading(const std::string& path) = 0;
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Renames `from` to `to` in one step, replacing an existing `to` (which
  // keeps its spelling in the directory); both lie in one directory. For
  // putting a complete new file in an old one's place.
  virtual void replaceFile(const std::string& from, const std::string& to) = 0;
  virtual void remove(const std::string& path) = 0;
  virtual std::uint64_t fileLength(const std::string& path) = 0;
  virtual DateTime fileStamp(const std::string& path) = 0;
  // What the file `path` names is now; nothing when no file has that name.
  virtual std::optional<FileStatus> fileStatus(const std::string& path) = 0;
  virtual void setFileStamp(const std::string& path, const DateTime& stamp) = 0;
  // True when both paths reach the same existing file.
  virtual bool sameFile(const std::string& a, const std::string& b) = 0;
  // Gives `to` the access permissions `from` has (a new file written in an
  // old one's place keeps what the sysop set on the old one).
  virtual void copyPermissions(const std::string& from, const std::string& to) = 0;

  // Directories. `findFiles` searches with a DOS wildcard pattern; normal files
  // always match, hidden, system and directory entries only when `attributes`
  // includes their bit. The result is in directory order (upper-cased names).
  // No match gives an empty list; a missing directory or drive throws.
  virtual std::vector<DirEntry> findFiles(const std::string& pattern, unsigned attributes) = 0;
  // The names of every file and subdirectory in `directory` (hidden and
  // system ones included), as DOS reports them: in upper case, in no set
  // order. Quicker than findFiles for "*.*" when only the names matter: the
  // entries are not looked at one by one. Fails as findFiles does.
  virtual std::vector<std::string> entryNames(const std::string& directory) = 0;
  virtual bool directoryExists(const std::string& path) = 0;
  virtual void makeDirectory(const std::string& path) = 0;
  virtual std::string currentDirectory() = 0;
  // Free and total space of the drive holding `path` (a drive letter "C:" or
  // any path on it); nothing for a drive that is not mapped or not ready.
  virtual std::optional<DiskSpace> diskSpace(const std::string& path) = 0;
  // Flushes a directory's entries (names created, renamed or removed) to disk.
  virtual void syncDirectory(const std::string& path) = 0;
  // Takes the exclusive advisory lock of a directory without waiting; nothing
  // when another process holds it. One process may hold a directory's lock
  // more than once at a time (a command that runs another command): it is
  // given up when the last holder lets go. Programs that do not lock (the DOS
  // nodes) are not affected, and no file name is created for it.
  virtual std::unique_ptr<DirectoryLock> tryLockDirectory(const std::string& path) = 0;
  // Waits for and takes the exclusive advisory lock of `length` bytes of an
  // existing file from `offset`, for changing a record in place while others
  // may do the same. Every other open of the file, in this process or another,
  // reads and writes as before; only a second lock of those bytes waits.
  virtual std::unique_ptr<ByteRangeLock> lockBytes(const std::string& path, std::uint64_t offset,
                                                   std::uint64_t length) = 0;

  // The process.
  virtual std::optional<std::string> environmentVariable(const std::string& name) = 0;
  virtual std::string programDir() = 0;  // ends in a separator
  virtual std::uint64_t freeMemory() = 0;
  virtual DateTime now() = 0;
  // A clock for measuring waits: milliseconds since some fixed moment.
  virtual std::uint64_t monotonicMilliseconds() = 0;
  virtual void sleepMilliseconds(unsigned milliseconds) = 0;
  // Runs another program and waits for it: its exit status (128 + the signal
  // when a signal ended it); nothing when it could not be started (not found,
  // not executable, the directory unreachable).
  virtual std::optional<int> runProgram(const ProgramRun& run) = 0;
  // True when `program` (as in ProgramRun::arguments[0]) would be found and may be run.
  virtual bool programExists(const std::string& program) = 0;

  // The console: standard output and the controlling terminal.
  virtual bool stdoutIsTerminal() = 0;
  virtual bool localeIsUtf8() = 0;
  virtual void writeStdout(std::string_view bytes) = 0;
  // Notes for the person at the keyboard that belong in no output file.
  virtual void writeStderr(std::string_view bytes) = 0;
  // Writes to the controlling terminal when there is one; otherwise nothing.
  virtual void writeTerminal(std::string_view bytes) = 0;

  // The host path a BBS path names now (for passing to another program).
  virtual std::string hostPath(const std::string& path) = 0;
  // Why the drive map keeps `path` from being reached, in words for the person
  // at the keyboard ("drive C: is not in KBBS_DRIVES"); nothing when the map
  // is not what stands in the way.
  virtual std::optional<std::string> driveMapFault(const std::string& path) = 0;

  // The running program's own file, as a host path (for its date); empty when
  // the system cannot say.
  virtual std::string programFile() = 0;
  // The running program's process number (for names that must differ between
  // two runs at once).
  virtual long processId() = 0;
};

// The environment every command uses. Starts as the real system; tests put a
// wrapper in place with ScopedEnv.
Env& env();
Env& realEnv();
void setEnv(Env* replacement);  // nullptr restores the real one

class ScopedEnv {
 public:
  explicit ScopedEnv(Env& replacement);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  Env* previous_;
};

}  // namespace kt
