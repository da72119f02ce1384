#pragma once
// Rewriting a family of files through ".bak" copies, so that a failure part of
// the way never leaves a half-written family behind.
//
// 1. Old backups of the family are deleted.
// 2. The new files are written whole, each under a temporary name beside it
//    (".new"), while the old files still stand.
// 3. Each existing file is renamed to its backup and its new file takes its
//    name.
// 4. The backups are deleted or kept, as the command wants.
//
// A DosError in steps 2 or 3 puts the family back as it was (new files
// removed, backups renamed to their old names) before it propagates, so a
// file that is not complete never stands under a family name. Once step 3 is
// complete the new family stands; a failure after that (deleting a backup)
// leaves it whole and propagates as well. If putting the old files back fails
// in turn, the backups stay complete and untouched, and the next rewrite
// refuses to begin: when a file is missing while its backup exists, the backup
// may hold the only copy of its data (DosError 53); when new files and backups
// exist at once, the renaming was cut off and the family may be half old, half
// new (DosError 58).
#include <functional>
#include <string>
#include <vector>

#include "users/user_base_appender.h"

namespace kt {

struct RewrittenFile {
  std::string path;        // the file, e.g. bbsDir + "users.bbs"
  std::string backupPath;  // its backup, e.g. bbsDir + "users.bak"
};

enum class Backups { kRemove, kKeep };

// `writeNewFiles` gets one appender per file of the family, in family order;
// the old files can still be read meanwhile. `whenWritten` runs after step 3,
// before the backups are removed.
void rewriteThroughBackups(const std::vector<RewrittenFile>& family, Backups backups,
                           const std::function<void(std::vector<FileAppender>& newFiles)>& writeNewFiles,
                           const std::function<void()>& whenWritten = {});

// The temporary name a new file is written under: the path with its extension
// replaced by "new" ("users.bbs" -> "users.new").
std::string newFilePath(const std::string& path);

}  // namespace kt
