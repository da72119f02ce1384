#pragma once
// For tests only (uses GoogleTest). A test BBS for the file-area commands: a
// TempBbs installed as the process-wide configuration with counters "[", "]"
// and two digits, drive C: mapped to ROOT/C, a fixed clock (21 Dec 1993
// 16:05:09), a small help file in the program directory (KTOOL_HOME), the
// screen captured. Areas are given in DOS form (C:\FILES\UPLOADS).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "common/output_channel.h"
#include "common/program_exit.h"
#include "common/text.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/file_area_builders.h"
#include "support/host_files.h"
#include "support/killed_run.h"
#include "support/temp_bbs.h"

namespace kt::fixture {

inline const char* const kFileAreaHelpFile =
    "*sort files*\r\nSORTFILES key\r\n*end*\r\n"
    "*pack files*\r\nPACKFILES key\r\n*end*\r\n"
    "*fdcount*\r\nFDCOUNT log\r\n*end*\r\n"
    "*bimcount*\r\nBIMCOUNT log\r\n*end*\r\n"
    "*popcount*\r\nPOPCOUNT log\r\n*end*\r\n"
    "*scount*\r\nSCOUNT log\r\n*end*\r\n"
    "*search files*\r\nSEARCHFILES text\r\n*end*\r\n"
    "*sort flsearch*\r\nSORTFLSEARCH letters\r\n*end*\r\n"
    "*frdirs*\r\nFRDIRS file level\r\n*end*\r\n"
    "*addfiles*\r\nADDFILES key\r\n*end*\r\n"
    "*announce*\r\nANNOUNCE board\r\n*end*\r\n"
    "*hurl*\r\nHURL source\\file destination\r\n*end*\r\n"
    "*attach*\r\nATTACH user file\r\n*end*\r\n";

// The stamp writeList gives a list.
inline const DateTime kListStamp{1993, 11, 30, 22, 10, 4};

// The heading a command writes.
inline std::string headingOf(const std::string& title) {
  return title + "\r\n" + std::string(title.size(), '\xC4') + "\r\n";
}

struct FileAreaTestBbs {
  FileAreaTestBbs() {
    bbs.kconfig.counterOpen = '[';
    bbs.kconfig.counterClose = ']';
    bbs.kconfig.counterWidth = 2;
    bbs.writeConfiguration();
    bbs.install();
    makeHostDirs(bbs.root() + "/C/");
    fake.fixedNow = DateTime{1993, 12, 21, 16, 5, 9};
    writeHostFile(bbs.root() + "/ktool.h01", kFileAreaHelpFile);
  }

  // The host file of a DOS path on drive C: (written as the test spells it).
  std::string host(const std::string& dosPath) const { return hostPathOnDrive(bbs.root() + "/C", dosPath); }
  void writeAreas(const std::vector<FileAreaBuilder>& areas) const {
    writeHostFile(bbs.bbsDir() + "FLSEARCH.BBS", flsearchBytes(areas));
  }
  // A download directory with its files (empty files of the names given).
  void makeDirectory(const std::string& dosPath, const std::vector<std::string>& files = {}) const {
    makeHostDirs(host(dosPath) + "/");
    for (const std::string& name : files) writeHostFile(host(dosPath) + "/" + name, "");
  }
  void write(const std::string& dosPath, std::string_view bytes) const { writeOnDrive(bbs.root() + "/C", dosPath, bytes); }
  // A list (or log) with the stamp kListStamp.
  void writeList(const std::string& dosPath, std::string_view bytes) {
    write(dosPath, bytes);
    setStamp(dosPath, kListStamp);
  }
  std::string read(const std::string& dosPath) const { return readHostFile(host(dosPath)); }
  bool exists(const std::string& dosPath) const { return hostFileExists(host(dosPath)); }
  // The names of a host directory, sorted, to prove that nothing was left beside a list.
  std::vector<std::string> namesIn(const std::string& dosPath) const;

  void setStamp(const std::string& dosPath, const DateTime& stamp) { realEnv().setFileStamp(host(dosPath), stamp); }
  DateTime stampOf(const std::string& dosPath) { return realEnv().fileStamp(host(dosPath)); }
  unsigned modeOf(const std::string& dosPath) const {
    struct stat info {};
    ::stat(host(dosPath).c_str(), &info);
    return info.st_mode & 07777;
  }

  // Runs `commandLine` once for each single operation of a rewrite failing in
  // turn (a create, write, close, change of stamp, rename or remove), with
  // `list` holding `bytes` before each run: every time the error trap must end
  // the program and the list keep its bytes and stamp, nothing left beside it.
  void expectEveryFailureLeavesTheListWhole(const std::string& commandLine, const std::string& list,
                                            const std::string& bytes);
  // Runs `commandLine` in a child process cut off at each step of its changes
  // in turn (killed, or the power cut with `powerCutSeed`), with `list`
  // holding `bytes` before each run: the list is then its old bytes or
  // `after`, whole, and a run again leaves `after`, with the list's stamp and
  // nothing beside it.
  void expectEveryCutThenARunAgainLeaves(const std::string& commandLine, const std::string& list,
                                         const std::string& bytes, const std::string& after,
                                         std::optional<std::uint64_t> powerCutSeed = {});

  TempBbs bbs;
  testing_platform::ScopedVariable drives{"KBBS_DRIVES", "C=" + bbs.root() + "/C"};
  testing_platform::ScopedVariable home{"KTOOL_HOME", bbs.root()};
  testing_platform::ScopedVariable noWait{"KTOOL_LOCK_WAIT", "0"};
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv useFake{fake};
  ScreenCapture screen;
};

inline std::vector<std::string> FileAreaTestBbs::namesIn(const std::string& dosPath) const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(host(dosPath))) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline void FileAreaTestBbs::expectEveryFailureLeavesTheListWhole(const std::string& commandLine,
                                                                  const std::string& list, const std::string& bytes) {
  const unsigned kinds = fault_op::kWrite | fault_op::kRename | fault_op::kRemove | fault_op::kClose |
                         fault_op::kCreate | fault_op::kSetStamp;
  const std::string directory = list.substr(0, list.rfind('\\'));
  writeList(list, bytes);
  const std::vector<std::string> names = namesIn(directory);
  for (int nth = 1;; ++nth) {
    writeList(list, bytes);
    screen.clear();
    fake.reset();
    fake.failAt(kinds, nth);
    int status = 0;
    try {
      dispatchCommand(commandLine);
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
    if (!fake.failed()) break;
    EXPECT_EQ(status, 1) << nth;
    EXPECT_EQ(read(list), bytes) << nth;
    EXPECT_EQ(stampOf(list), kListStamp) << nth;
    EXPECT_EQ(namesIn(directory), names) << nth;
    EXPECT_TRUE(endsWith(screen.text(), "Error 61 occurred in module FILES.  See manual for details.\r\n"))
        << nth << screen.text();
  }
  fake.reset();
}

inline void FileAreaTestBbs::expectEveryCutThenARunAgainLeaves(const std::string& commandLine, const std::string& list,
                                                               const std::string& bytes, const std::string& after,
                                                               std::optional<std::uint64_t> powerCutSeed) {
  const unsigned kinds = fault_op::kMutating | fault_op::kSync;
  const std::string directory = list.substr(0, list.rfind('\\'));
  writeList(list, bytes);
  const std::vector<std::string> names = namesIn(directory);
  for (int nth = 1;; ++nth) {
    const std::string what = commandLine + " cut at " + std::to_string(nth);
    writeList(list, bytes);
    fake.reset();
    const int status = ::fixture::runInChild([&] {
      if (powerCutSeed)
        fake.powerCutAt(kinds, nth, *powerCutSeed);
      else
        fake.killAt(kinds, nth);
      dispatchCommand(commandLine);
    });
    fake.reset();
    const std::string cut = read(list);
    EXPECT_TRUE(cut == bytes || cut == after) << what << "\n" << cut;
    screen.clear();
    dispatchCommand(commandLine);
    EXPECT_EQ(read(list), after) << what;
    EXPECT_EQ(stampOf(list), kListStamp) << what;
    EXPECT_EQ(namesIn(directory), names) << what;
    if (status == 0) break;
    EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus) << what;
  }
  fake.reset();
}

}  // namespace kt::fixture
