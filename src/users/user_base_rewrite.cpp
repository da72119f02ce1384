#include "users/user_base_rewrite.h"

#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/program_exit.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/env.h"
#include "users/attempt_output.h"
#include "users/rewrite_marker.h"
#include "users/rewrite_sources.h"

namespace kt {

namespace {

// A node that changed a file is likely in the middle of more writes (a new
// caller goes into each file of the family in turn): the next attempt waits
// for it a moment.
constexpr unsigned kPauseBeforeAnotherAttempt = 100;

// Best effort, as a failure has already happened: a step that fails is left,
// the others are still tried.
void bestEffort(auto&& step) {
  try {
    step();
  } catch (const DosError&) {
  }
}

void removeIfThere(const std::string& path) {
  if (fileExists(path)) env().remove(path);
}

bool isUpperCaseName(const std::string& path) {
  const std::string name = fileNameOf(path);
  return name == toUpper(name);
}

// A file name in the letter case of `model`'s name: a BBS whose files are
// called USERS.BBS keeps USERS.BBS and gets USERS.BAK, never users.bbs beside it.
std::string inCaseOf(const std::string& model, const std::string& path) {
  if (!isUpperCaseName(model)) return path;
  return directoryOf(path) + toUpper(fileNameOf(path));
}

std::string asSpelled(const std::string& path) { return directoryOf(path) + fileNameOf(env().hostPath(path)); }

// The files as the directory spells them: an existing file keeps its name, and
// its backup follows its letter case.
std::vector<RewrittenFile> inTheDirectorysSpelling(const std::vector<RewrittenFile>& requested) {
  std::vector<RewrittenFile> files;
  for (const RewrittenFile& file : requested) {
    if (!fileExists(file.path)) {
      files.push_back(file);
      continue;
    }
    const std::string existing = asSpelled(file.path);
    files.push_back({existing, file.backupPath.empty() ? std::string() : inCaseOf(existing, file.backupPath)});
  }
  return files;
}

// A stale backup is deleted before the rewrite; when its file is missing, the
// backup may hold the only copy of the data, so the sysop decides.
void refuseToDeleteTheOnlyCopy(const RewritePlan& plan, const std::vector<RewrittenFile>& files) {
  for (const RewrittenFile& file : files) {
    if (file.backupPath.empty() || fileExists(file.path) || !fileExists(file.backupPath)) continue;
    const std::string backup = fileNameOf(asSpelled(file.backupPath));
    const std::string missing = fileNameOf(inCaseOf(backup, file.path));
    writeLine(missing + " is missing but " + backup + " exists: restore or delete " + backup + ", then run " +
              plan.command + " again." + crlf(1));
    throw DosError(dos_error::kFileNotFound, file.path + " is missing while " + file.backupPath + " exists");
  }
}

void removeStaleBackups(const RewritePlan& plan, const std::vector<RewrittenFile>& files) {
  refuseToDeleteTheOnlyCopy(plan, files);
  for (const RewrittenFile& file : files)
    if (!file.backupPath.empty()) removeIfThere(file.backupPath);
}

std::vector<std::string> livePaths(const std::vector<RewrittenFile>& files) {
  std::vector<std::string> paths;
  for (const RewrittenFile& file : files) paths.push_back(file.path);
  return paths;
}

// The lengths of the new files.
std::vector<std::uint64_t> writeNewFilesWhole(
    const std::vector<RewrittenFile>& files,
    const std::function<void(std::vector<FileAppender>& newFiles)>& writeNewFiles) {
  std::vector<FileAppender> newFiles;
  newFiles.reserve(files.size());
  for (const RewrittenFile& file : files) newFiles.emplace_back(env().open(newFilePath(file.path), OpenMode::kCreate));
  writeNewFiles(newFiles);
  std::vector<std::uint64_t> lengths;
  for (FileAppender& file : newFiles) {
    lengths.push_back(file.length());
    file.finishDurably();
  }
  return lengths;
}

// The marker and the new files go; the old family stands as it was.
void takeBack(const RewritePlan& plan, const std::vector<RewrittenFile>& files) {
  bestEffort([&] { removeIfThere(plan.markerPath); });
  for (const RewrittenFile& file : files) bestEffort([&] { removeIfThere(newFilePath(file.path)); });
}

std::vector<Rename> renamesOf(const RewritePlan& plan, const std::vector<RewrittenFile>& files,
                              const RewriteSources& sources) {
  std::vector<Rename> renames;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string backup = plan.backups == Backups::kKeep ? fileNameOf(files[i].backupPath) : std::string();
    renames.push_back(
        {fileNameOf(newFilePath(files[i].path)), fileNameOf(files[i].path), backup, {true, sources.noted(i)}});
  }
  return renames;
}

// The marker's name is on the disk before the first rename: a power failure
// can never leave renames done without the record of their decision.
void writeMarker(const std::string& path, const std::string& text) {
  auto file = env().open(path, OpenMode::kCreate);
  file->append(text);
  file->sync();
  file->close();
  env().syncDirectory(directoryOf(path));
}

// Records a node appended to an old file after the last look and before its
// rename went into the old file, which only the descriptor still reaches.
void carryOverAppended(const RewritePlan& plan, const std::vector<RewrittenFile>& files,
                       const RewriteSources& sources, const std::vector<std::uint64_t>& newLengths) {
  std::vector<AppendedMeanwhile> appended;
  bool any = false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::optional<FileStatus>& noted = sources.noted(i);
    appended.push_back({noted ? noted->size : 0, newLengths[i], sources.appendedSinceNoted(i)});
    any = any || !appended.back().bytes.empty();
  }
  if (!any) return;
  std::vector<std::string> carried;
  if (plan.carryOver) {
    carried = plan.carryOver(appended);
  } else {
    for (const AppendedMeanwhile& file : appended) carried.push_back(file.bytes);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (carried[i].empty()) continue;
    auto file = env().open(files[i].path, OpenMode::kAppend);
    file->takeTurn();  // a DOS node's seek to the end and its write do not come between
    file->append(carried[i]);
    file->endTurn();
    file->sync();
    file->close();
  }
}

// A failure of the work that a node's writing can explain: a node was in the
// middle of writing a new caller into the files one after the other, so that
// they read as a broken user base. A file cut short is no node's doing: what
// was read of it cannot be trusted, and the failure stands.
bool aNodeWroteMeanwhile(const RewriteSources& sources) {
  try {
    return !sources.unchanged() && !sources.cutShort();
  } catch (const DosError&) {
    return false;
  }
}

[[noreturn]] void giveUp(const RewritePlan& plan) {
  writeLine("Nodes kept changing the user base while " + plan.command + " read it: nothing was changed." + crlf(1));
  throw ProgramExit{1};
}

enum class Attempt { kStopped, kDecided, kAgain };

struct Decision {
  std::vector<Rename> renames;
  std::vector<std::uint64_t> newLengths;
};

// Steps 1 to 5: the new files and the marker, or nothing. The last attempt
// stops as its reading says, changed meanwhile or not.
Attempt attemptRewrite(const RewritePlan& plan, const std::vector<RewrittenFile>& files, const FamilyRewriteWork& work,
                       const RewriteSources& sources, bool lastAttempt, bool& backupsCleared, Decision& decision) {
  if (work.read && !work.read()) return lastAttempt || sources.unchanged() ? Attempt::kStopped : Attempt::kAgain;
  if (!backupsCleared) {
    removeStaleBackups(plan, files);
    backupsCleared = true;
  }
  decision.newLengths = writeNewFilesWhole(files, work.write);
  env().syncDirectory(directoryOf(plan.markerPath));
  if (!sources.unchanged()) return Attempt::kAgain;
  decision.renames = renamesOf(plan, files, sources);
  writeMarker(plan.markerPath, markerText(decision.renames));
  return sources.unchanged() ? Attempt::kDecided : Attempt::kAgain;
}

}  // namespace

bool rewriteThroughBackups(const RewritePlan& plan, const FamilyRewriteWork& work) {
  const std::vector<RewrittenFile> files = inTheDirectorysSpelling(plan.files);
  bool backupsCleared = false;
  for (int attempt = 1;; ++attempt) {
    if (attempt > 1) env().sleepMilliseconds(kPauseBeforeAnotherAttempt);
    AttemptOutput output;
    const RewriteSources sources(livePaths(files));
    Decision decision;
    Attempt outcome;
    try {
      outcome = attemptRewrite(plan, files, work, sources, attempt == kRewriteAttempts, backupsCleared, decision);
    } catch (const DosError&) {
      takeBack(plan, files);  // the appenders are gone: their files are closed
      if (attempt == kRewriteAttempts || !aNodeWroteMeanwhile(sources)) {
        bestEffort([&] { output.deliver(); });
        throw;
      }
      outcome = Attempt::kAgain;
    } catch (...) {
      takeBack(plan, files);
      bestEffort([&] { output.deliver(); });
      throw;
    }
    if (outcome == Attempt::kStopped) {
      output.deliver();
      return false;
    }
    if (outcome == Attempt::kAgain) {
      output.restore();
      takeBack(plan, files);
      if (attempt == kRewriteAttempts) giveUp(plan);
      continue;
    }
    try {
      const std::string directory = directoryOf(plan.markerPath);
      doRenames(directory, decision.renames);
      carryOverAppended(plan, files, sources, decision.newLengths);
      env().remove(plan.markerPath);
    } catch (...) {
      bestEffort([&] { output.deliver(); });
      throw;
    }
    output.deliver();
    if (work.whenWritten) work.whenWritten();
    return true;
  }
}

void rewriteThroughBackups(const RewritePlan& plan,
                           const std::function<void(std::vector<FileAppender>& newFiles)>& writeNewFiles,
                           const std::function<void()>& whenWritten) {
  rewriteThroughBackups(plan, FamilyRewriteWork{{}, writeNewFiles, whenWritten});
}

}  // namespace kt
