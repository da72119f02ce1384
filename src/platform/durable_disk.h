#pragma once
// What a disk holds for certain, for FaultInjectingEnv's power cuts: the bytes
// of each file as of its last flush (File::sync) and the names of each
// directory as of its last flush (Env::syncDirectory). The env tells it, in
// host paths, of every change it passes on; cut() then puts the files into a
// state a power failure at that moment could leave. Whatever existed before it
// was first seen counts as durable as it stands. A file is known by an identity
// of its own that follows it through renames (an inode number is reused once
// its file is gone). A directory is known by its path: renamed directories are
// not followed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kt {

class DurableDisk {
 public:
  // A name about to become another (rename, replaceFile), between the two calls.
  struct Move {
    std::string fromDir, fromName;
    std::uint64_t file = 0;
    bool isDirectory = false;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> replaced;  // device and inode of the old target
  };

  // Before a file is opened for writing at `hostPath`, which may not exist yet.
  void beforeOpenForWriting(const std::string& hostPath);
  // After the open: the open file's identity, for synced().
  std::uint64_t openedForWriting(const std::string& hostPath, std::uint64_t device, std::uint64_t inode);
  // The file's bytes as a flush left them.
  void synced(std::uint64_t file, std::string bytes);
  std::optional<Move> beforeMove(const std::string& fromHost, const std::string& toHost);
  void moved(const Move& move, const std::string& toHostNow);
  std::optional<std::pair<std::uint64_t, std::uint64_t>> beforeRemove(const std::string& hostPath);
  void removed(const std::string& hostPath, std::pair<std::uint64_t, std::uint64_t> inode);
  void beforeMakeDirectory(const std::string& hostPath);
  void madeDirectory(const std::string& hostPath);
  // A new stamp or new permissions: kept at once (no flush a program can ask
  // for makes them durable, and a journal carries them with the next commit).
  void metadataChanged(const std::string& hostPath);
  void syncedDirectory(const std::string& hostPath);

  // Rewrites the files as a power failure now would leave them. Seed 0: all
  // that was not flushed is lost. Another seed: one of the other states, drawn
  // from it: each 4096-byte page written since the file's flush reaches the
  // disk or not (the length too), and each directory change since its
  // directory's flush survives or not, with every earlier change of the same
  // names. Afterwards everything counts as durable as it stands.
  void cut(std::uint64_t seed);
  // Counts everything as durable as it stands.
  void forget();

 private:
  struct Entry {
    std::uint64_t file = 0;
    bool isDirectory = false;
  };
  using Listing = std::map<std::string, Entry>;
  using Listings = std::map<std::string, Listing>;
  struct Snapshot {
    std::string bytes;
    std::int64_t modifiedNanoseconds = 0;
    unsigned mode = 0644;
  };
  // One directory change: each name given its entry, or taken away.
  struct Change {
    std::string dir, name;
    std::optional<Entry> entry;
  };
  using DirectoryChange = std::vector<Change>;
  using Inode = std::pair<std::uint64_t, std::uint64_t>;

  Listing* trackDirectory(const std::string& dir);
  std::optional<Entry> entryAt(const std::string& hostPath);
  std::uint64_t fileOf(Inode inode);
  // Keeps the bytes of the file at `hostPath`, which is about to lose its name.
  void keepGoingAway(const std::string& hostPath, std::uint64_t file);
  // The pending changes chosen by `pick`, with every earlier one on the same names.
  std::vector<bool> chooseWithEarlier(const std::vector<bool>& pick) const;
  static void apply(const DirectoryChange& change, Listings& listings);
  Listing listHost(const std::string& dir, std::unordered_map<std::uint64_t, std::string>& whereNow);
  bool presentAfterCut(const std::string& dir, const Listings& target) const;

  Listings durable_;
  std::vector<DirectoryChange> pending_;
  std::unordered_map<std::uint64_t, Snapshot> flushed_;  // files written since first seen
  std::unordered_map<std::uint64_t, std::string> lastBytes_;  // such files that lost their name
  std::map<Inode, std::uint64_t> files_;  // the files that have a name now
  std::uint64_t nextFile_ = 1;
};

}  // namespace kt
