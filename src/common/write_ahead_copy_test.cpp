#include "common/write_ahead_copy.h"

#include <gtest/gtest.h>

#include "common/held_writes_file.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/killed_run.h"

namespace kt {
namespace {

constexpr unsigned kEveryChange = fault_op::kMutating | fault_op::kSync;

struct WriteAheadCopyTest : testing::Test {
  WriteAheadCopyTest() {
    dir.write("RECORDS.DAT", oldRecords);
    dir.write("OTHER.DAT", "0123456789");
  }
  // Three records of 10 bytes, the first and the last changed, and a byte of another file.
  InPlaceChanges changes() const {
    InPlaceChanges c;
    c.add(records, 0, "AAAAAAAAAA");
    c.add(records, 25, "CCCCC");
    c.add(other, 9, "!");
    return c;
  }
  std::string files() const { return dir.read("RECORDS.DAT") + "|" + dir.read("OTHER.DAT"); }
  bool copyThere() const { return std::filesystem::exists(copy); }

  testing_platform::ScratchDir dir;
  const std::string records = dir / "RECORDS.DAT";
  const std::string other = dir / "OTHER.DAT";
  const std::string copy = writeAheadCopyPath(records);
  const std::string oldRecords = std::string(10, 'a') + std::string(10, 'b') + std::string(10, 'c');
  const std::string oldFiles = oldRecords + "|0123456789";
  const std::string newFiles = "AAAAAAAAAA" + std::string(10, 'b') + "cccccCCCCC|012345678!";
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv useFake{fake};
};

TEST_F(WriteAheadCopyTest, TheCopyIsAHiddenFileBesideTheChangedOne) {
  EXPECT_EQ(writeAheadCopyPath("C:\\BBS\\USERS.BBS"), "C:\\BBS\\.users.bbs.changes");
  EXPECT_EQ(copy, dir / ".records.dat.changes");
}

// Changes close together go out in one write; every file is flushed; the copy is gone after.
TEST_F(WriteAheadCopyTest, TheChangesAreWrittenFlushedAndTheCopyRemoved) {
  changeInPlace(copy, changes());
  EXPECT_EQ(files(), newFiles);
  EXPECT_FALSE(copyThere());
  // The copy's write, one write a file; the copy's flush, its directory's, one a file, the directory's again.
  EXPECT_EQ(fake.count(fault_op::kWrite), 3);
  EXPECT_EQ(fake.count(fault_op::kSync), 5);
  fake.reset();
  changeInPlace(copy, InPlaceChanges());
  EXPECT_EQ(fake.count(kEveryChange | fault_op::kOpenRead), 0);
}

// A kill or a failure anywhere, then the next run: the files hold the old
// bytes (the copy was not whole yet) or all the new ones, and no copy is left.
TEST_F(WriteAheadCopyTest, ARunStoppedAnywhereIsCompletedOrLeftUndoneByTheNextRun) {
  changeInPlace(copy, changes());
  const int operations = fake.count(kEveryChange);
  for (int n = 1; n <= operations; ++n) {
    for (bool kill : {true, false}) {
      SCOPED_TRACE((kill ? "killed at " : "failed at ") + std::to_string(n));
      dir.write("RECORDS.DAT", oldRecords);
      dir.write("OTHER.DAT", "0123456789");
      fake.reset();
      if (kill) {
        EXPECT_EQ(fixture::runInChild([&] {
                    fake.killAt(kEveryChange, n);
                    changeInPlace(copy, changes());
                  }),
                  FaultInjectingEnv::kKilledStatus);
      } else {
        fake.failAt(kEveryChange, n);
        EXPECT_THROW(changeInPlace(copy, changes()), DosError);
      }
      fake.reset();
      const bool whole = copyThere() && files() != oldFiles;
      int redone = 0;
      const bool found = redoWriteAheadCopy(copy, [&] { ++redone; });
      EXPECT_EQ(redone, found ? 1 : 0);
      EXPECT_FALSE(copyThere());
      if (whole) {
        EXPECT_TRUE(found);
      }
      const std::string after = files();
      EXPECT_TRUE(after == oldFiles || after == newFiles) << after;
    }
  }
}

// A power failure may bring back any pages of the in-place writes: whatever
// mix of old and new bytes the files hold, a whole copy puts every change in.
TEST_F(WriteAheadCopyTest, AWholeCopyMendsRecordsThatMixOldAndNewBytes) {
  recordWriteAheadCopy(copy, changes());
  dir.write("RECORDS.DAT", "AAAAAaaaaa" + std::string(10, 'b') + "cccccCCccc");
  EXPECT_TRUE(redoWriteAheadCopy(copy));
  EXPECT_EQ(files(), newFiles);
  EXPECT_FALSE(copyThere());
  EXPECT_FALSE(redoWriteAheadCopy(copy));
}

TEST_F(WriteAheadCopyTest, ACopyCutShortIsDroppedWithNothingWritten) {
  recordWriteAheadCopy(copy, changes());
  const std::string whole = dir.read(".records.dat.changes");
  for (std::size_t length : {std::size_t{0}, std::size_t{5}, whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE(length);
    dir.write(".records.dat.changes", whole.substr(0, length));
    bool called = false;
    EXPECT_FALSE(redoWriteAheadCopy(copy, [&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(copyThere());
    EXPECT_EQ(files(), oldFiles);
  }
}

// A command runs its work against held files, then makes the changes in one step.
TEST_F(WriteAheadCopyTest, AHeldFileReadsItsHeldWritesAndHoldsOnlyWhatDiffers) {
  InPlaceChanges held;
  auto file = env().open(records, OpenMode::kReadWrite);
  HeldWritesFile view(*file, records, held);
  view.writeAt(5, "aaaaaXXbbb", 10);  // only the two X differ
  view.append("tail", 4);
  std::string read(40, '?');
  read.resize(view.readAt(0, read.data(), read.size()));
  EXPECT_EQ(read, std::string(10, 'a') + "XX" + std::string(8, 'b') + std::string(10, 'c') + "tail");
  EXPECT_EQ(view.length(), 34u);
  EXPECT_THROW(view.truncate(3), DosError);
  EXPECT_EQ(held.files().at(0).second.size(), 2u);
  EXPECT_EQ(dir.read("RECORDS.DAT"), oldRecords);  // nothing written yet
  file->close();
  changeInPlace(copy, held);
  EXPECT_EQ(dir.read("RECORDS.DAT"), read);
}

}  // namespace
}  // namespace kt
