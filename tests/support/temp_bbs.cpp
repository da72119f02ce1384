/*
 * Keeps a small BBS tree on disk and a SystemConfig that describes it. The constructor makes the
 * directories first, then sets the builders and writes their files. A builder changed later
 * reaches the disk only through writeConfiguration, and the process-wide configuration only
 * through install.
 */
#include "support/temp_bbs.h"

#include "support/host_files.h"

namespace kt::fixture {

TempBbs::TempBbs() : root_(makeTempDir("ktool-bbs-")) {
  for (const std::string& dir : {bbsDir(), textDir(), msgBaseDir(), commonDir(), tempDir()}) makeHostDirs(dir);
  configBbs.textPath = root_ + "/BBS/TEXT";
  configBbs.sysopName = "Sysop";
  configBbs.systemName = "Test BBS";
  kconfig.msgBasePath = root_ + "/BBS/MSGBASE";
  kconfig.commonPath = root_ + "/BBS/COMMON";
  language.textPath = "";
  writeConfiguration();
  writeHostFile(bbsDir() + "LANGUAGE.CTL", "ENGLISH\r\n");
}

TempBbs::~TempBbs() { removeHostTree(root_); }

void TempBbs::writeConfiguration() const {
  writeHostFile(bbsDir() + "CONFIG.BBS", configBbs.bytes());
  writeHostFile(bbsDir() + "KCONFIG.BBS", kconfig.bytes());
  writeHostFile(bbsDir() + "ENGLISH.LNG", language.bytes());
}

SystemConfig TempBbs::config() const {
  SystemConfig c;
  c.bbsDir = bbsDir();
  // writeConfiguration puts KCONFIG.BBS in bbsDir, so the tool directory is the same place.
  c.toolDir = bbsDir();
  c.tempDir = tempDir();
  c.languageFile = bbsDir() + "ENGLISH.LNG";
  c.textPath = textDir();
  c.msgBasePath = msgBaseDir();
  c.commonPath = commonDir();
  c.sysopName = configBbs.sysopName;
  c.systemName = configBbs.systemName;
  c.dlCountOpen = kconfig.counterOpen;
  c.dlCountClose = kconfig.counterClose;
  c.dlCountWidth = kconfig.counterWidth;
  return c;
}

// Hands over values as they are now; a later builder change needs another call.
void TempBbs::install() const { setSystemConfig(config()); }

}  // namespace kt::fixture
