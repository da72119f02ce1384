#include "users/user_base_rewrite.h"

#include "common/path_text.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

// What has happened to one file so far, for putting it back.
struct Progress {
  bool renamed = false;  // the old file has its backup name
  bool placed = false;   // the new file has the family name
};

// Traces of a rewrite that failed and could not put the old files back: the
// data may then lie in the backups only, or the family may be half old, half
// new. Nothing is touched until the sysop has looked.
void refuseAfterAnUnmendedFailure(const std::vector<RewrittenFile>& family) {
  bool anyBackup = false, anyNewFile = false;
  for (const RewrittenFile& file : family) {
    const bool backup = fileExists(file.backupPath);
    if (!fileExists(file.path) && backup)
      throw DosError(dos_error::kFileNotFound, file.path + " is missing while " + file.backupPath + " exists");
    anyBackup = anyBackup || backup;
    anyNewFile = anyNewFile || fileExists(newFilePath(file.path));
  }
  // New files are only ever written while no backup exists (old ones are
  // deleted first), so both at once mean the renaming was cut off.
  if (anyBackup && anyNewFile)
    throw DosError(dos_error::kFileAlreadyExists, "new files and backups of an unfinished rewrite");
}

// Best effort, as a failure has already happened: each step that fails is
// left, the others are still tried.
void bestEffort(auto&& step) {
  try {
    step();
  } catch (const DosError&) {
  }
}

void removeNewFiles(const std::vector<RewrittenFile>& family) {
  for (const RewrittenFile& file : family)
    bestEffort([&] {
      if (fileExists(newFilePath(file.path))) env().remove(newFilePath(file.path));
    });
}

void putBack(const std::vector<RewrittenFile>& family, const std::vector<Progress>& progress) {
  for (std::size_t i = family.size(); i-- > 0;)
    bestEffort([&] {
      if (progress[i].placed) env().remove(family[i].path);
      if (progress[i].renamed) env().rename(family[i].backupPath, family[i].path);
    });
  removeNewFiles(family);
}

void writeNewFilesWhole(const std::vector<RewrittenFile>& family,
                        const std::function<void(std::vector<FileAppender>& newFiles)>& writeNewFiles) {
  try {
    std::vector<FileAppender> newFiles;
    newFiles.reserve(family.size());
    for (const RewrittenFile& file : family) newFiles.emplace_back(env().open(newFilePath(file.path), OpenMode::kCreate));
    writeNewFiles(newFiles);
    for (FileAppender& file : newFiles) file.finish();
  } catch (const DosError&) {
    removeNewFiles(family);  // the appenders are gone: their files are closed
    throw;
  }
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

// The family as the directory spells it: an existing file keeps its name, and
// its backup follows its letter case.
std::vector<RewrittenFile> inTheDirectorysSpelling(const std::vector<RewrittenFile>& requested) {
  std::vector<RewrittenFile> family;
  for (const RewrittenFile& file : requested) {
    if (!fileExists(file.path)) {
      family.push_back(file);
      continue;
    }
    std::string existing = directoryOf(file.path) + fileNameOf(env().hostPath(file.path));
    family.push_back({existing, inCaseOf(existing, file.backupPath)});
  }
  return family;
}

}  // namespace

std::string newFilePath(const std::string& path) {
  const std::string name = fileNameOf(path);
  const std::size_t dot = name.rfind('.');
  return path.substr(0, path.size() - name.size()) + (dot == std::string::npos ? name : name.substr(0, dot)) +
         (isUpperCaseName(path) ? ".NEW" : ".new");
}

void rewriteThroughBackups(const std::vector<RewrittenFile>& requested, Backups backups,
                           const std::function<void(std::vector<FileAppender>& newFiles)>& writeNewFiles,
                           const std::function<void()>& whenWritten) {
  const std::vector<RewrittenFile> family = inTheDirectorysSpelling(requested);
  refuseAfterAnUnmendedFailure(family);
  for (const RewrittenFile& file : family)
    if (fileExists(file.backupPath)) env().remove(file.backupPath);

  writeNewFilesWhole(family, writeNewFiles);

  std::vector<Progress> progress(family.size());
  try {
    for (std::size_t i = 0; i < family.size(); ++i) {
      if (fileExists(family[i].path)) {
        env().rename(family[i].path, family[i].backupPath);
        progress[i].renamed = true;
      }
      env().rename(newFilePath(family[i].path), family[i].path);
      progress[i].placed = true;
    }
  } catch (const DosError&) {
    putBack(family, progress);
    throw;
  }

  if (whenWritten) whenWritten();
  if (backups == Backups::kRemove)
    for (std::size_t i = 0; i < family.size(); ++i)
      if (progress[i].renamed) env().remove(family[i].backupPath);
}

}  // namespace kt
