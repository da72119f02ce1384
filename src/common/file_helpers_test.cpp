/*
 * Checks the file helpers on real files in a temporary directory, and then under substituted
 * environments. FaultInjectingEnv makes the nth operation of one kind fail, which shows what a
 * broken copy leaves behind; DriveRecordingEnv answers space queries with fixed figures and notes
 * the paths it was asked about. ScopedEnv puts such an environment behind env() for the length of
 * a scope, so the environment has to be declared before it and outlive it.
 */
#include "common/file_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/day_number.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/host_files.h"

namespace kt {
namespace {

using fixture::hostFileExists;
using fixture::readHostFile;
using fixture::writeHostFile;

class FileHelpersTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each TEST_F, so a test starts with a directory of
  // its own and can reuse names such as DATA.TXT.
  void SetUp() override { dir_ = fixture::makeTempDir("ktool_file_helpers_"); }
  void TearDown() override { fixture::removeHostTree(dir_); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Bytes that differ from block to block, so a misplaced block shows.
  static std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    // The i / 32000 term is needed because 32000 * 7 is a multiple of 256: without it, blocks of
    // the copy's size would be identical. With it, bytes 0, 32000 and 64000 are 0, 1 and 2.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 32000) & 0xFF);
    return bytes;
  }

  std::string dir_;
};

TEST_F(FileHelpersTest, PathProbeSucceedsOnAnEmptyReadableDirectory) {
  EXPECT_TRUE(pathProbe(path("*.*")));
  // A search that matches nothing still counts as success; only a device or path error makes the
  // probe fail.
  EXPECT_TRUE(pathProbe(path("NOTHING.TXT")));
}

TEST_F(FileHelpersTest, PathProbeFailsForAMissingPathOrAnUnmappedDrive) {
  EXPECT_FALSE(pathProbe(path("MISSING/*.*")));
  // A drive letter outside the configured map behaves as a drive not ready.
  auto drives = env().environmentVariable("KBBS_DRIVES");
  // On a machine that maps Q the probe could rightly succeed, so the check would prove nothing.
  if (drives && drives->find("Q=") != std::string::npos) GTEST_SKIP() << "drive Q is mapped here";
  EXPECT_FALSE(pathProbe("Q:\\*.*"));
}

TEST_F(FileHelpersTest, FileInfoOfAFile) {
  writeHostFile(path("DATA.TXT"), std::string(1234, 'x'));
  ASSERT_EQ(setFileTimes(path("DATA.TXT"), "03-07-1994", "9:05:04"), 0);
  // The lower-case spelling has to find DATA.TXT, since names are matched as DOS does, without
  // regard to case.
  FileInfo info = fileInfo(path("data.txt"));
  EXPECT_EQ(info.size, 1234);
  EXPECT_EQ(info.shortDate, "07-Mar-94");
  EXPECT_EQ(info.dayNumber, dayNumber("03-07-1994"));
  EXPECT_EQ(info.timeText, "09:05:04");
  // 32400 + 300 + 4 = 32704 seconds; the even second passes through the two-second rounding
  // unchanged.
  EXPECT_EQ(info.secondsOfDay, 9 * 3600 + 5 * 60 + 4);
}

TEST_F(FileHelpersTest, FileInfoFindsDirectoriesAndReportsMissingFilesAsMinusOne) {
  fixture::makeHostDirs(path("SUB"));
  // Only being found matters here; the size reported for a directory is left open.
  EXPECT_NE(fileInfo(path("SUB")).size, -1);
  FileInfo missing = fileInfo(path("NONE.TXT"));
  EXPECT_EQ(missing.size, -1);
  EXPECT_EQ(missing.shortDate, "");
  // Here the directory is missing as well, and a search that fails has to look the same to the
  // caller as one that finds nothing.
  EXPECT_EQ(fileInfo(path("MISSING/NONE.TXT")).size, -1);
}

TEST_F(FileHelpersTest, FileTimesRoundTripWithTwoSecondResolution) {
  writeHostFile(path("STAMP.DAT"), "x");
  // Odd seconds round down, so 59 becomes 58 and 1 becomes 0. The hour comes back without a
  // leading zero, whichever way it was given.
  const struct {
    const char* date;
    const char* time;
    const char* expectedTime;
  } cases[] = {
      {"01-05-1993", "9:05:04", "9:05:04"},
      {"01-05-1993", "09:05:04", "9:05:04"},  // leading zero accepted
      {"12-31-1999", "0:00:00", "0:00:00"},
      {"02-29-2024", "23:59:59", "23:59:58"},
      {"07-09-2000", "13:00:01", "13:00:00"},
      {"10-10-2010", "10:10:10", "10:10:10"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(setFileTimes(path("STAMP.DAT"), c.date, c.time), 0) << c.date << ' ' << c.time;
    FileTimes times = getFileTimes(path("STAMP.DAT"));
    EXPECT_EQ(times.error, 0);
    EXPECT_EQ(times.dateText, c.date);
    EXPECT_EQ(times.timeText, c.expectedTime) << c.time;
  }
}

TEST_F(FileHelpersTest, FileTimesOfAMissingFileFail) {
  EXPECT_EQ(getFileTimes(path("NONE.DAT")).error, -1);
  EXPECT_EQ(setFileTimes(path("NONE.DAT"), "01-05-1993", "9:05:04"), -1);
  // Setting a stamp opens the file for reading first, so a missing file is reported and not
  // created.
  EXPECT_FALSE(hostFileExists(path("NONE.DAT")));
}

TEST_F(FileHelpersTest, SetFileTimesRefusesTextsThatNameNoStamp) {
  writeHostFile(path("STAMP.DAT"), "x");
  ASSERT_EQ(setFileTimes(path("STAMP.DAT"), "01-05-1993", "9:05:04"), 0);
  // The cases break one rule at a time: month, day, the first year DOS can store, hour, minute,
  // empty texts and wrong separators. "01/05/1993" contains no '-', so it splits into one part
  // where three are needed.
  const struct {
    const char* date;
    const char* time;
  } cases[] = {{"13-01-1993", "9:05:04"}, {"01-32-1993", "9:05:04"}, {"01-05-1979", "9:05:04"},
               {"01-05-1993", "24:00:00"}, {"01-05-1993", "9:60:00"}, {"", ""}, {"01/05/1993", "9:05:04"},
               {"01-05-1993", "9.05.04"}};
  for (const auto& c : cases) EXPECT_EQ(setFileTimes(path("STAMP.DAT"), c.date, c.time), -1) << c.date << ' ' << c.time;
  // The stamp set at the start must survive, because the texts are checked before the file is
  // touched.
  FileTimes times = getFileTimes(path("STAMP.DAT"));
  EXPECT_EQ(times.dateText, "01-05-1993");
  EXPECT_EQ(times.timeText, "9:05:04");
}

TEST_F(FileHelpersTest, CopyFileCopiesEveryByteAndTheStamp) {
  // The sizes lie around the copy's block of 32000 bytes: nothing to read, one byte either side of
  // a full block, exactly two blocks, and 70001 = 32000 + 32000 + 6001 for a short last block.
  for (std::size_t size : {0u, 1u, 31999u, 32000u, 32001u, 64000u, 70001u}) {
    std::string bytes = patterned(size);
    writeHostFile(path("SOURCE.DAT"), bytes);
    // Longer than the largest source, so old bytes left at the end would show up in the
    // comparison.
    writeHostFile(path("DEST.DAT"), std::string(100000, 'z'));  // longer, to be replaced
    ASSERT_EQ(setFileTimes(path("SOURCE.DAT"), "06-15-1995", "8:07:06"), 0);
    ASSERT_EQ(copyFile(path("SOURCE.DAT"), path("DEST.DAT")), 0) << size;
    EXPECT_EQ(readHostFile(path("DEST.DAT")), bytes) << size;
    FileTimes times = getFileTimes(path("DEST.DAT"));
    EXPECT_EQ(times.dateText, "06-15-1995");
    EXPECT_EQ(times.timeText, "8:07:06");
    // The texts above are rounded to two seconds; this compares the stamps as the platform returns
    // them.
    EXPECT_EQ(env().fileStamp(path("DEST.DAT")), env().fileStamp(path("SOURCE.DAT")));
  }
}

TEST_F(FileHelpersTest, CopyFileCreatesANewDestination) {
  writeHostFile(path("SOURCE.DAT"), "payload");
  ASSERT_EQ(copyFile(path("SOURCE.DAT"), path("NEW.DAT")), 0);
  EXPECT_EQ(readHostFile(path("NEW.DAT")), "payload");
}

TEST_F(FileHelpersTest, CopyFileOntoItselfIsRefusedAndKeepsTheFile) {
  writeHostFile(path("DATA.TXT"), "precious");
  fixture::makeHostDirs(path("SUB"));
  // The same file by its own name, in another case and by way of a subdirectory. SUB is created
  // beforehand so that "SUB/.." leads somewhere.
  for (const std::string& other : {path("DATA.TXT"), path("data.txt"), path("SUB/../DATA.TXT")}) {
    EXPECT_EQ(copyFile(path("DATA.TXT"), other), 1) << other;
    EXPECT_EQ(readHostFile(path("DATA.TXT")), "precious") << other;
  }
}

TEST_F(FileHelpersTest, CopyFileOntoItselfThroughADriveLetterIsRefused) {
  // Maps drive M to the temporary directory, so a DOS path and a host path can name the same file.
  testing_platform::ScopedVariable drives("KBBS_DRIVES", "M=" + dir_);
  writeHostFile(path("DATA.TXT"), "precious");
  EXPECT_EQ(copyFile("M:\\DATA.TXT", path("DATA.TXT")), 1);
  EXPECT_EQ(copyFile(path("DATA.TXT"), "m:\\data.txt"), 1);
  EXPECT_EQ(readHostFile(path("DATA.TXT")), "precious");
  // Two different names on the mapped drive copy normally, so the refusals above are not caused by
  // the drive letter.
  ASSERT_EQ(copyFile("M:\\DATA.TXT", "M:\\COPY.TXT"), 0);
  EXPECT_EQ(readHostFile(path("COPY.TXT")), "precious");
}

TEST_F(FileHelpersTest, CopyFileFromAMissingSourceLeavesTheDestinationAlone) {
  writeHostFile(path("DEST.DAT"), "keep");
  // The source is opened before anything is done to the destination.
  EXPECT_EQ(copyFile(path("NONE.DAT"), path("DEST.DAT")), 1);
  EXPECT_EQ(readHostFile(path("DEST.DAT")), "keep");
}

TEST_F(FileHelpersTest, CopyFileIntoAMissingDirectoryFails) {
  writeHostFile(path("SOURCE.DAT"), "payload");
  // The temporary file is made beside the destination, so a missing directory stops the copy
  // before a byte is written.
  EXPECT_EQ(copyFile(path("SOURCE.DAT"), path("MISSING/DEST.DAT")), 1);
  EXPECT_EQ(readHostFile(path("SOURCE.DAT")), "payload");
}

TEST_F(FileHelpersTest, AFailedCopyLeavesTheDestinationAsItWasAndNothingBesideIt) {
  writeHostFile(path("SOURCE.DAT"), patterned(70001));
  for (const bool destinationExisted : {false, true}) {
    // With 70001 bytes there are two writes: the third block would overfill the 65536-byte buffer,
    // so 64000 bytes go out first and the remaining 6001 when the copy is committed.
    for (unsigned kind : {fault_op::kCreate, fault_op::kWrite, fault_op::kSync, fault_op::kClose, fault_op::kSetStamp,
                          fault_op::kRename}) {
      for (int nth = 1; nth <= 2; ++nth) {
        // Starts each round from a known state, since a failed directory flush leaves a complete
        // new copy behind.
        std::remove(path("DEST.DAT").c_str());
        if (destinationExisted) writeHostFile(path("DEST.DAT"), "old bytes");
        FaultInjectingEnv faulty(realEnv());
        faulty.failAt(kind, nth);
        int result;
        {
          // Only the copy runs under the faults; the checks below use the usual environment again.
          ScopedEnv scoped(faulty);
          result = copyFile(path("SOURCE.DAT"), path("DEST.DAT"));
        }
        // The fault never came up, for instance because a copy renames only once, so there is no
        // failure to judge.
        if (!faulty.failed()) continue;
        EXPECT_EQ(result, 1) << kind << " " << nth;
        // The first flush is that of the temporary file, before the rename, and falls under the
        // cases below. The second comes after the rename: the result is still 1, although the
        // destination already has its new contents.
        if (kind == fault_op::kSync && nth == 2) {
          // The directory flush after the rename: the whole copy stands.
          EXPECT_EQ(readHostFile(path("DEST.DAT")), patterned(70001));
        } else if (destinationExisted) {
          EXPECT_EQ(readHostFile(path("DEST.DAT")), "old bytes") << kind << " " << nth;
        } else {
          EXPECT_FALSE(hostFileExists(path("DEST.DAT"))) << kind << " " << nth;
        }
        EXPECT_EQ(readHostFile(path("SOURCE.DAT")), patterned(70001));
        // The temporary file has to be gone after a failure, also when it was the close or the
        // rename that failed.
        EXPECT_FALSE(hostFileExists(path(".DEST.DAT.new"))) << kind << " " << nth;
      }
    }
  }
}

TEST_F(FileHelpersTest, ACopyWhoseWorkGoesOnReportsAFailedWriteOrCloseAndRefusesOnlyTheSameFile) {
  writeHostFile(path("SOURCE.DAT"), patterned(70001));
  writeHostFile(path("DEST.DAT"), "old bytes");
  // A write-back error reported at close is a failed write like any other.
  for (unsigned kind : {fault_op::kWrite, fault_op::kSync, fault_op::kClose, fault_op::kRename}) {
    FaultInjectingEnv faulty(realEnv());
    faulty.failAt(kind, 1);
    ScopedEnv scoped(faulty);
    try {
      copyFileOrThrow(path("SOURCE.DAT"), path("DEST.DAT"));
      // Reached only if the call returned, meaning that the injected failure was swallowed.
      ADD_FAILURE() << kind << ": no failure reported";
    } catch (const DosError& error) {
      // The injected error's own number must arrive, not that of a later failure during the
      // cleanup.
      EXPECT_EQ(error.code(), dos_error::kDiskFull) << kind;
    }
    EXPECT_EQ(readHostFile(path("DEST.DAT")), "old bytes") << kind;
    EXPECT_FALSE(hostFileExists(path(".DEST.DAT.new"))) << kind;
  }
  // The loop's environments are gone by now. A refusal is a false result and not an exception, so
  // a caller can tell it from a disk failure.
  EXPECT_FALSE(copyFileOrThrow(path("SOURCE.DAT"), path("source.dat")));
  EXPECT_TRUE(copyFileOrThrow(path("SOURCE.DAT"), path("DEST.DAT")));
  EXPECT_EQ(readHostFile(path("DEST.DAT")), patterned(70001));
}

// Records which drive the helpers ask the platform about.
class DriveRecordingEnv : public FaultInjectingEnv {
 public:
  // No fault is set; the base class serves only to pass the other calls on to the real
  // environment.
  DriveRecordingEnv() : FaultInjectingEnv(realEnv()) {}
  std::string current = "C:\\BBS";
  std::vector<std::string> asked;
  std::string currentDirectory() override { return current; }
  std::optional<DiskSpace> diskSpace(const std::string& path) override {
    asked.push_back(path);
    // Compares just the start, so that both "Q:" and a longer path on that drive count as not
    // ready.
    if (path.rfind("Q:", 0) == 0) return std::nullopt;
    return DiskSpace{1000, 5000};
  }
};

TEST(DiskSpace, DriveNumbers) {
  DriveRecordingEnv recording;
  ScopedEnv scoped(recording);
  // Numbers become letters counting from A = 1, so 3 asks for "C:" and 17 for "Q:".
  DriveSpaceInfo c = diskSpace(3);
  EXPECT_EQ(c.freeBytes, 1000);
  EXPECT_EQ(c.totalBytes, 5000);
  EXPECT_EQ(diskSpace(1).freeBytes, 1000);
  EXPECT_EQ(diskSpace(17).freeBytes, -1);  // Q: not ready
  EXPECT_EQ(recording.asked, (std::vector<std::string>{"C:", "A:", "Q:"}));
  // Numbers outside 0 to 26 are turned down without asking the platform, and freeBytes keeps its
  // default of -1.
  EXPECT_EQ(diskSpace(-1).freeBytes, -1);
  EXPECT_EQ(diskSpace(27).freeBytes, -1);
}

TEST(DiskSpace, CurrentDriveIsTheDriveOfTheCurrentDirectory) {
  DriveRecordingEnv recording;
  ScopedEnv scoped(recording);
  recording.current = "D:\\FILES\\UPLOADS";
  EXPECT_EQ(diskSpace(0).freeBytes, 1000);
  recording.current = "/srv/bbs";  // outside the mapped drives: the host root
  EXPECT_EQ(diskSpace(0).freeBytes, 1000);
  recording.current = "Q:\\";
  EXPECT_EQ(diskSpace(0).freeBytes, -1);
  // Just the drive part of the current directory is passed on, and "/" when it has no drive
  // letter.
  EXPECT_EQ(recording.asked, (std::vector<std::string>{"D:", "/", "Q:"}));
}

TEST(DiskSpace, OfPathAsksForThePathsDrive) {
  DriveRecordingEnv recording;
  ScopedEnv scoped(recording);
  EXPECT_EQ(diskSpaceOfPath("C:\\BBS\\USERS.BBS").freeBytes, 1000);
  EXPECT_EQ(diskSpaceOfPath("Q:\\FILES\\").freeBytes, -1);
  // Unlike the current directory, a given path is passed on whole; finding its drive is left to
  // the platform.
  EXPECT_EQ(recording.asked, (std::vector<std::string>{"C:\\BBS\\USERS.BBS", "Q:\\FILES\\"}));
}

TEST_F(FileHelpersTest, DiskSpaceOfARealDirectory) {
  // The file does not exist, as when a command checks the space before writing it.
  DriveSpaceInfo space = diskSpaceOfPath(path("NOT_YET_WRITTEN.TXT"));
  // Zero is allowed because a full disk is a valid answer; only -1 would mean that the query
  // failed.
  EXPECT_GE(space.freeBytes, 0);
  EXPECT_GT(space.totalBytes, 0);
  EXPECT_LE(space.freeBytes, space.totalBytes);
}

}  // namespace
}  // namespace kt
