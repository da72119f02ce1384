#include "users/user_base_rewrite.h"

#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr std::string_view kMarkerHeading = "ktool rewrite\n";
constexpr std::string_view kMarkerEnd = "end\n";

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

void removeNewFiles(const std::vector<RewrittenFile>& files) {
  for (const RewrittenFile& file : files) bestEffort([&] { removeIfThere(newFilePath(file.path)); });
}

void writeNewFilesWhole(const std::vector<RewrittenFile>& files,
                        const std::function<void(std::vector<FileAppender>& newFiles)>& writeNewFiles) {
  std::vector<FileAppender> newFiles;
  newFiles.reserve(files.size());
  for (const RewrittenFile& file : files) newFiles.emplace_back(env().open(newFilePath(file.path), OpenMode::kCreate));
  writeNewFiles(newFiles);
  for (FileAppender& file : newFiles) file.finishDurably();
}

// One rename of the plan: the new file, the family name, the backup name
// (empty when no backup is kept). Names only: all lie in the marker's directory.
struct Rename {
  std::string newName, liveName, backupName;
};

std::string markerText(const std::vector<RewrittenFile>& files, Backups backups) {
  std::string text(kMarkerHeading);
  for (const RewrittenFile& file : files) {
    const std::string backup = backups == Backups::kKeep ? fileNameOf(file.backupPath) : std::string();
    text += fileNameOf(newFilePath(file.path)) + "\t" + fileNameOf(file.path) + "\t" + backup + "\n";
  }
  return text += kMarkerEnd;
}

// The renames of a complete marker; nothing for one that was cut off while it
// was written (no decision was taken).
std::optional<std::vector<Rename>> parseMarker(const std::string& text) {
  if (!startsWith(text, kMarkerHeading) || !text.ends_with(kMarkerEnd)) return std::nullopt;
  std::vector<Rename> renames;
  std::size_t at = kMarkerHeading.size();
  const std::size_t end = text.size() - kMarkerEnd.size();
  while (at < end) {
    const std::size_t lineEnd = text.find('\n', at);
    const std::string line = text.substr(at, lineEnd - at);
    at = lineEnd + 1;
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) return std::nullopt;
    renames.push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
  }
  return renames;
}

void writeMarker(const std::string& path, const std::string& text) {
  auto file = env().open(path, OpenMode::kCreate);
  file->append(text);
  file->sync();
  file->close();
}

// Idempotent: a rename already done is not done again, so a run cut off here
// is completed by the next one.
void doRenames(const std::string& directory, const std::vector<Rename>& renames) {
  for (const Rename& rename : renames) {
    const std::string newPath = directory + rename.newName;
    if (!fileExists(newPath)) continue;
    const std::string livePath = directory + rename.liveName;
    if (!rename.backupName.empty() && fileExists(livePath)) env().rename(livePath, directory + rename.backupName);
    env().replaceFile(newPath, livePath);
  }
  env().syncDirectory(directory);
}

}  // namespace

void rewriteThroughBackups(const RewritePlan& plan,
                           const std::function<void(std::vector<FileAppender>& newFiles)>& writeNewFiles,
                           const std::function<void()>& whenWritten) {
  const std::vector<RewrittenFile> files = inTheDirectorysSpelling(plan.files);
  refuseToDeleteTheOnlyCopy(plan, files);
  for (const RewrittenFile& file : files)
    if (!file.backupPath.empty()) removeIfThere(file.backupPath);

  const std::string marker = markerText(files, plan.backups);
  try {
    writeNewFilesWhole(files, writeNewFiles);
    writeMarker(plan.markerPath, marker);
  } catch (const DosError&) {
    bestEffort([&] { removeIfThere(plan.markerPath); });
    removeNewFiles(files);  // the appenders are gone: their files are closed
    throw;
  }

  doRenames(directoryOf(plan.markerPath), *parseMarker(marker));
  env().remove(plan.markerPath);
  if (whenWritten) whenWritten();
}

InterruptedRewrite finishInterruptedRewrite(const std::string& markerPath, const std::vector<std::string>& members) {
  const bool markerThere = fileExists(markerPath);
  if (markerThere) {
    if (std::optional<std::vector<Rename>> renames = parseMarker(readWholeFile(markerPath))) {
      doRenames(directoryOf(markerPath), *renames);
      env().remove(markerPath);
      return InterruptedRewrite::kCompleted;
    }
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
