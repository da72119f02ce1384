#pragma once
// A small sound BBS in a fresh temporary directory, for command tests:
//   ROOT/BBS/            bbsDir: CONFIG.BBS, KCONFIG.BBS, ENGLISH.LNG, LANGUAGE.CTL
//   ROOT/BBS/TEXT/       text path
//   ROOT/BBS/MSGBASE/    message base
//   ROOT/BBS/COMMON/     common directory
//   ROOT/TMP/            temporary directory
// All directories are host paths ending in "/". The tree is removed again on
// destruction. install() makes its SystemConfig the process-wide one, as
// start-up would have filled it.
#include <string>

#include "common/system_config.h"
#include "support/config_builders.h"

namespace kt::fixture {

class TempBbs {
 public:
  TempBbs();
  ~TempBbs();
  TempBbs(const TempBbs&) = delete;
  TempBbs& operator=(const TempBbs&) = delete;

  const std::string& root() const { return root_; }  // no trailing "/"
  std::string bbsDir() const { return root_ + "/BBS/"; }
  std::string textDir() const { return root_ + "/BBS/TEXT/"; }
  std::string msgBaseDir() const { return root_ + "/BBS/MSGBASE/"; }
  std::string commonDir() const { return root_ + "/BBS/COMMON/"; }
  std::string tempDir() const { return root_ + "/TMP/"; }
  // A file in bbsDir.
  std::string path(const std::string& name) const { return bbsDir() + name; }

  ConfigBbsBuilder configBbs;
  KConfigBuilder kconfig;
  LanguageFileBuilder language;
  // Writes the three configuration files again after the builders changed.
  void writeConfiguration() const;

  SystemConfig config() const;
  void install() const;

 private:
  std::string root_;
};

}  // namespace kt::fixture
