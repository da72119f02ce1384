#pragma once
// The process-wide configuration, filled once at start-up and read by every
// command. Directory fields end in a separator.
#include <string>

namespace kt {

struct SystemConfig {
  std::string bbsDir;
  std::string toolDir;
  std::string tempDir;
  std::string languageFile;
  std::string textPath;
  std::string msgBasePath;
  std::string commonPath;
  std::string sysopName;
  std::string systemName;
  char dlCountOpen = ' ';
  char dlCountClose = ' ';
  int dlCountWidth = 0;
};

const SystemConfig& systemConfig();
void setSystemConfig(const SystemConfig& config);

}  // namespace kt
