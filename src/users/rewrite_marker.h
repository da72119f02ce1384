#pragma once
// The marker of a family rewrite: the small file that records the decision to
// put the new files in the old ones' place. Each line names one rename and
// what the old file was when it was read (its identity, length and time of
// last change), so that a later run can tell a rename that was done from a new
// file that went missing, and an old file a node changed since.
//
//   ktool rewrite
//   NEW<TAB>LIVE<TAB>BACKUP<TAB>SOURCE      (SOURCE: "-" for no old file, or
//   ...                                      "size mtime device inode")
//   end
//
// A marker cut off while it was written has no "end" line and decides
// nothing. Lines of three fields (no SOURCE) are read as an older build wrote
// them: nothing is known of the old file.
#include <optional>
#include <string>
#include <vector>

#include "platform/env.h"

namespace kt {

// What the old file of a rename was when the rewrite read it.
struct NotedSource {
  bool known = false;                // false: a marker of an older build
  std::optional<FileStatus> status;  // nothing: there was no old file
};

// One rename: the new file, the family name, the backup name (empty when no
// backup is kept). Names only: all lie in the marker's directory.
struct Rename {
  std::string newName, liveName, backupName;
  NotedSource source;
};

std::string markerText(const std::vector<Rename>& renames);

// The renames of a complete marker; nothing for one that was cut off.
std::optional<std::vector<Rename>> parseMarker(const std::string& text);

// Carries out the renames and flushes the directory. Idempotent: a rename
// already done is not done again, so a run cut off here is completed by the
// next one.
void doRenames(const std::string& directory, const std::vector<Rename>& renames);

// True when `now` is still the file that was noted, unchanged in length and
// content as far as its times tell (a rename changes neither).
bool isNotedFile(const FileStatus& noted, const FileStatus& now);

}  // namespace kt
