/*
 * Keeps the configuration in one function-local static, which the setter overwrites as a whole.
 */
#include "common/system_config.h"

namespace kt {

static SystemConfig& configStorage() {
  static SystemConfig config;
  return config;
}

const SystemConfig& systemConfig() { return configStorage(); }
void setSystemConfig(const SystemConfig& config) { configStorage() = config; }

}  // namespace kt
