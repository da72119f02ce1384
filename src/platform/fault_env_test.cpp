/*
 * Runs FaultInjectingEnv over the real POSIX Env in a scratch directory. The tests plan a fault or
 * set fixed values, work through the wrapper, then compare error codes, counts and file contents
 * with what should have happened. The plan and the counts live in the fixture's one wrapper
 * object, so a plan must be made before the operation it is to hit. Contents are checked through
 * the scratch directory, not the wrapper, so looking at them adds nothing to the counts, and
 * written files are closed first.
 */
#include "platform/fault_env.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/posix_env.h"
#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

using testing_platform::ScratchDir;

class FaultInjectingEnvTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Env> real = makePosixEnv();
  // Keeps a reference to *real, so it must be declared after `real`: members are built in this
  // order and destroyed in reverse.
  FaultInjectingEnv faults{*real};
  std::string at(const std::string& relative) { return dir / relative; }

  // Appends `writes` chunks of `size` bytes ("1111", "2222", ...) and stops at
  // the first failure: the number of the failed call (0: none) and its error.
  std::pair<int, int> writeChunks(File& file, int writes, std::size_t size) {
    // The numbering starts at 1 on each call, so the returned number is relative to this call and
    // not to the wrapper's count. The digit names the chunk in the file, which holds for up to 9
    // writes.
    for (int i = 1; i <= writes; ++i) {
      try {
        file.append(std::string(size, static_cast<char>('0' + i)));
      } catch (const DosError& error) {
        return {i, error.code()};
      }
    }
    return {0, 0};
  }
};

TEST_F(FaultInjectingEnvTest, TheNthWriteFailsAndTheOthersPass) {
  auto file = faults.open(at("OUT.DAT"), OpenMode::kCreate);
  faults.failAt(fault_op::kWrite, 3);
  EXPECT_EQ(writeChunks(*file, 5, 1), std::make_pair(3, 61));
  EXPECT_TRUE(faults.failed());
  EXPECT_EQ(writeChunks(*file, 2, 1), std::make_pair(0, 0));  // only the nth fails
  file->close();
  // The first call leaves "12" and loses its third chunk whole; the second call starts at '1'
  // again and adds another "12".
  EXPECT_EQ(dir.read("OUT.DAT"), "1212");
  EXPECT_EQ(faults.count(fault_op::kWrite), 5);  // the failed one counted too
  EXPECT_EQ(faults.count(fault_op::kCreate), 1);
  EXPECT_EQ(faults.count(fault_op::kClose), 1);
}

TEST_F(FaultInjectingEnvTest, EachKindOfOperationCanBeMadeToFail) {
  struct Case {
    const char* what;
    unsigned kind;
    std::function<void()> action;
  };
  dir.write("SRC.TXT", "data");
  dir.write("KEEP.TXT", "keep");
  // The cases share KEEP.TXT and run in order: the later ones can open it only because the planned
  // failure kept the remove from reaching the file.
  const Case cases[] = {
      {"rename", fault_op::kRename, [&] { faults.rename(at("SRC.TXT"), at("DST.TXT")); }},
      {"remove", fault_op::kRemove, [&] { faults.remove(at("KEEP.TXT")); }},
      {"create", fault_op::kCreate, [&] { faults.open(at("NEW.TXT"), OpenMode::kCreate); }},
      {"open for reading", fault_op::kOpenRead, [&] { faults.open(at("KEEP.TXT"), OpenMode::kRead); }},
      {"map for reading", fault_op::kOpenRead, [&] { faults.mapForReading(at("KEEP.TXT")); }},
      {"set stamp", fault_op::kSetStamp, [&] { faults.setFileStamp(at("KEEP.TXT"), DateTime{}); }},
      {"make directory", fault_op::kMakeDir, [&] { faults.makeDirectory(at("NEWDIR")); }},
      {"lock bytes", fault_op::kLock, [&] { faults.lockBytes(at("KEEP.TXT"), 0, 4); }},
      {"read", fault_op::kRead,
       [&] {
         // The open is a kOpenRead and passes, since only kRead is planned to fail; the throw
         // comes from readAt.
         char bytes[4];
         faults.open(at("KEEP.TXT"), OpenMode::kRead)->readAt(0, bytes, sizeof bytes);
       }},
  };
  for (const Case& c : cases) {
    // Restarts the counts, so that the checks below see this case alone.
    faults.reset();
    faults.failAt(c.kind, 1, dos_error::kPathFileAccessError);
    try {
      c.action();
      ADD_FAILURE() << c.what << " passed";
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), 75) << c.what;
    }
    EXPECT_EQ(faults.count(c.kind), 1) << c.what;
    // No operation is counted under a second kind. For "read" the 1 is the open that came before
    // it, as kRead is not in this mask.
    EXPECT_EQ(faults.count(fault_op::kMutating | fault_op::kOpenRead | fault_op::kLock), 1) << c.what;
  }
  // Nothing reached the files.
  EXPECT_EQ(dir.read("SRC.TXT"), "data");
  EXPECT_EQ(dir.read("KEEP.TXT"), "keep");
  EXPECT_FALSE(dir.exists("DST.TXT"));
  EXPECT_FALSE(dir.exists("NEW.TXT"));
  EXPECT_FALSE(dir.exists("NEWDIR"));
}

TEST_F(FaultInjectingEnvTest, TheSecondRenameOfARewriteFails) {
  dir.write("A.DAT", "a");
  dir.write("B.DAT", "b");
  // Both kinds share one sequence: the rename of A.DAT is match 1, that of B.DAT is match 2 and
  // fails, and the remove is match 3 and passes.
  faults.failAt(fault_op::kRename | fault_op::kRemove, 2);
  faults.rename(at("A.DAT"), at("A.BAK"));
  EXPECT_THROW(faults.rename(at("B.DAT"), at("B.BAK")), DosError);
  faults.remove(at("A.BAK"));
  EXPECT_EQ(faults.count(fault_op::kRename), 2);
  EXPECT_EQ(faults.count(fault_op::kRemove), 1);
  EXPECT_EQ(faults.count(fault_op::kRename | fault_op::kRemove), 3);
  EXPECT_EQ(dir.read("B.DAT"), "b");
}

TEST_F(FaultInjectingEnvTest, DiskFullAfterAByteBudget) {
  auto file = faults.open(at("OUT.DAT"), OpenMode::kCreate);
  faults.diskFullAfter(10);
  EXPECT_EQ(writeChunks(*file, 5, 4), std::make_pair(3, 61));  // 4 + 4 fit, 4 more do not
  // Two of the ten bytes are still unspent and this write needs only one, yet it fails: after the
  // first refusal no smaller write gets through.
  EXPECT_EQ(writeChunks(*file, 1, 1), std::make_pair(1, 61));  // the disk stays full
  file->close();
  EXPECT_EQ(dir.read("OUT.DAT"), "11112222");

  // Lifts the byte budget as well as the planned failure, so the eight bytes below are accepted.
  faults.reset();
  auto again = faults.open(at("OUT.DAT"), OpenMode::kAppend);
  EXPECT_EQ(writeChunks(*again, 2, 4), std::make_pair(0, 0));
  again->close();
}

TEST_F(FaultInjectingEnvTest, AFailedCloseStillClosesAndOnlyWritersCount) {
  dir.write("IN.TXT", "in");
  auto reader = faults.open(at("IN.TXT"), OpenMode::kRead);
  char buffer[2];
  EXPECT_EQ(reader->readAt(0, buffer, 2), 2u);
  reader->close();
  // Closing a file opened for reading is not counted, so a plan for kClose cannot be used up by a
  // reader.
  EXPECT_EQ(faults.count(fault_op::kClose), 0);
  EXPECT_EQ(faults.count(fault_op::kOpenRead), 1);

  faults.failAt(fault_op::kClose, 1, dos_error::kDeviceIoError);
  auto writer = faults.open(at("OUT.TXT"), OpenMode::kReadWrite);
  writer->append(std::string_view("x"));
  try {
    writer->close();
    ADD_FAILURE() << "close passed";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), 57);
  }
  // The failed close already counted as the close, so this one neither throws nor raises the
  // count.
  writer->close();  // already closed: nothing more happens
  EXPECT_EQ(faults.count(fault_op::kClose), 1);
  EXPECT_EQ(dir.read("OUT.TXT"), "x");
}

TEST_F(FaultInjectingEnvTest, AMappingPassesThroughAndCountsAsAnOpenForReading) {
  dir.write("IN.DAT", "record bytes");
  // The file was written as IN.DAT: the lower-case name must find it through the wrapper too.
  auto mapped = faults.mapForReading(at("in.dat"));
  EXPECT_EQ(mapped->bytes(), "record bytes");
  EXPECT_EQ(faults.count(fault_op::kOpenRead), 1);
  EXPECT_EQ(faults.count(fault_op::kMutating), 0);
}

TEST_F(FaultInjectingEnvTest, FixedValuesOverrideTheBase) {
  faults.fixedNow = DateTime{1992, 12, 21, 21, 5, 0};
  faults.fixedDiskSpace = DiskSpace{1000, 5000};
  faults.fixedFreeMemory = 312480;
  EXPECT_EQ(faults.now(), (DateTime{1992, 12, 21, 21, 5, 0}));
  ASSERT_TRUE(faults.diskSpace("C:").has_value());
  EXPECT_EQ(faults.diskSpace("C:")->freeBytes, 1000u);
  EXPECT_EQ(faults.diskSpace(dir.path())->totalBytes, 5000u);
  EXPECT_EQ(faults.freeMemory(), 312480u);

  // Clearing an override sends the call back to the base Env, whose clock and disk give the values
  // below.
  faults.fixedNow.reset();
  faults.fixedDiskSpace.reset();
  EXPECT_GE(faults.now().year, 2020);
  EXPECT_TRUE(faults.diskSpace(dir.path()).has_value());
}

TEST_F(FaultInjectingEnvTest, ScopedEnvPutsTheWrapperInPlace) {
  EXPECT_EQ(&env(), &realEnv());
  {
    ScopedEnv scoped(faults);
    EXPECT_EQ(&env(), &faults);
    FaultInjectingEnv inner(faults);
    {
      // The inner scope ends before `inner` is destroyed, and env() then returns to `faults`, not
      // to the real Env: scopes nest.
      ScopedEnv nested(inner);
      EXPECT_EQ(&env(), &inner);
    }
    EXPECT_EQ(&env(), &faults);
  }
  EXPECT_EQ(&env(), &realEnv());
}

}  // namespace
}  // namespace kt
