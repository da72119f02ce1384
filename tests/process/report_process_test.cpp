// The system reports as a process: a BBS that lacks the files a report reads
// is left as it was; a report redirected into a file keeps the BBS's bytes
// there, while the screen gets safe stand-ins.
#include <gtest/gtest.h>

#include <filesystem>

#include "process/ktool_process.h"
#include "support/host_files.h"
#include "support/system_table_builders.h"

namespace kt::fixture {
namespace {

class ReportProcess : public KtoolProcessTest {
 protected:
  // Every file and directory of the BBS with its bytes.
  std::map<std::string, std::string> bbsFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bbs_.bbsDir()))
      files[entry.path().string()] = entry.is_regular_file() ? readHostFile(entry.path().string()) : "<dir>";
    return files;
  }
};

TEST_F(ReportProcess, ABbsWithoutTheReportsFilesIsLeftAsItWas) {
  const auto before = bbsFiles();
  for (const char* report : {"INFO", "BOARDS", "LIMITS", "BBSLIST", "FILES"}) {
    ProcessResult result = run({report});
    // A report whose file is missing refuses (status 2); INFO shows what it has.
    EXPECT_EQ(result.exitStatus, std::string(report) == "INFO" ? 0 : 2) << report;
    EXPECT_EQ(bbsFiles(), before) << report;
  }
  ProcessResult info = run({"INFO"});
  EXPECT_EQ(afterDateLine(info.output),
            "System Information\n------------------\n" + bbs_.bbsDir() + "SYSINFO.BBS not found.\nActive: 00:00:00\n");
}

TEST_F(ReportProcess, ARedirectFileGetsTheBytesTheScreenSafeCharacters) {
  writeHostFile(bbs_.bbsDir() + "BOARDS.BBS", BoardsBuilder{.names = {{1, "Caf\x82 \x1b[2J"}}, .recordCount = 1}.bytes());
  ProcessResult result = run({"BOARDS", ">", "OUT.TXT"}, bbs_.root());
  EXPECT_EQ(result.exitStatus, 0);
  const std::string row = "  1 Caf\x82 \x1b[2J" + std::string(13, ' ') +
                          "      0      0      0      0          0          0\r\n";
  const std::string file = afterRedirectHeader(readHostFile(bbs_.root() + "/OUT.TXT"));
  EXPECT_TRUE(file.ends_with(row + "\r\n")) << file;
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << result.output;
}

}  // namespace
}  // namespace kt::fixture
