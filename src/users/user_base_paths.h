#pragma once
// Where the user base lives: the four files and their backups in bbsDir.
#include <string>
#include <string_view>

#include "users/user_base_rewrite.h"

namespace kt {

// bbsDir + name, e.g. userBasePath(kUsersFile).
std::string userBasePath(std::string_view name);

// A file of the user base with its backup, for rewriteThroughBackups.
RewrittenFile userBaseMember(std::string_view name, std::string_view backupName);

}  // namespace kt
