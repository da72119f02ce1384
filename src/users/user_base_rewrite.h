#pragma once
// Rewriting files that belong together (the user base) so that a failure or a
// kill at any moment leaves either the old family or the new one, never a mix,
// and never needs a sysop to rename files by hand.
//
// 1. Stale backups the command names are deleted. A file that is missing
//    while its backup exists stops the rewrite first: the backup may hold the
//    only copy of its data.
// 2. The new files are written whole under hidden names beside the old ones
//    (newFilePath), each flushed to disk, while the old files still stand.
// 3. The decision is recorded: a small marker file in the same directory
//    (flushed) lists the renames.
// 4. The renames: an old file that is to be kept becomes its backup, then the
//    new file takes the family name. The directory is flushed.
// 5. The marker is removed.
//
// A DosError in steps 1 to 3 removes the new files and leaves the old family
// as it was. From step 4 on the decision stands: a failure leaves the marker,
// and the next run completes the renames (finishInterruptedRewrite). A run
// killed in steps 2 or 3 leaves hidden new files without a complete marker;
// the next run removes them.
#include <functional>
#include <string>
#include <vector>

#include "common/text_file.h"  // newFilePath
#include "users/user_base_appender.h"

namespace kt {

struct RewrittenFile {
  std::string path;        // the file, e.g. bbsDir + "users.bbs"
  std::string backupPath;  // its backup, e.g. bbsDir + "users.bak"; empty: none
};

// kRemove: stale backups are deleted and no backup is made (the new file
// replaces the old one in one rename). kKeep: the old files stay as backups.
enum class Backups { kRemove, kKeep };

struct RewritePlan {
  std::string markerPath;  // the decision file, in the directory of the family
  std::string command;     // the command's own name, for the refusal line ("PACK")
  std::vector<RewrittenFile> files;
  Backups backups = Backups::kRemove;
};

// `writeNewFiles` gets one appender per file of the plan, in plan order; the
// old files can still be read meanwhile. `whenWritten` runs once the new files
// stand under the family names.
void rewriteThroughBackups(const RewritePlan& plan,
                           const std::function<void(std::vector<FileAppender>& newFiles)>& writeNewFiles,
                           const std::function<void()>& whenWritten = {});

enum class InterruptedRewrite { kNone, kCompleted, kUndone };

// Brings the family back to one whole state after a run that was cut off: a
// complete marker has its renames finished, new files without one are
// removed. `members` are the paths of every file the family's rewrites write.
InterruptedRewrite finishInterruptedRewrite(const std::string& markerPath, const std::vector<std::string>& members);

}  // namespace kt
