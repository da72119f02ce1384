#pragma once
// Where the user base lives: the four files and their backups in bbsDir.
#include <string>
#include <string_view>
#include <vector>

#include "users/user_base_rewrite.h"

namespace kt {

// bbsDir + name, e.g. userBasePath(kUsersFile).
std::string userBasePath(std::string_view name);

// A file of the user base with its backup, for rewriteThroughBackups; an
// empty backup name: none.
RewrittenFile userBaseMember(std::string_view name, std::string_view backupName = {});

// The file that records a rewrite's decision while its renames are under way.
// Its name starts with "." so that a DOS directory search does not show it,
// and it is no valid DOS name, so no node or BBS program opens or meets it.
std::string userBaseMarkerPath();

// A rewrite of the user base by `command` ("PACK"). `files` begin with
// USERS.BBS, KUSERS.BBS and LASTREAD.BBS, then NAMEIDX.BBS when it is written.
RewritePlan userBaseRewrite(std::string command, std::vector<RewrittenFile> files, Backups backups);

}  // namespace kt
