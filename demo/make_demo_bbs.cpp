// Creates the demo BBS: a small Kestrel BBS in DIRECTORY, which becomes drive
// C through KBBS_DRIVES (its CDROM directory drive D). Prints the environment
// to run ktool on it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "demo_bbs.h"
#include "support/host_files.h"

namespace fs = std::filesystem;
using namespace kt::demo;
using namespace kt::fixture;

namespace {

constexpr const char* kMarkerFile = ".ktool-demo";

bool prepareDirectory(const fs::path& root) {
  if (fs::exists(root) && !fs::is_empty(root)) {
    if (!fs::exists(root / kMarkerFile)) {
      std::fprintf(stderr, "%s exists and is not a demo BBS; not touching it.\n", root.c_str());
      return false;
    }
    // The directory itself stays (it may lie in a directory the user cannot
    // change), and so does the marker, so that a run that fails half way can
    // be repeated.
    for (const auto& entry : fs::directory_iterator(root))
      if (entry.path().filename() != kMarkerFile) fs::remove_all(entry.path());
  }
  fs::create_directories(root);
  writeHostFile((root / kMarkerFile).string(), "ktool demo BBS\n");
  return true;
}

// A text in single quotes for the shell, quotes inside it kept.
std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string scriptText(const DemoBbs& bbs) {
  std::string text;
  for (const std::string& line : bbs.nightlyScript) text += line + "\r\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_bbs DIRECTORY\n");
    return 2;
  }
  fs::path root = fs::absolute(argv[1]).lexically_normal();
  if (root.filename().empty()) root = root.parent_path();
  if (!prepareDirectory(root)) return 1;

  DemoBbs bbs;
  bbs.hostRoot = root.string();
  bbs.hostBbsDir = bbs.hostRoot + "/BBS/";
  bbs.hostMsgBaseDir = bbs.hostBbsDir + "MSGBASE/";
  bbs.hostTextDir = bbs.hostBbsDir + "TEXT/";
  bbs.hostCommonDir = bbs.hostBbsDir + "COMMON/";
  bbs.hostTempDir = bbs.hostBbsDir + "TEMP/";
  bbs.hostProgramDir = bbs.hostRoot + "/KTOOL/";
  bbs.hostDriveD = bbs.hostRoot + "/CDROM";
  makeHostDirs(bbs.hostProgramDir);
  makeHostDirs(bbs.hostDriveD);

  addDemoConfiguration(bbs);
  addDemoUsers(bbs);
  addDemoUserExtras(bbs);
  addDemoMessages(bbs);
  addDemoFileAreas(bbs);
  addDemoDoors(bbs);
  addDemoNodelist(bbs);
  addDemoSystemFiles(bbs);
  addDemoReports(bbs);
  addDemoYell(bbs);
  addDemoFrontEnd(bbs);
  bbs.nightlyScript.push_back("; End of the nightly maintenance.");
  writeHostFile(bbs.hostBbsDir + "NIGHTLY.KTS", scriptText(bbs));

  // Lines for the shell's "." command: the drive map in host terms, every
  // other directory a DOS path on drive C, as on the BBS machine.
  std::string environment = "export KBBS_DRIVES=" + shellQuoted("C=" + bbs.hostRoot + ";D=" + bbs.hostDriveD) +
                            "\nexport KBBS='C:\\BBS'\nexport TMP='C:\\BBS\\TEMP'\nexport KTOOL_HOME='C:\\KTOOL\\'\nexport FD='C:\\FD'\n";
  writeHostFile(bbs.hostRoot + "/ktool.env", environment);
  std::printf("Demo BBS created in %s (drive C).\nEnvironment (also in %s/ktool.env, for \". %s/ktool.env\"):\n%s",
              bbs.hostRoot.c_str(), bbs.hostRoot.c_str(), bbs.hostRoot.c_str(), environment.c_str());
  return 0;
} catch (const std::exception& error) {
  // A directory left by another user (a run as root) ends here: one line, no core dump.
  std::fprintf(stderr, "make_demo_bbs: %s\n", error.what());
  return 1;
}
