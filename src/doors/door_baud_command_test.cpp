#include <gtest/gtest.h>

#include "doors/door_commands.h"
#include "doors/door_test_support.h"
#include "support/killed_run.h"

namespace kt {
namespace {

const std::string kDoorInfo = fixture::crlfLines({"KESTREL BBS", "JOHN", "SYSOP", "COM1", "2400 BAUD,N,8,1", "2", "ANN",
                                                  "LEE", "LONDON", "1", "20", "60"});

class DoorBaudTest : public DoorCommandTest {
 protected:
  std::string run(const std::string& arguments) {
    screen_.clear();
    doorBaudCommand(arguments);
    return screen_.text();
  }
  std::string doorFile() { return hostFile("DORINFO1.DEF"); }
};

TEST_F(DoorBaudTest, PutsTheBaudRateBeforeTheRestOfLineFive) {
  const struct {
    std::string file;
    std::string written;
  } cases[] = {
      {kDoorInfo, fixture::crlfLines({"KESTREL BBS", "JOHN", "SYSOP", "COM1", "19200 BAUD,N,8,1", "2", "ANN", "LEE",
                                      "LONDON", "1", "20", "60"})},
      // LF line ends, lines after the twelfth and a missing last line end.
      {"1\n2\n3\n4\n9600  BAUD\n6\n7\n8\n9\n10\n11\n12\n13\n14", "1\r\n2\r\n3\r\n4\r\n19200  BAUD\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n"},
  };
  for (const auto& c : cases) {
    putHostFile("DORINFO1.DEF", c.file);
    EXPECT_EQ(run("DORINFO1.DEF 19200"), heading("Change Door Baud") + "Converting DORINFO1.DEF -> 19200\r\n\r\n");
    EXPECT_EQ(doorFile(), c.written);
  }
}

TEST_F(DoorBaudTest, ShowsTheHelpAfterTheHeadingWithoutTwoWords) {
  putHostFile("DORINFO1.DEF", kDoorInfo);
  // A trailing blank does not make a second word, and a question mark in its place asks for the
  // help.
  for (const char* arguments : {"", "?", "DORINFO1.DEF", "DORINFO1.DEF ", "DORINFO1.DEF ?"})
    EXPECT_EQ(run(arguments), heading("Change Door Baud") + help("doorbaud")) << arguments;
  EXPECT_EQ(run("NOFILE.DEF 9600"), heading("Change Door Baud") + "NOFILE.DEF not found.\r\n\r\n");
  EXPECT_EQ(doorFile(), kDoorInfo);
}

TEST_F(DoorBaudTest, AFileThatIsNoDoorInformationFileStaysAsItWas) {
  const struct {
    std::string file;
    int error;
  } cases[] = {
      {fixture::crlfLines({"1", "2", "3", "4", "2400 BAUD", "6", "7", "8", "9", "10", "11"}), 62},
      {fixture::crlfLines({"1", "2", "3", "4", "2400", "6", "7", "8", "9", "10", "11", "12"}), 5},
      {"", 62},
  };
  for (const auto& c : cases) {
    putHostFile("DORINFO1.DEF", c.file);
    try {
      run("DORINFO1.DEF 9600");
      ADD_FAILURE() << "no error for " << c.file;
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), c.error);
    }
    // run() threw before it could return its text, so the screen is read directly. The converting
    // line is already there when the contents are refused.
    EXPECT_EQ(screen_.text(), heading("Change Door Baud") + "Converting DORINFO1.DEF -> 9600\r\n\r\n");
    EXPECT_EQ(doorFile(), c.file);
  }
}

TEST_F(DoorBaudTest, AFailedWriteLeavesTheOldFile) {
  putHostFile("DORINFO1.DEF", kDoorInfo);
  for (unsigned kind : {fault_op::kWrite, fault_op::kSync, fault_op::kRename}) {
    FaultInjectingEnv faults{realEnv()};
    ScopedEnv scoped(faults);
    faults.failAt(kind, 1);
    EXPECT_THROW(run("DORINFO1.DEF 9600"), DosError) << kind;
    EXPECT_EQ(doorFile(), kDoorInfo) << kind;
    EXPECT_FALSE(fixture::hostFileExists(bbs_.root() + "/.DORINFO1.DEF.new")) << kind;
  }
}

// Cut off at any step by a failed write, a kill or a power cut, then run
// again: the file is the old one or the new one, with the old one's stamp,
// and no temporary file is left.
TEST_F(DoorBaudTest, ARunCutOffAtAnyStepLeavesTheOldFileOrTheNewOneAndTheNextRunWritesIt) {
  constexpr unsigned kSteps = fault_op::kMutating | fault_op::kSync;
  const std::string changed = fixture::crlfLines({"KESTREL BBS", "JOHN", "SYSOP", "COM1", "9600 BAUD,N,8,1", "2", "ANN",
                                                   "LEE", "LONDON", "1", "20", "60"});
  const DateTime stamp{1992, 12, 21, 20, 58, 30};
  const std::string path = bbs_.root() + "/DORINFO1.DEF";
  FaultInjectingEnv faults{realEnv()};
  ScopedEnv scoped(faults);
  const auto setUp = [&] {
    putHostFile("DORINFO1.DEF", kDoorInfo);
    realEnv().setFileStamp(path, stamp);
    faults.reset();
  };
  setUp();
  run("DORINFO1.DEF 9600");
  const int steps = faults.count(kSteps);
  for (int cut = 0; cut <= 4; ++cut) {  // 0: a failed write, 1: a kill, else a power cut with seed cut - 2
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE("cut " + std::to_string(cut) + " at step " + std::to_string(step));
      setUp();
      if (cut == 0) {
        faults.failAt(kSteps, step);
        EXPECT_THROW(run("DORINFO1.DEF 9600"), DosError);
      } else {
        EXPECT_EQ(::fixture::runInChild([&] {
                    if (cut == 1)
                      faults.killAt(kSteps, step);
                    else
                      faults.powerCutAt(kSteps, step, static_cast<std::uint64_t>(cut - 2));
                    run("DORINFO1.DEF 9600");
                  }),
                  FaultInjectingEnv::kKilledStatus);
      }
      faults.reset();
      EXPECT_TRUE(doorFile() == kDoorInfo || doorFile() == changed);
      EXPECT_EQ(realEnv().fileStamp(path), stamp);
      run("DORINFO1.DEF 9600");
      EXPECT_EQ(doorFile(), changed);
      EXPECT_EQ(realEnv().fileStamp(path), stamp);
      EXPECT_FALSE(fixture::hostFileExists(bbs_.root() + "/.DORINFO1.DEF.new"));
    }
  }
}

// The BBS writes the file anew (a node starting the door) while it is changed.
class BbsWritesTheFileAgain : public FaultInjectingEnv {
 public:
  BbsWritesTheFileAgain(Env& base, std::string hostPath, std::string text)
      : FaultInjectingEnv(base), hostPath_(std::move(hostPath)), text_(std::move(text)) {}
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    if (mode == OpenMode::kCreateNew && !text_.empty()) {
      fixture::writeHostFile(hostPath_, text_);
      text_.clear();
    }
    return FaultInjectingEnv::open(path, mode);
  }

 private:
  std::string hostPath_, text_;
};

TEST_F(DoorBaudTest, AFileTheBbsWritesAgainMeanwhileIsChangedAsItNowIs) {
  putHostFile("DORINFO1.DEF", kDoorInfo);
  const std::string again = fixture::crlfLines({"KESTREL BBS", "JOHN", "SYSOP", "COM2", "14400 BAUD,N,8,1", "3", "BOB",
                                                 "GRAY", "PARIS", "1", "30", "90"});
  BbsWritesTheFileAgain bbs(realEnv(), bbs_.root() + "/DORINFO1.DEF", again);
  ScopedEnv scoped(bbs);
  run("DORINFO1.DEF 9600");
  EXPECT_EQ(doorFile(), fixture::crlfLines({"KESTREL BBS", "JOHN", "SYSOP", "COM2", "9600 BAUD,N,8,1", "3", "BOB",
                                             "GRAY", "PARIS", "1", "30", "90"}));
}

}  // namespace
}  // namespace kt
