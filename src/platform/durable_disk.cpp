/*
 * Simulates what a power cut leaves on a disk. The host file system holds the present state, while
 * the maps here remember what counts as having reached the disk; cut() then rewrites the host to a
 * state a crash could leave. Contents and names are kept apart: bytes become durable through
 * synced(), names through syncedDirectory(), and until then a name change waits in pending_ in the
 * order it was made. The "before" calls must precede the host operation, as they save what it
 * destroys; their partners follow it. File numbers tie listings, snapshots and pending changes
 * together.
 */
#include "platform/durable_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>

namespace kt {

namespace {

constexpr std::size_t kPageSize = 4096;

// Directory paths serve as map keys, so each must have one spelling: "/srv/a/../b/" becomes
// "/srv/b". Normalising keeps a final slash, hence the loop; "/" itself stays. This works on the
// text alone, so symbolic links are not resolved.
std::string normalHost(const std::string& hostPath) {
  std::string path = std::filesystem::path(hostPath).lexically_normal().string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::pair<std::string, std::string> splitHost(const std::string& hostPath) {
  std::filesystem::path path = normalHost(hostPath);
  return {path.parent_path().string(), path.filename().string()};
}

std::string joinHost(const std::string& dir, const std::string& name) { return dir + "/" + name; }

[[noreturn]] void hostFailure(const char* what, const std::string& path) {
  throw std::runtime_error(std::string("power cut: cannot ") + what + " " + path + ": " + std::strerror(errno));
}

// Nothing means the file could not be opened; a read that fails later throws instead, so a caller
// never takes partial bytes for the whole file.
std::optional<std::string> readHost(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
    if (got > 0) bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (got < 0) hostFailure("read", path);
  return bytes;
}

// Unlinking first gives the path a new inode, so other hard links or open descriptors of the old
// file keep their contents. The mode is set through fchmod because the umask would cut down a mode
// given to open, and the time comes last because writing changes it. 2500000000 ns splits into 2 s
// and 500000000 ns; the access time is left alone.
void writeHost(const std::string& path, const std::string& bytes, unsigned mode, std::int64_t modifiedNanoseconds) {
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) hostFailure("create", path);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) hostFailure("write", path);
    done += static_cast<std::size_t>(put);
  }
  ::fchmod(fd, mode & 07777);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = modifiedNanoseconds / 1000000000;
  times[1].tv_nsec = modifiedNanoseconds % 1000000000;
  ::futimens(fd, times);
  ::close(fd);
}

std::int64_t modifiedNanosecondsOf(const struct stat& info) {
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// What a crash may leave of a file flushed as `flushed` and written since to
// `now`: each page, and the length, the old or the new; a page that never
// reached the disk reads as zeros past the flushed length.
std::string mixedPages(const std::string& flushed, const std::string& now, std::mt19937_64& random) {
  // With 5000 bytes flushed and 9000 now, the new length gives three pages. If the second is not
  // reached, bytes 4096 to 4999 are the flushed ones and 5000 to 8191 are zeros; the old length
  // ends the file at 5000 whatever the pages do.
  const std::size_t length = (random() & 1) != 0 ? now.size() : flushed.size();
  std::string mixed(length, '\0');
  for (std::size_t page = 0; page < length; page += kPageSize) {
    const bool reached = (random() & 1) != 0;
    for (std::size_t i = page; i < length && i < page + kPageSize; ++i) {
      if (reached && i < now.size()) {
        mixed[i] = now[i];
      } else if (i < flushed.size()) {
        mixed[i] = flushed[i];
      }
    }
  }
  return mixed;
}

}  // namespace

// The first listing of a directory becomes its durable baseline, so this must run before the first
// change in it: a name already created or removed by then would count as being so on the disk.
// Later calls return the known listing without reading the host again.
DurableDisk::Listing* DurableDisk::trackDirectory(const std::string& dir) {
  if (auto known = durable_.find(dir); known != durable_.end()) return &known->second;
  std::unordered_map<std::uint64_t, std::string> ignored;
  struct stat info;
  if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
  return &durable_.emplace(dir, listHost(dir, ignored)).first->second;
}

DurableDisk::Listing DurableDisk::listHost(const std::string& dir,
                                           std::unordered_map<std::uint64_t, std::string>& whereNow) {
  Listing listing;
  DIR* stream = ::opendir(dir.c_str());
  // A directory that is gone or cannot be opened yields an empty listing, so cut() treats the
  // names wanted in it as missing.
  if (stream == nullptr) return listing;
  while (struct dirent* item = ::readdir(stream)) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = joinHost(dir, name);
    if (std::optional<Entry> entry = entryAt(path)) {
      listing.emplace(name, *entry);
      whereNow[entry->file] = path;
    }
  }
  ::closedir(stream);
  return listing;
}

std::optional<DurableDisk::Entry> DurableDisk::entryAt(const std::string& hostPath) {
  struct stat info;
  // lstat makes a symbolic link an entry of its own instead of the file it points to.
  if (::lstat(hostPath.c_str(), &info) != 0) return std::nullopt;
  return Entry{fileOf({info.st_dev, info.st_ino}), S_ISDIR(info.st_mode)};
}

// Emplacing leaves a known inode's number as it is and uses up nextFile_ only for a new one. The
// numbers outlive the host's inodes, which may be reused once a file is gone.
std::uint64_t DurableDisk::fileOf(Inode inode) {
  auto [at, added] = files_.emplace(inode, nextFile_);
  if (added) ++nextFile_;
  return at->second;
}

// Saves the bytes of a file about to lose its name, since a cut may bring that name back. If a
// snapshot exists it remains the flushed state, and the present bytes go to lastBytes_ as the
// newer version to mix in. Without one, the file was not written under watch and its present bytes
// count as flushed.
void DurableDisk::keepGoingAway(const std::string& hostPath, std::uint64_t file) {
  std::optional<std::string> bytes = readHost(hostPath);
  if (!bytes) return;
  if (flushed_.contains(file)) {
    lastBytes_[file] = std::move(*bytes);
    return;
  }
  struct stat info;
  if (::stat(hostPath.c_str(), &info) != 0) return;
  flushed_[file] = Snapshot{std::move(*bytes), modifiedNanosecondsOf(info), info.st_mode};
}

// Must run before the open, which may truncate the file. An existing file gets its number here,
// and that is how openedForWriting() tells it from a new one. Only the first call takes a
// snapshot; later ones must not pass unflushed bytes off as durable.
void DurableDisk::beforeOpenForWriting(const std::string& hostPath) {
  trackDirectory(splitHost(hostPath).first);
  struct stat info;
  if (::stat(hostPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  const std::uint64_t file = fileOf({info.st_dev, info.st_ino});
  if (flushed_.contains(file)) return;
  std::optional<std::string> bytes = readHost(hostPath);
  if (bytes) flushed_[file] = Snapshot{std::move(*bytes), modifiedNanosecondsOf(info), info.st_mode};
}

std::uint64_t DurableDisk::openedForWriting(const std::string& hostPath, std::uint64_t device, std::uint64_t inode) {
  const bool isNew = !files_.contains({device, inode});
  const std::uint64_t file = fileOf({device, inode});
  if (isNew) {
    auto [dir, name] = splitHost(hostPath);
    trackDirectory(dir);
    struct stat info;
    Snapshot empty;
    if (::stat(hostPath.c_str(), &info) == 0) {
      empty.modifiedNanoseconds = modifiedNanosecondsOf(info);
      empty.mode = info.st_mode;
    }
    // A new file starts with an empty flushed state, so syncing only its directory makes the name
    // durable but not the bytes: cut(0) then leaves an empty file.
    flushed_[file] = std::move(empty);
    pending_.push_back({Change{dir, name, Entry{file, false}}});
  }
  return file;
}

// Replaces only the bytes; mode and time in the snapshot change through metadataChanged(). Bytes
// saved when the name went away are older than this flush and are dropped.
void DurableDisk::synced(std::uint64_t file, std::string bytes) {
  Snapshot& snapshot = flushed_[file];
  snapshot.bytes = std::move(bytes);
  lastBytes_.erase(file);
}

std::optional<DurableDisk::Move> DurableDisk::beforeMove(const std::string& fromHost, const std::string& toHost) {
  auto [fromDir, fromName] = splitHost(fromHost);
  trackDirectory(fromDir);
  trackDirectory(splitHost(toHost).first);
  struct stat from;
  if (::lstat(fromHost.c_str(), &from) != 0) return std::nullopt;
  Move move{fromDir, fromName, fileOf({from.st_dev, from.st_ino}), S_ISDIR(from.st_mode), std::nullopt};
  struct stat to;
  // When both paths are names of the same inode, the move replaces nothing, and no contents need
  // saving.
  if (::lstat(toHost.c_str(), &to) == 0 && !(to.st_dev == from.st_dev && to.st_ino == from.st_ino)) {
    move.replaced = Inode{to.st_dev, to.st_ino};
    if (S_ISREG(to.st_mode)) keepGoingAway(toHost, fileOf(*move.replaced));
  }
  return move;
}

void DurableDisk::moved(const Move& move, const std::string& toHostNow) {
  // The host may give the freed inode number to a new file; left in the map, it would make
  // openedForWriting() take that file for the old one.
  if (move.replaced) files_.erase(*move.replaced);
  auto [toDir, toName] = splitHost(toHostNow);
  // Both halves form one pending change, so a cut keeps or loses the move as a whole and never
  // leaves the file under both names or neither because of it.
  pending_.push_back({Change{move.fromDir, move.fromName, std::nullopt},
                      Change{toDir, toName, Entry{move.file, move.isDirectory}}});
}

// Returns the inode because removed() needs it when the path can no longer be examined.
std::optional<std::pair<std::uint64_t, std::uint64_t>> DurableDisk::beforeRemove(const std::string& hostPath) {
  trackDirectory(splitHost(hostPath).first);
  struct stat info;
  if (::lstat(hostPath.c_str(), &info) != 0) return std::nullopt;
  const Inode inode{info.st_dev, info.st_ino};
  if (S_ISREG(info.st_mode)) keepGoingAway(hostPath, fileOf(inode));
  return inode;
}

void DurableDisk::removed(const std::string& hostPath, std::pair<std::uint64_t, std::uint64_t> inode) {
  files_.erase(inode);
  auto [dir, name] = splitHost(hostPath);
  pending_.push_back({Change{dir, name, std::nullopt}});
}

void DurableDisk::beforeMakeDirectory(const std::string& hostPath) { trackDirectory(splitHost(hostPath).first); }

void DurableDisk::madeDirectory(const std::string& hostPath) {
  auto [dir, name] = splitHost(hostPath);
  if (std::optional<Entry> entry = entryAt(hostPath)) pending_.push_back({Change{dir, name, *entry}});
}

// Mode and time count as durable at once, without a sync. A file that has no snapshot needs no
// update, as cut() reads its mode and time from the host.
void DurableDisk::metadataChanged(const std::string& hostPath) {
  struct stat info;
  if (::stat(hostPath.c_str(), &info) != 0) return;
  auto known = files_.find({info.st_dev, info.st_ino});
  if (known == files_.end()) return;
  auto flushed = flushed_.find(known->second);
  if (flushed == flushed_.end()) return;
  flushed->second.modifiedNanoseconds = modifiedNanosecondsOf(info);
  flushed->second.mode = info.st_mode;
}

// Going from the latest change to the earliest, each one taken also pulls in earlier ones that
// touch a name it touches. If change 0 creates A and change 1 renames A to B, picking 1 takes
// both, while picking 0 leaves 1 out. Without this a rename could survive for a file whose
// creation did not.
std::vector<bool> DurableDisk::chooseWithEarlier(const std::vector<bool>& pick) const {
  std::vector<bool> chosen(pending_.size(), false);
  std::set<std::pair<std::string, std::string>> names;
  for (std::size_t k = pending_.size(); k-- > 0;) {
    bool take = pick[k];
    for (const Change& change : pending_[k]) take = take || names.contains({change.dir, change.name});
    if (!take) continue;
    chosen[k] = true;
    for (const Change& change : pending_[k]) names.insert({change.dir, change.name});
  }
  return chosen;
}

void DurableDisk::apply(const DirectoryChange& change, Listings& listings) {
  for (const Change& one : change) {
    Listing& listing = listings[one.dir];
    if (one.entry) {
      listing[one.name] = *one.entry;
    } else {
      listing.erase(one.name);
    }
  }
}

// Makes durable the changes that touch this directory and the earlier ones they depend on, even in
// other directories; a move out of it is thus durable at its destination too. The rest stay
// pending in their old order, which chooseWithEarlier() relies on.
void DurableDisk::syncedDirectory(const std::string& hostPath) {
  const std::string dir = normalHost(hostPath);
  trackDirectory(dir);
  std::vector<bool> pick(pending_.size(), false);
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    for (const Change& change : pending_[k]) pick[k] = pick[k] || change.dir == dir;
  }
  const std::vector<bool> chosen = chooseWithEarlier(pick);
  std::vector<DirectoryChange> still;
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    if (chosen[k]) {
      apply(pending_[k], durable_);
    } else {
      still.push_back(std::move(pending_[k]));
    }
  }
  pending_ = std::move(still);
}

// A directory exists after the cut only if each tracked ancestor lists the next one down as a
// directory. The climb ends at the root or at an untracked parent, where the host decides.
bool DurableDisk::presentAfterCut(const std::string& dir, const Listings& target) const {
  auto [parent, name] = splitHost(dir);
  auto parentListing = target.find(parent);
  if (parentListing == target.end() || parent == dir) {
    struct stat info;
    return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }
  auto entry = parentListing->second.find(name);
  return entry != parentListing->second.end() && entry->second.isDirectory && presentAfterCut(parent, target);
}

// Seed 0 is the plainest loss: no pending name change survives, and written files return to their
// flushed bytes. Other seeds draw which changes survive and how old and new pages mix.
void DurableDisk::cut(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Listings target = durable_;
  std::vector<bool> survives(pending_.size(), false);
  if (seed != 0) {
    std::vector<bool> pick(pending_.size());
    for (std::size_t k = pending_.size(); k-- > 0;) pick[k] = (random() & 1) != 0;
    survives = chooseWithEarlier(pick);
  }
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    if (survives[k]) apply(pending_[k], target);
  }

  // What is there now, then what each directory must hold: all is read
  // before anything is changed, as a file may move from one name to another.
  std::unordered_map<std::uint64_t, std::string> whereNow;
  Listings current;
  for (const auto& [dir, names] : target) current[dir] = listHost(dir, whereNow);
  // The newest bytes come from wherever the file is now, else from those saved when it was removed
  // or replaced.
  auto bytesNow = [&](std::uint64_t file) -> std::optional<std::string> {
    if (auto at = whereNow.find(file); at != whereNow.end()) return readHost(at->second);
    if (auto last = lastBytes_.find(file); last != lastBytes_.end()) return last->second;
    return std::nullopt;
  };
  struct Plan {
    std::vector<std::string> removals, directories;
    std::vector<std::pair<std::string, Snapshot>> files;
  };
  std::map<std::string, Plan> plans;
  for (const auto& [dir, names] : target) {
    if (!presentAfterCut(dir, target)) continue;
    Plan& plan = plans[dir];
    const Listing& now = current[dir];
    for (const auto& [name, entry] : now) {
      auto wanted = names.find(name);
      // A name also goes when its kind differs, since a file cannot be written over a directory or
      // the reverse.
      if (wanted == names.end() || wanted->second.isDirectory != entry.isDirectory) {
        plan.removals.push_back(joinHost(dir, name));
      }
    }
    for (const auto& [name, entry] : names) {
      auto there = now.find(name);
      const bool sameKind = there != now.end() && there->second.isDirectory == entry.isDirectory;
      const bool sameFile = sameKind && there->second.file == entry.file;
      if (entry.isDirectory) {
        if (!sameKind) plan.directories.push_back(joinHost(dir, name));
        continue;
      }
      auto flushed = flushed_.find(entry.file);
      if (flushed == flushed_.end() && sameFile) continue;  // never written: as it stands
      std::optional<std::string> latest = bytesNow(entry.file);
      Snapshot content;
      if (flushed == flushed_.end()) {
        struct stat info;
        // A file moved but never written has no snapshot, so its bytes, time and mode are taken
        // from its present path.
        if (!latest || ::stat(whereNow[entry.file].c_str(), &info) != 0) continue;
        content = Snapshot{std::move(*latest), modifiedNanosecondsOf(info), info.st_mode};
      } else {
        content = flushed->second;
        if (seed != 0 && latest) content.bytes = mixedPages(flushed->second.bytes, *latest, random);
        if (sameFile && latest && *latest == content.bytes) continue;
      }
      plan.files.emplace_back(joinHost(dir, name), std::move(content));
    }
  }

  // The map is sorted by path, so a parent comes before its subdirectories and creates them before
  // their own plans run. The contents are already in memory, so removals cannot destroy a source
  // still needed.
  for (const auto& [dir, plan] : plans) {
    struct stat info;
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    for (const std::string& path : plan.removals) std::filesystem::remove_all(path);
    for (const std::string& path : plan.directories) std::filesystem::create_directory(path);
    for (const auto& [path, content] : plan.files) {
      writeHost(path, content.bytes, content.mode, content.modifiedNanoseconds);
    }
  }
  // The rewritten host is the new starting point: directories are listed afresh when next touched.
  forget();
}

// nextFile_ is not reset, so a file number from before the cut is not given to another file.
void DurableDisk::forget() {
  durable_.clear();
  pending_.clear();
  flushed_.clear();
  lastBytes_.clear();
  files_.clear();
}

}  // namespace kt
