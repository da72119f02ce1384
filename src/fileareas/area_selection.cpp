/*
 * Tells an unsearchable location from a missing list, and locks a list through its directory.
 */
#include "fileareas/area_selection.h"

#include "common/file_helpers.h"
#include "common/path_text.h"
#include "common/text_file.h"

namespace kt {

ListReach reachList(const std::string& listPath) {
  if (!pathProbe(listPath)) return ListReach::kUnreachable;
  return fileExists(listPath) ? ListReach::kPresent : ListReach::kMissing;
}

FamilyLock lockList(const std::string& listPath) {
  std::string directory = directoryOf(listPath);
  // With no directory part in the list path, the current directory is locked.
  return FamilyLock(directory.empty() ? std::string(".") : directory, "the file list " + listPath);
}

}  // namespace kt
