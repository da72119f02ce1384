/*
 * Cuts a path at its first dot to form a backup name, as text only.
 */
#include "fileareas/list_backup_name.h"

namespace kt {

std::string listBackupName(std::string_view listPath) {
  std::size_t dot = listPath.find('.');
  if (dot == std::string_view::npos) return std::string(listPath) + ".bak";
  return std::string(listPath.substr(0, dot)) + ".BAK";
}

}  // namespace kt
