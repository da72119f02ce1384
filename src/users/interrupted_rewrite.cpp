// The next run's look at a family rewrite that was cut off (a kill, a failed
// step, a power failure): finishInterruptedRewrite of user_base_rewrite.h.
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/env.h"
#include "users/rewrite_marker.h"
#include "users/user_base_rewrite.h"

namespace kt {

namespace {

// Where one rename of a complete marker stands.
enum class RenameState {
  kPending,  // the new file is there, to be renamed
  kDone,     // the new file has the family name
  kLost,     // the new file is gone, and the family name is not its
};

struct LookedAt {
  Rename rename;
  RenameState state;
};

bool namesNotedFile(const std::string& path, const std::optional<FileStatus>& noted) {
  const std::optional<FileStatus> now = env().fileStatus(path);
  return now && noted && now->sameFileAs(*noted);
}

RenameState stateOf(const std::string& directory, const Rename& rename) {
  if (fileExists(directory + rename.newName)) return RenameState::kPending;
  // A marker of an older build tells nothing of the old file: a new file that
  // is gone was renamed, as that build took it.
  if (!rename.source.known) return RenameState::kDone;
  const std::string live = directory + rename.liveName;
  if (!env().fileStatus(live) || namesNotedFile(live, rename.source.status)) return RenameState::kLost;
  return RenameState::kDone;
}

// The old file of a rename not done yet, where it stands now: under the family
// name, or under its backup name when that rename was done.
std::optional<FileStatus> oldFileNow(const std::string& directory, const Rename& rename) {
  for (const std::string& name : {rename.liveName, rename.backupName}) {
    if (name.empty()) continue;
    if (namesNotedFile(directory + name, rename.source.status)) return env().fileStatus(directory + name);
  }
  return std::nullopt;
}

// True when a node changed the old file after the rewrite read it: finishing
// the renames would throw the change away.
bool changedSinceRead(const std::string& directory, const Rename& rename) {
  if (!rename.source.known) return false;
  if (!rename.source.status) return env().fileStatus(directory + rename.liveName).has_value();
  const std::optional<FileStatus> now = oldFileNow(directory, rename);
  return !now || !isNotedFile(*rename.source.status, *now);
}

// A rename that was done can be put back when its old file is kept as the
// backup, or when there was no old file.
bool canPutBack(const std::string& directory, const LookedAt& looked) {
  if (looked.state != RenameState::kDone) return true;
  const Rename& rename = looked.rename;
  if (!rename.source.known) return false;
  if (!rename.source.status) return true;
  return !rename.backupName.empty() && namesNotedFile(directory + rename.backupName, rename.source.status);
}

// The old family back under its names, the new files removed.
void putBack(const std::string& directory, const std::vector<LookedAt>& renames) {
  for (const LookedAt& looked : renames) {
    const Rename& rename = looked.rename;
    const std::string newPath = directory + rename.newName;
    const std::string livePath = directory + rename.liveName;
    const std::string backupPath = rename.backupName.empty() ? std::string() : directory + rename.backupName;
    if (fileExists(newPath)) env().remove(newPath);
    const bool oldIsBackup = !backupPath.empty() && namesNotedFile(backupPath, rename.source.status);
    if (looked.state == RenameState::kDone) {
      if (oldIsBackup) {
        env().replaceFile(backupPath, livePath);
      } else {
        env().remove(livePath);  // there was no old file
      }
    } else if (oldIsBackup && !env().fileStatus(livePath)) {
      env().rename(backupPath, livePath);
    }
  }
  env().syncDirectory(directory);
}

[[noreturn]] void refuse(const std::string& markerPath, const Rename& lost) {
  const std::string name = toUpper(lost.liveName);
  writeLine("The new " + name + " of an interrupted rewrite is missing and other files already took its place: " +
            "restore the files from a backup, then delete " + fileNameOf(markerPath) + "." + crlf(1));
  throw DosError(dos_error::kFileNotFound, markerPath + ": the new " + lost.liveName + " is missing");
}

// A complete marker: its renames finished, or the old family put back when a
// new file is missing or an old one changed before any rename was done.
InterruptedRewrite finishDecided(const std::string& markerPath, const std::vector<Rename>& renames) {
  const std::string directory = directoryOf(markerPath);
  std::vector<LookedAt> looked;
  bool anyDone = false;
  const Rename* lost = nullptr;
  for (const Rename& rename : renames) {
    looked.push_back({rename, stateOf(directory, rename)});
    if (looked.back().state == RenameState::kDone) anyDone = true;
    if (looked.back().state == RenameState::kLost && !lost) lost = &rename;
  }
  bool putBackInstead = lost != nullptr;
  if (!anyDone && !lost) {
    for (const Rename& rename : renames) putBackInstead = putBackInstead || changedSinceRead(directory, rename);
  }
  if (!putBackInstead) {
    doRenames(directory, renames);
    env().remove(markerPath);
    return InterruptedRewrite::kCompleted;
  }
  for (const LookedAt& one : looked)
    if (!canPutBack(directory, one)) refuse(markerPath, *lost);
  putBack(directory, looked);
  env().remove(markerPath);
  return InterruptedRewrite::kUndone;
}

}  // namespace

InterruptedRewrite finishInterruptedRewrite(const std::string& markerPath, const std::vector<std::string>& members) {
  const bool markerThere = fileExists(markerPath);
  if (markerThere) {
    if (std::optional<std::vector<Rename>> renames = parseMarker(readWholeFile(markerPath)))
      return finishDecided(markerPath, *renames);
  }
  bool anyNewFile = false;
  for (const std::string& member : members) {
    const std::string newPath = newFilePath(member);
    if (!fileExists(newPath)) continue;
    env().remove(newPath);
    anyNewFile = true;
  }
  if (markerThere) env().remove(markerPath);
  return markerThere || anyNewFile ? InterruptedRewrite::kUndone : InterruptedRewrite::kNone;
}

}  // namespace kt
