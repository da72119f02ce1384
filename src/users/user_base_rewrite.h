#pragma once
// Rewriting files that belong together (the user base) so that a failure, a
// kill or a power failure at any moment leaves either the old family or the
// new one, never a mix, never needs a sysop to rename files by hand, and never
// throws away what a node (which takes no lock) wrote meanwhile.
//
// 1. The old files are opened and noted (length, times, identity); then the
//    work reads them.
// 2. Stale backups the command names are deleted. A file that is missing
//    while its backup exists stops the rewrite first: the backup may hold the
//    only copy of its data.
// 3. The new files are written whole under hidden names beside the old ones
//    (newFilePath), each flushed to disk, while the old files still stand;
//    then the directory is flushed, so that their names are on the disk too.
// 4. Look again: an old file that a node changed meanwhile means the work is
//    done again on the files as they now are (a few attempts, then the
//    command stops with one line, nothing changed).
// 5. The decision is recorded: a small marker file in the same directory
//    (flushed, and the directory flushed) lists the renames and what each old
//    file was. A last look; a change takes the decision back and goes to 4.
// 6. The renames: an old file that is to be kept becomes its backup, then the
//    new file takes the family name. The directory is flushed.
// 7. Records a node appended to an old file in the moment between the last
//    look and its rename are carried into the new file (the plan's carryOver).
// 8. The marker is removed.
//
// A DosError in steps 1 to 5 removes the new files and leaves the old family
// as it was. From step 6 on the decision stands: a failure leaves the marker,
// and the next run completes the renames (finishInterruptedRewrite). A run
// cut off in steps 3 to 5 leaves hidden new files without a complete marker;
// the next run removes them.
#include <cstdint>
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

// What a node appended to one old file after the rewrite read it and before
// the file was renamed away.
struct AppendedMeanwhile {
  std::uint64_t oldLength = 0;  // the old file's length when it was read
  std::uint64_t newLength = 0;  // the new file's length as the rewrite wrote it
  std::string bytes;            // appended to the old file since; empty: none
};

// The bytes to append to each new file (plan order) for what nodes appended
// to the old ones.
using CarryOver = std::function<std::vector<std::string>(const std::vector<AppendedMeanwhile>&)>;

struct RewritePlan {
  std::string markerPath;  // the decision file, in the directory of the family
  std::string command;     // the command's own name, for the refusal line ("PACK")
  std::vector<RewrittenFile> files;
  Backups backups = Backups::kRemove;
  CarryOver carryOver;  // nothing: appended bytes go to the new file as they are
};

struct FamilyRewriteWork {
  // Reads the old files as they are now and checks them; false stops the
  // command with nothing changed. Called again for every attempt. Nothing:
  // the writer reads what it needs.
  std::function<bool()> read;
  // Gets one appender per file of the plan, in plan order; the old files can
  // still be read meanwhile.
  std::function<void(std::vector<FileAppender>& newFiles)> write;
  // Runs once the new files stand under the family names.
  std::function<void()> whenWritten;
};

// How many times the work is done before a rewrite gives up on nodes that keep
// changing the family.
inline constexpr int kRewriteAttempts = 5;

// What the work writes (writeLine) is held until its attempt stands or fails,
// and written once. False when the work's reading stopped the command.
bool rewriteThroughBackups(const RewritePlan& plan, const FamilyRewriteWork& work);
void rewriteThroughBackups(const RewritePlan& plan,
                           const std::function<void(std::vector<FileAppender>& newFiles)>& writeNewFiles,
                           const std::function<void()>& whenWritten = {});

enum class InterruptedRewrite { kNone, kCompleted, kUndone };

// Brings the family back to one whole state after a run that was cut off: a
// complete marker has its renames finished, unless none was done yet and a new
// file is missing or an old one changed since it was read: then, as for new
// files without a marker, the new files are removed and the old family stays.
// `members` are the paths of every file the family's rewrites write. A family
// that can be neither completed nor put back (a new file lost after others
// took their place) is refused with one line: DosError 53.
InterruptedRewrite finishInterruptedRewrite(const std::string& markerPath, const std::vector<std::string>& members);

}  // namespace kt
