#include "platform/posix_env.h"

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/directory_names.h"
#include "platform/dos_path.h"
#include "platform/host_failure.h"
#include "platform/posix_byte_range_lock.h"
#include "platform/posix_directory_lock.h"
#include "platform/posix_file.h"
#include "platform/posix_mapped_file.h"
#include "platform/posix_program_run.h"

namespace kt {

namespace {

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperAscii(c);
  return result;
}

std::string joinHost(const std::string& directory, std::string_view name) {
  std::string result = directory;
  if (result.empty() || result.back() != '/') result += '/';
  result += name;
  return result;
}

std::string hostParent(const std::string& hostPath) {
  std::size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return hostPath.substr(0, slash);
}

bool entryExists(const std::string& hostPath) {
  struct stat info;
  return ::lstat(hostPath.c_str(), &info) == 0;
}

bool isHostDirectory(const std::string& hostPath) {
  struct stat info;
  return ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

DateTime localDateTime(std::time_t seconds) {
  std::tm parts{};
  ::localtime_r(&seconds, &parts);
  DateTime result;
  result.year = parts.tm_year + 1900;
  result.month = parts.tm_mon + 1;
  result.day = parts.tm_mday;
  result.hour = parts.tm_hour;
  result.minute = parts.tm_min;
  result.second = parts.tm_sec;
  return result;
}

// File stamps as DOS keeps them: two-second resolution.
DateTime dosStamp(const struct stat& info) {
  DateTime stamp = localDateTime(info.st_mtime);
  stamp.second -= stamp.second % 2;
  return stamp;
}

std::optional<std::string> workingDirectory() {
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

std::string currentHostDirectory() {
  std::optional<std::string> cwd = workingDirectory();
  if (!cwd) throwDosError(dos_error::kPathNotFound, "current directory", "", errno);
  return *cwd;
}

// A host path, or a drive letter followed by a separator: nothing about the
// current directory goes into it.
bool isFullyQualified(std::string_view path) {
  if (!path.empty() && path.front() == '/') return true;
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path[2] == '\\' || path[2] == '/');
}

// The host path of the first `count` components below `root`.
std::string hostPathBelow(const std::string& root, const std::vector<std::string>& components, std::size_t count) {
  std::string result = root;
  for (std::size_t i = 0; i < count; ++i) result = joinHost(result, components[i]);
  return result;
}

// Whether a path means something only relative to the current directory.
bool dependsOnCurrentDirectory(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.front() == '/') return false;
  if (path.size() >= 2 && path[1] == ':') return path.size() == 2 || (path[2] != '\\' && path[2] != '/');
  return true;
}

void writeFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // the console cannot report its own failure anywhere
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// A BBS path turned into a host path, component by component: each one matched
// exactly first, then by a case-insensitive search of its directory. Components
// that do not exist keep the caller's spelling.
struct HostLocation {
  ResolvedPath resolved;
  std::string host;
  std::string parent;         // host directory that holds the last component
  bool exists = false;        // the last component is there (any kind of entry)
  bool parentExists = false;  // every directory above it is there
  bool rootExists = false;
};

class PosixEnv : public Env {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    return makePosixFile(openDescriptor(path, mode, "open"), path, mode);
  }

  std::unique_ptr<MappedFile> mapForReading(const std::string& path) override {
    const int fd = openDescriptor(path, OpenMode::kRead, "map");
    std::unique_ptr<MappedFile> mapping;
    try {
      mapping = mapPosixFile(fd, path);
    } catch (const DosError&) {
      ::close(fd);
      throw;
    }
    ::close(fd);  // the mapping holds the file by itself
    return mapping;
  }

  void rename(const std::string& from, const std::string& to) override {
    directories_.clear();  // a directory may be among the names renamed
    HostLocation source = locate(from);
    if (!source.exists) throwFailure(ENOENT, "rename", from, source);
    HostLocation target = locate(to);
    std::string targetHost = target.host;
    if (target.exists) {
      if (!sameEntry(source.host, target.host)) throwDosError(dos_error::kFileAlreadyExists, "rename", to);
      // The same file under another spelling: only the letter case changes.
      if (target.resolved.components.empty()) return;
      targetHost = joinHost(target.parent, target.resolved.components.back());
      if (targetHost == source.host) return;
    }
    if (::rename(source.host.c_str(), targetHost.c_str()) != 0) throwFailure(errno, "rename", to, target);
  }

  void replaceFile(const std::string& from, const std::string& to) override {
    directories_.clear();
    HostLocation source = locate(from);
    if (!source.exists) throwFailure(ENOENT, "rename", from, source);
    HostLocation target = locate(to);
    if (target.exists && isHostDirectory(target.host)) throwDosError(dos_error::kPathFileAccessError, "rename", to);
    if (::rename(source.host.c_str(), target.host.c_str()) != 0) throwFailure(errno, "rename", to, target);
  }

  void remove(const std::string& path) override {
    HostLocation location = locate(path);
    if (isHostDirectory(location.host)) throwDosError(dos_error::kPathFileAccessError, "remove", path);
    if (::unlink(location.host.c_str()) != 0) throwFailure(errno, "remove", path, location);
  }

  std::uint64_t fileLength(const std::string& path) override {
    struct stat info = statOrThrow(path, "length");
    if (S_ISDIR(info.st_mode)) throwDosError(dos_error::kPathFileAccessError, "length", path);
    return static_cast<std::uint64_t>(info.st_size);
  }

  DateTime fileStamp(const std::string& path) override { return dosStamp(statOrThrow(path, "stamp")); }

  std::optional<FileStatus> fileStatus(const std::string& path) override {
    HostLocation location = locate(path);
    if (!location.exists) return std::nullopt;
    struct stat info;
    if (::stat(location.host.c_str(), &info) != 0) {
      if (errno == ENOENT) return std::nullopt;
      throwFailure(errno, "status", path, location);
    }
    if (S_ISDIR(info.st_mode)) return std::nullopt;
    return fileStatusOf(info);
  }

  void setFileStamp(const std::string& path, const DateTime& stamp) override {
    HostLocation location = locate(path);
    std::tm parts{};
    parts.tm_year = stamp.year - 1900;
    parts.tm_mon = stamp.month - 1;
    parts.tm_mday = stamp.day;
    parts.tm_hour = stamp.hour;
    parts.tm_min = stamp.minute;
    parts.tm_sec = stamp.second;
    parts.tm_isdst = -1;
    std::time_t seconds = std::mktime(&parts);
    if (seconds == static_cast<std::time_t>(-1)) throwDosError(dos_error::kBadFileName, "set stamp", path);
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = seconds;
    times[1].tv_nsec = 0;
    if (::utimensat(AT_FDCWD, location.host.c_str(), times, 0) != 0) {
      throwFailure(errno, "set stamp", path, location);
    }
  }

  bool sameFile(const std::string& a, const std::string& b) override {
    try {
      return sameEntry(locate(a).host, locate(b).host);
    } catch (const DosError&) {
      return false;
    }
  }

  void copyPermissions(const std::string& from, const std::string& to) override {
    struct stat info = statOrThrow(from, "permissions");
    HostLocation target = locate(to);
    if (::chmod(target.host.c_str(), info.st_mode & 07777) != 0) throwFailure(errno, "permissions", to, target);
  }

  std::vector<DirEntry> findFiles(const std::string& pattern, unsigned attributes) override {
    std::string directoryText;
    std::string namePattern;
    splitPattern(pattern, directoryText, namePattern);
    HostLocation directory = locate(directoryText.empty() ? std::string(".") : directoryText);
    if (directory.resolved.drive != 0 && !directory.rootExists) {
      throwDosError(dos_error::kDiskNotReady, "find", pattern);
    }
    if (!isHostDirectory(directory.host)) throwDosError(dos_error::kPathNotFound, "find", pattern);

    std::vector<DirEntry> found;
    if (namePattern.empty()) return found;
    // A plain name needs no listing of the directory (a trailing "." still
    // goes through the pattern rules: "NAME." means NAME without extension).
    if (!hasWildcards(namePattern) && namePattern.back() != '.') {
      std::string name = namePattern;
      if (!entryExists(joinHost(directory.host, name))) {
        std::optional<std::string> match = directoryNames_.find(directory.host, name);
        if (!match) return found;
        name = *match;
      }
      if (std::optional<DirEntry> entry = describeEntry(directory.host, name, attributes)) {
        found.push_back(std::move(*entry));
      }
      return found;
    }
    DIR* listing = ::opendir(directory.host.c_str());
    if (listing == nullptr) throwDosError(dosErrorFromErrno(errno), "find", pattern, errno);
    std::vector<std::pair<std::string, DirEntry>> matches;  // raw name, entry
    while (struct dirent* item = ::readdir(listing)) {
      std::string_view name = item->d_name;
      if (name == "." || name == "..") continue;
      if (!matchesDosPattern(namePattern, name)) continue;
      if (std::optional<DirEntry> entry = describeEntry(directory.host, std::string(name), attributes)) {
        matches.emplace_back(std::string(name), std::move(*entry));
      }
    }
    ::closedir(listing);
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
      if (a.second.name != b.second.name) return a.second.name < b.second.name;
      return a.first < b.first;
    });
    found.reserve(matches.size());
    for (auto& match : matches) found.push_back(std::move(match.second));
    return found;
  }

  std::vector<std::string> entryNames(const std::string& path) override {
    HostLocation directory = locate(path);
    if (directory.resolved.drive != 0 && !directory.rootExists) throwDosError(dos_error::kDiskNotReady, "find", path);
    if (!isHostDirectory(directory.host)) throwDosError(dos_error::kPathNotFound, "find", path);
    DIR* listing = ::opendir(directory.host.c_str());
    if (listing == nullptr) throwDosError(dosErrorFromErrno(errno), "find", path, errno);
    std::vector<std::string> names;
    while (struct dirent* item = ::readdir(listing)) {
      std::string_view name = item->d_name;
      if (name == "." || name == "..") continue;
      // What findFiles would pass over: neither a file nor a directory (a
      // link is taken for what it leads to).
      if (item->d_type != DT_REG && item->d_type != DT_DIR) {
        struct stat info;
        if (::stat(joinHost(directory.host, std::string(name)).c_str(), &info) != 0) continue;
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) continue;
      }
      names.push_back(upperAscii(name));
    }
    ::closedir(listing);
    return names;
  }

  bool directoryExists(const std::string& path) override {
    try {
      HostLocation location = locate(path);
      return isHostDirectory(location.host) && ::access(location.host.c_str(), X_OK) == 0;
    } catch (const DosError&) {
      return false;
    }
  }

  void makeDirectory(const std::string& path) override {
    HostLocation location = locate(path);
    if (location.exists) throwDosError(dos_error::kPathFileAccessError, "make directory", path);
    if (::mkdir(location.host.c_str(), 0777) != 0) {
      if (errno == EEXIST) throwDosError(dos_error::kPathFileAccessError, "make directory", path, errno);
      throwFailure(errno, "make directory", path, location);
    }
  }

  std::string currentDirectory() override { return dosCurrentDirectory(currentHostDirectory(), drives()); }

  std::optional<DiskSpace> diskSpace(const std::string& path) override {
    HostLocation location;
    try {
      location = locate(path);
    } catch (const DosError&) {
      return std::nullopt;
    }
    if (!location.rootExists) return std::nullopt;
    // The nearest directory that exists, never above the root of the drive.
    std::string probe = location.host;
    std::size_t depth = location.resolved.components.size();
    struct statvfs info;
    while (::statvfs(probe.c_str(), &info) != 0) {
      if (depth == 0) return std::nullopt;
      probe = hostParent(probe);
      --depth;
    }
    DiskSpace space;
    space.freeBytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    space.totalBytes = static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
    return space;
  }

  void syncDirectory(const std::string& path) override {
    HostLocation location = locate(path);
    const int fd = ::open(location.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throwFailure(errno, "sync", path, location);
    int result;
    while ((result = ::fsync(fd)) != 0 && errno == EINTR) {
    }
    const int error = errno;
    ::close(fd);
    // Some file systems cannot flush a directory; that is no failure of ours.
    if (result != 0 && error != EINVAL && error != ENOTSUP) throwDosError(dosErrorFromErrno(error), "sync", path, error);
  }

  std::unique_ptr<DirectoryLock> tryLockDirectory(const std::string& path) override {
    HostLocation location = locate(path);
    // A directory that is not there is a path not found, as DOS says for a directory.
    if (!isHostDirectory(location.host)) throwDosError(dos_error::kPathNotFound, "lock", path);
    return tryLockHostDirectory(location.host, path);
  }

  std::unique_ptr<ByteRangeLock> lockBytes(const std::string& path, std::uint64_t offset,
                                           std::uint64_t length) override {
    HostLocation location = locate(path);
    if (!location.exists) throwFailure(ENOENT, "lock", path, location);
    return lockHostFileBytes(location.host, path, offset, length);
  }

  std::optional<std::string> environmentVariable(const std::string& name) override {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }

  std::string programDir() override {
    const char* home = std::getenv("KTOOL_HOME");
    if (home != nullptr && *home != '\0') {
      std::string directory = home;
      if (directory.back() != '/' && directory.back() != '\\') directory += directory.front() == '/' ? '/' : '\\';
      return directory;
    }
    const std::string program = programFile();
    if (program.empty()) return joinHost(currentHostDirectory(), "");
    // An installed program (PREFIX/bin/ktool) keeps its help file in
    // PREFIX/share/ktool/; a built one has it beside itself.
    std::string binaryDir = hostParent(program);
    std::string sharedDir = joinHost(hostParent(binaryDir), "share/ktool");
    if (!entryExists(joinHost(binaryDir, "ktool.h01")) && entryExists(joinHost(sharedDir, "ktool.h01")))
      return joinHost(sharedDir, "");
    return joinHost(binaryDir, "");
  }

  std::optional<int> runProgram(const ProgramRun& run) override {
    std::string directory = run.directory.empty() ? std::string() : locate(run.directory).host;
    return runHostProgram(run.arguments, directory, run.input);
  }

  bool programExists(const std::string& program) override { return hostProgramExists(program); }

  std::uint64_t freeMemory() override {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
      if (line.rfind("MemAvailable:", 0) != 0) continue;
      std::istringstream fields(line.substr(13));
      std::uint64_t kilobytes = 0;
      if (fields >> kilobytes) return kilobytes * 1024;
    }
    long pages = ::sysconf(_SC_AVPHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages < 0 || pageSize < 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
  }

  DateTime now() override { return localDateTime(std::time(nullptr)); }

  std::uint64_t monotonicMilliseconds() override {
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
  }

  void sleepMilliseconds(unsigned milliseconds) override {
    struct timespec pause{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
  }

  // Standard output does not change during a run; asked once, not per line.
  bool stdoutIsTerminal() override {
    static const bool terminal = ::isatty(1) == 1;
    return terminal;
  }

  bool localeIsUtf8() override {
    static const bool utf8 = [] {
      std::setlocale(LC_CTYPE, "");
      return std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
    }();
    return utf8;
  }

  void writeStdout(std::string_view bytes) override { writeFully(1, bytes); }
  void writeStderr(std::string_view bytes) override { writeFully(2, bytes); }

  void writeTerminal(std::string_view bytes) override {
    if (!terminalOpened_) {
      terminalOpened_ = true;
      terminalFd_ = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    }
    if (terminalFd_ >= 0) writeFully(terminalFd_, bytes);
  }

  std::string hostPath(const std::string& path) override { return locate(path).host; }

  std::optional<std::string> driveMapFault(const std::string& path) override {
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
      const char letter = upperAscii(path[0]);
      const std::string drive{letter, ':'};
      const DriveMap& map = drives();
      auto found = map.roots.find(letter);
      if (found == map.roots.end()) return "drive " + drive + " is not in KBBS_DRIVES";
      if (!isHostDirectory(found->second)) {
        return "drive " + drive + " is mapped to " + configuredRoots_.roots[letter] + ", which does not exist";
      }
      return std::nullopt;
    }
    if (!path.empty() && path.front() == '\\') {
      try {
        locate(path);
      } catch (const DosError& error) {
        if (error.code() == dos_error::kPathNotFound) {
          return "a path beginning with \\ needs the current directory, or KBBS, on a drive of KBBS_DRIVES";
        }
      }
    }
    return std::nullopt;
  }

  long processId() override { return static_cast<long>(::getpid()); }

  std::string programFile() override {
    std::string buffer(4096, '\0');
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0) return {};
    buffer.resize(static_cast<std::size_t>(length));
    return buffer;
  }

 private:
  // KBBS_DRIVES is read at every use so that a change of the variable takes
  // effect at once; it is parsed again only when its text changes.
  const DriveMap& drives() {
    const char* value = std::getenv("KBBS_DRIVES");
    std::string text = value != nullptr ? value : "";
    if (!drivesParsed_ || text != drivesText_) {
      drivesText_ = text;
      drivesParsed_ = true;
      configuredRoots_ = DriveMap::parse(text);
      drives_ = configuredRoots_;
      canonical_.clear();
    }
    // Roots are compared with getcwd's answer, so symbolic links in them are
    // resolved; a root that does not exist yet is tried again on the next use.
    for (auto& [letter, root] : drives_.roots) {
      if (canonical_.count(letter) != 0) continue;
      if (char* real = ::realpath(configuredRoots_.roots[letter].c_str(), nullptr)) {
        root = real;
        std::free(real);
        canonical_.insert(letter);
      }
    }
    return drives_;
  }

  // The drive of the BBS directory, when KBBS names one of the map.
  char bbsDrive() {
    const char* kbbs = std::getenv("KBBS");
    return kbbs != nullptr ? mappedDriveOf(kbbs, drives()) : 0;
  }

  // A descriptor of the file at `path` opened in `mode` (never a directory).
  int openDescriptor(const std::string& path, OpenMode mode, const char* what) {
    HostLocation location = locate(path, mode == OpenMode::kCreateNew && isOwnName(path));
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::kRead: flags |= O_RDONLY; break;
      case OpenMode::kReadWrite: flags |= O_RDWR | O_CREAT; break;
      case OpenMode::kCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
      case OpenMode::kAppend: flags |= O_RDWR | O_CREAT | O_APPEND; break;
      case OpenMode::kCreateNew: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    }
    if (location.resolved.trailingSeparator) throwDosError(dos_error::kBadFileName, what, path);
    int fd;
    do {
      fd = ::open(location.host.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throwFailure(errno, what, path, location);
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
      ::close(fd);
      throwDosError(dos_error::kPathFileAccessError, what, path);
    }
    return fd;
  }

  // A hidden name (beginning with ".") is no name a DOS program can make: it
  // is the program's own, spelled always the same way, and is created without
  // a search of its directory for other spellings.
  static bool isOwnName(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/:");
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return start < path.size() && path[start] == '.' && path.find_first_not_of('.', start) != std::string::npos;
  }

  // With `asSpelledOnly`, the last component is looked for only as spelled.
  HostLocation locate(const std::string& path, bool asSpelledOnly = false) {
    HostLocation location;
    // The current directory is asked for only by paths that need it; a
    // removed working directory spoils only the paths relative to it.
    std::optional<std::string> cwd = isFullyQualified(path) ? std::optional<std::string>("/") : workingDirectory();
    if (!cwd) {
      if (dependsOnCurrentDirectory(path)) throwDosError(dos_error::kPathNotFound, "resolve", path);
      cwd = "/";
    }
    location.resolved = resolveDosPath(path, drives(), *cwd, bbsDrive());
    const std::vector<std::string>& components = location.resolved.components;
    // The directory that holds the last component, as the path spells it.
    const std::string spelledParent =
        components.empty() ? std::string() : hostPathBelow(location.resolved.hostRoot, components, components.size() - 1);
    if (!components.empty()) {
      if (auto known = directories_.find(spelledParent); known != directories_.end()) {
        locateIn(known->second, components.back(), location, asSpelledOnly);
        return location;
      }
    }
    std::string current = location.resolved.hostRoot;
    location.rootExists = current == "/" || isHostDirectory(current);
    bool currentExists = location.rootExists;
    location.parent = current;
    location.parentExists = currentExists;
    location.exists = currentExists;
    // Most paths lie in directories spelled as the caller spells them: one
    // look at the whole path, or else at its directory, stands for a look at
    // each of the components before it.
    std::size_t spelled = 0;   // leading components that exist as spelled
    bool lastMissing = false;  // the last one, as spelled below them, is missing
    if (currentExists && !components.empty()) {
      if (entryExists(location.resolved.hostPath())) {
        spelled = components.size();
      } else if (components.size() == 1 ||
                 entryExists(hostPathBelow(current, components, components.size() - 1))) {
        spelled = components.size() - 1;
        lastMissing = true;
      }
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
      const std::string& component = components[i];
      location.parent = current;
      location.parentExists = currentExists;
      std::string candidate = joinHost(current, component);
      const bool asSpelled =
          i < spelled || (!(lastMissing && i + 1 == components.size()) && currentExists && entryExists(candidate));
      const bool searchOtherSpellings = !(asSpelledOnly && i + 1 == components.size());
      if (currentExists && !asSpelled && !searchOtherSpellings) {
        currentExists = false;
      } else if (currentExists && !asSpelled) {
        std::optional<std::string> match = directoryNames_.find(current, component);
        if (match) {
          candidate = joinHost(current, *match);
        } else {
          currentExists = false;
        }
      }
      current = std::move(candidate);
    }
    location.host = current;
    location.exists = currentExists;
    if (!components.empty() && location.parentExists) directories_.emplace(spelledParent, location.parent);
    return location;
  }

  // The last component of a path looked up in its directory, found before.
  void locateIn(const std::string& directory, const std::string& name, HostLocation& location, bool asSpelledOnly) {
    location.rootExists = true;
    location.parent = directory;
    location.parentExists = true;
    location.host = joinHost(directory, name);
    location.exists = entryExists(location.host);
    if (!location.exists && !asSpelledOnly) {
      if (std::optional<std::string> match = directoryNames_.find(directory, name)) {
        location.host = joinHost(directory, *match);
        location.exists = true;
      }
    }
  }

  // A directory entry as a DOS search reports it, or nothing when its
  // attributes are not asked for (or it is neither a file nor a directory).
  static std::optional<DirEntry> describeEntry(const std::string& hostDir, const std::string& name,
                                               unsigned attributes) {
    struct stat info;
    if (::stat(joinHost(hostDir, name).c_str(), &info) != 0) return std::nullopt;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return std::nullopt;
    DirEntry entry;
    entry.name = upperAscii(name);
    entry.size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uint64_t>(info.st_size);
    entry.stamp = dosStamp(info);
    if (S_ISDIR(info.st_mode)) entry.attributes |= attr::kDirectory;
    if (name.front() == '.') entry.attributes |= attr::kHidden;
    if ((info.st_mode & S_IWUSR) == 0) entry.attributes |= attr::kReadOnly;
    unsigned special = entry.attributes & (attr::kDirectory | attr::kHidden | attr::kSystem);
    if ((special & ~attributes) != 0) return std::nullopt;
    return entry;
  }

  static bool sameEntry(const std::string& a, const std::string& b) {
    struct stat first, second;
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }

  struct stat statOrThrow(const std::string& path, const char* what) {
    HostLocation location = locate(path);
    struct stat info;
    if (::stat(location.host.c_str(), &info) != 0) throwFailure(errno, what, path, location);
    return info;
  }

  // A missing entry is "file not found" when its directory is there, "path
  // not found" when a directory above it is missing, and "disk not ready" when
  // even the mapped drive's own directory is missing.
  [[noreturn]] static void throwFailure(int errnoValue, const char* what, const std::string& path,
                                        const HostLocation& location) {
    if (errnoValue == ENOENT) {
      if (location.resolved.drive != 0 && !location.rootExists) {
        throwDosError(dos_error::kDiskNotReady, what, path, errnoValue);
      }
      if (!location.parentExists || !isHostDirectory(location.parent)) {
        throwDosError(dos_error::kPathNotFound, what, path, errnoValue);
      }
    }
    throwDosError(dosErrorFromErrno(errnoValue), what, path, errnoValue);
  }

  static void splitPattern(const std::string& pattern, std::string& directory, std::string& name) {
    std::size_t slash = pattern.find_last_of("\\/");
    if (slash != std::string::npos) {
      directory = pattern.substr(0, slash + 1);
      name = pattern.substr(slash + 1);
    } else if (pattern.size() >= 2 && pattern[1] == ':') {
      directory = pattern.substr(0, 2);
      name = pattern.substr(2);
    } else {
      directory.clear();
      name = pattern;
    }
  }

  std::string drivesText_;
  bool drivesParsed_ = false;
  DriveMap configuredRoots_;
  DriveMap drives_;
  std::set<char> canonical_;
  DirectoryNames directoryNames_;
  // Directories as paths spell them, with the host directory each one was
  // found to be: the directories of the BBS stay where they are while ktool
  // runs, the files in them are looked for anew every time. A rename forgets
  // them all; a removal never takes a directory.
  std::unordered_map<std::string, std::string> directories_;
  bool terminalOpened_ = false;
  int terminalFd_ = -1;
};

}  // namespace

std::unique_ptr<Env> makePosixEnv() { return std::make_unique<PosixEnv>(); }

}  // namespace kt
