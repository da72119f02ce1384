/*
 * Finds a file's real spelling in a host directory from a name in any ASCII case. find() answers
 * from a cached listing when it can prove the answer still holds, and otherwise reads the
 * directory anew and caches that. A cached name is proved by looking at the entry itself, an
 * absent one by the directory's unchanged identity and time stamp.
 */
#include "platform/directory_names.h"

#include <dirent.h>
#include <sys/stat.h>

namespace kt {

namespace {

constexpr std::size_t kMaxListings = 64;
// A directory's modification time is trusted to reveal a later change only
// when it lies this far before the listing was read: file systems keep coarse
// time stamps (FAT: two seconds), so a change right after the reading could
// leave the time unchanged.
constexpr std::time_t kStampMarginSeconds = 3;

std::string upperAscii(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// lstat does not follow links, so a dangling link counts as an entry, just as readdir lists it.
bool entryExists(const std::string& hostPath) {
  struct stat info;
  return ::lstat(hostPath.c_str(), &info) == 0;
}

std::string joinHost(const std::string& directory, const std::string& name) {
  return directory.empty() || directory.back() != '/' ? directory + "/" + name : directory + name;
}

}  // namespace

bool DirectoryNames::read(const std::string& hostDir, Listing& listing) {
  struct stat before;
  // Taken before the entries are read, so that a change during the reading makes the stored time
  // stamp differ later.
  if (::stat(hostDir.c_str(), &before) != 0) return false;
  struct timespec readTime;
  ::clock_gettime(CLOCK_REALTIME, &readTime);
  DIR* directory = ::opendir(hostDir.c_str());
  if (directory == nullptr) return false;
  while (struct dirent* item = ::readdir(directory)) {
    std::string name = item->d_name;
    auto [slot, inserted] = listing.byUpperName.try_emplace(upperAscii(name), name);
    // readdir gives no fixed order; keeping the lowest spelling makes the result independent of
    // it.
    if (!inserted && name < slot->second) slot->second = name;
  }
  ::closedir(directory);
  listing.modified = before.st_mtim;
  listing.device = before.st_dev;
  listing.inode = before.st_ino;
  // With a change at second 100, a reading at 103 is not trusted and one at 104 is.
  listing.trustAbsence = before.st_mtim.tv_sec + kStampMarginSeconds < readTime.tv_sec;
  return true;
}

bool DirectoryNames::unchanged(const std::string& hostDir, const Listing& listing) {
  struct stat now;
  if (::stat(hostDir.c_str(), &now) != 0) return false;
  return now.st_dev == listing.device && now.st_ino == listing.inode &&
         now.st_mtim.tv_sec == listing.modified.tv_sec && now.st_mtim.tv_nsec == listing.modified.tv_nsec;
}

std::optional<std::string> DirectoryNames::find(const std::string& hostDir, const std::string& name) {
  std::string key = upperAscii(name);
  auto cached = listings_.find(hostDir);
  if (cached != listings_.end()) {
    auto hit = cached->second.byUpperName.find(key);
    if (hit != cached->second.byUpperName.end()) {
      if (entryExists(joinHost(hostDir, hit->second))) return hit->second;
    } else if (cached->second.trustAbsence && unchanged(hostDir, cached->second)) {
      return std::nullopt;
    }
    // The listing failed its check, so it is dropped and the directory read again below.
    listings_.erase(cached);
  }

  Listing listing;
  if (!read(hostDir, listing)) return std::nullopt;
  std::optional<std::string> found;
  if (auto hit = listing.byUpperName.find(key); hit != listing.byUpperName.end()) found = hit->second;
  // Bounds the cache by emptying it whole.
  if (listings_.size() >= kMaxListings) listings_.clear();
  listings_.emplace(hostDir, std::move(listing));
  return found;
}

}  // namespace kt
