#include "users/user_base_paths.h"

#include "common/system_config.h"

namespace kt {

std::string userBasePath(std::string_view name) { return systemConfig().bbsDir + std::string(name); }

RewrittenFile userBaseMember(std::string_view name, std::string_view backupName) {
  return {userBasePath(name), userBasePath(backupName)};
}

}  // namespace kt
