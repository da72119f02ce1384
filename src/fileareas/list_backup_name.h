#pragma once
#include <string>
#include <string_view>

namespace kt {

// The backup name the BBS's tools give a file list: everything from the first
// "." of the whole path (directory part included) replaced by ".BAK", or
// ".bak" appended when the path has none. C:\FILES\UPLOADS\FILES.BBS gives
// C:\FILES\UPLOADS\FILES.BAK, but C:\BBS.DIR\FILES.BBS gives C:\BBS.BAK: this
// name is only ever shown, never used to delete or replace a file.
std::string listBackupName(std::string_view listPath);

}  // namespace kt
