/*
 * Checks the fault-injecting env against real files in a scratch directory: the tests act through
 * the wrapper, then read the results back through the scratch directory, which bypasses the
 * counts. The first fixture covers planned failures, byte budgets, counts and fixed values. The
 * second derives from it, turns on durability tracking and compares the directory, rendered as one
 * line of text, with what a power cut should leave. Counts and plans live in the shared wrapper,
 * so loops over cases call reset() before planning the next fault. The last test lets the cut end
 * a child process and inspects the files from the parent.
 */
#include "platform/fault_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "platform/posix_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/killed_run.h"

namespace kt {
namespace {

using testing_platform::ScratchDir;

class FaultInjectingEnvTest : public ::testing::Test {
 protected:
  // The order of these members matters: the wrapper keeps a reference to the env behind `real`, so
  // `real` must be built before it and destroyed after it.
  ScratchDir dir;
  std::unique_ptr<Env> real = makePosixEnv();
  FaultInjectingEnv faults{*real};
  std::string at(const std::string& relative) { return dir / relative; }

  // Appends `writes` chunks of `size` bytes ("1111", "2222", ...) and stops at
  // the first failure: the number of the failed call (0: none) and its error.
  std::pair<int, int> writeChunks(File& file, int writes, std::size_t size) {
    for (int i = 1; i <= writes; ++i) {
      try {
        // The digit is the call's number within this run, so the bytes on disk show which calls
        // got through. It stays a digit up to nine writes.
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
  // Writes 1 and 2 pass and the third throws. The next run starts its digits again, hence "1212"
  // on disk, and the count is 2 + 1 + 2 = 5.
  EXPECT_EQ(writeChunks(*file, 5, 1), std::make_pair(3, 61));
  EXPECT_TRUE(faults.failed());
  EXPECT_EQ(writeChunks(*file, 2, 1), std::make_pair(0, 0));  // only the nth fails
  file->close();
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
         char bytes[4];
         faults.open(at("KEEP.TXT"), OpenMode::kRead)->readAt(0, bytes, sizeof bytes);
       }},
  };
  for (const Case& c : cases) {
    // Restarts the counts and drops the previous case's plan, so that "the first operation" means
    // the first of this case.
    faults.reset();
    faults.failAt(c.kind, 1, dos_error::kPathFileAccessError);
    try {
      c.action();
      ADD_FAILURE() << c.what << " passed";
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), 75) << c.what;
    }
    EXPECT_EQ(faults.count(c.kind), 1) << c.what;
    // For most cases this is the failed operation itself. In the read case it is the open that had
    // to succeed first, since kRead lies outside this mask.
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
  // The two kinds share one countdown: the rename of A.DAT is the first match, the rename of B.DAT
  // the second and fails, and the remove is the third and passes.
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
  // After 4 + 4 bytes two of the ten are left, so this single byte would still fit. It must fail
  // all the same: the first write that does not fit uses up the budget.
  EXPECT_EQ(writeChunks(*file, 1, 1), std::make_pair(1, 61));  // the disk stays full
  file->close();
  EXPECT_EQ(dir.read("OUT.DAT"), "11112222");

  // A reset must lift the byte budget too, or these appends would go on failing with 61.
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
  EXPECT_EQ(faults.count(fault_op::kClose), 0);
  EXPECT_EQ(faults.count(fault_op::kOpenRead), 1);

  faults.failAt(fault_op::kClose, 1, dos_error::kDeviceIoError);
  auto writer = faults.open(at("OUT.TXT"), OpenMode::kReadWrite);
  writer->append(std::string_view("x"));
  try {
    // The injected error comes out of the close, yet the file must really be closed by then: the
    // second close below neither throws nor raises the count.
    writer->close();
    ADD_FAILURE() << "close passed";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), 57);
  }
  writer->close();  // already closed: nothing more happens
  EXPECT_EQ(faults.count(fault_op::kClose), 1);
  EXPECT_EQ(dir.read("OUT.TXT"), "x");
}

TEST_F(FaultInjectingEnvTest, AMappingPassesThroughAndCountsAsAnOpenForReading) {
  dir.write("IN.DAT", "record bytes");
  // The lower-case name must find IN.DAT, so names are matched without regard to case through the
  // wrapper as well.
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
  // The fixed space answers for whatever path is asked, here a drive name and then the scratch
  // directory. Once the optional is emptied, the question goes to the base env again.
  EXPECT_EQ(faults.diskSpace("C:")->freeBytes, 1000u);
  EXPECT_EQ(faults.diskSpace(dir.path())->totalBytes, 5000u);
  EXPECT_EQ(faults.freeMemory(), 312480u);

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
    // A wrapper may wrap another wrapper. Leaving each scope must bring back the env that was in
    // place before it, not the real one straight away.
    FaultInjectingEnv inner(faults);
    {
      ScopedEnv nested(inner);
      EXPECT_EQ(&env(), &inner);
    }
    EXPECT_EQ(&env(), &faults);
  }
  EXPECT_EQ(&env(), &realEnv());
}

// Power cuts: what a power failure leaves of the files written through the env.
class PowerCutTest : public FaultInjectingEnvTest {
 protected:
  void SetUp() override {
    // Written around the wrapper and before tracking starts, so the file counts as durable with
    // its name and bytes, and a cut must bring it back.
    dir.write("OLD.DAT", "old");
    faults.trackDurability();
  }
  // Writes a whole file, flushed when `flush` says so.
  void put(const std::string& name, const std::string& bytes, bool flush = true,
           OpenMode mode = OpenMode::kCreate) {
    auto file = faults.open(at(name), mode);
    file->append(bytes);
    if (flush) file->sync();
    file->close();
  }
  void syncDir() { faults.syncDirectory(dir.path()); }
  // Every file and directory below the scratch directory: "NAME=bytes" and "NAME/", in name order.
  std::string state() {
    // The directory iterator promises no order; the sorted set makes the text comparable. An empty
    // file shows as "NAME=" and an empty directory gives an empty string.
    std::set<std::string> entries;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir.path())) {
      std::string name = std::filesystem::relative(item.path(), dir.path()).string();
      entries.insert(item.is_directory() ? name + "/" : name + "=" + dir.read(name));
    }
    std::string text;
    for (const std::string& entry : entries) text += (text.empty() ? "" : " ") + entry;
    return text;
  }
  // The new list written beside the old one and put in its place, each step flushed.
  void rewriteDurably() {
    put("LIST.TMP", "new");
    // Makes the name LIST.TMP durable before the replace. A cut between the replace and the last
    // flush then leaves both files, the old list and the complete new one.
    syncDir();
    faults.replaceFile(at("LIST.TMP"), at("OLD.DAT"));
    syncDir();
  }
};

TEST_F(PowerCutTest, WhatIsNotFlushedIsLost) {
  struct Case {
    const char* what;
    std::function<void()> actions;
    const char* after;
  };
  const Case cases[] = {
      {"a new file flushed, its directory not", [this] { put("NEW.DAT", "new"); }, "OLD.DAT=old"},
      {"a new file and its directory flushed",
       [this] {
         put("NEW.DAT", "new");
         syncDir();
       },
       "NEW.DAT=new OLD.DAT=old"},
      {"a new name flushed, not the bytes",
       [this] {
         // Closing does not flush. The directory flush saves the name, but no bytes were ever
         // synced, so the file comes back empty.
         put("NEW.DAT", "new", false);
         syncDir();
       },
       "NEW.DAT= OLD.DAT=old"},
      {"a replace without a flush of the directory",
       [this] {
         put("LIST.TMP", "new");
         faults.replaceFile(at("LIST.TMP"), at("OLD.DAT"));
       },
       "OLD.DAT=old"},
      {"a replace of a file whose name was flushed, without a flush after",
       [this] {
         put("LIST.TMP", "new");
         syncDir();
         faults.replaceFile(at("LIST.TMP"), at("OLD.DAT"));
       },
       "LIST.TMP=new OLD.DAT=old"},
      {"a replace flushed", [this] { rewriteDurably(); }, "OLD.DAT=new"},
      {"appends after the flush",
       [this] {
         auto file = faults.open(at("OLD.DAT"), OpenMode::kAppend);
         file->append(std::string_view("+kept"));
         file->sync();
         file->append(std::string_view("+lost"));
         file->close();
       },
       "OLD.DAT=old+kept"},
      {"a file emptied and written again, not flushed",
       [this] { put("OLD.DAT", "other", false); }, "OLD.DAT=old"},
      {"a change in place, not flushed",
       [this] {
         auto file = faults.open(at("OLD.DAT"), OpenMode::kReadWrite);
         file->writeAt(1, "X", 1);
         file->close();
       },
       "OLD.DAT=old"},
      {"a remove without a flush of the directory",
       [this] { faults.remove(at("OLD.DAT")); }, "OLD.DAT=old"},
      {"a remove flushed",
       [this] {
         faults.remove(at("OLD.DAT"));
         syncDir();
       },
       ""},
      {"a rename flushed, then written again without a flush",
       [this] {
         faults.rename(at("OLD.DAT"), at("MOVED.DAT"));
         syncDir();
         // The flushed rename carries the durable bytes "old" to the new name; the append after it
         // was never synced and is lost.
         put("MOVED.DAT", "later", false, OpenMode::kAppend);
       },
       "MOVED.DAT=old"},
      {"a new directory flushed itself but not in its parent",
       [this] {
         faults.makeDirectory(at("SUB"));
         put("SUB/IN.DAT", "in");
         // This flush saves the name IN.DAT within SUB, but SUB itself has no durable name in its
         // parent, so the cut takes the directory and all it holds.
         faults.syncDirectory(at("SUB"));
       },
       "OLD.DAT=old"},
      {"a new directory flushed in its parent and itself",
       [this] {
         faults.makeDirectory(at("SUB"));
         syncDir();
         put("SUB/IN.DAT", "in");
         faults.syncDirectory(at("SUB"));
       },
       "OLD.DAT=old SUB/ SUB/IN.DAT=in"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    dir.write("OLD.DAT", "old");
    faults.reset();
    // Must follow the writing of OLD.DAT, as what exists at this call is the durable starting
    // point.
    faults.trackDurability();
    c.actions();
    faults.cutPowerNow();
    EXPECT_EQ(state(), c.after) << c.what;
  }
}

TEST_F(PowerCutTest, AnUndoneReplaceBringsBackTheOldStamp) {
  faults.setFileStamp(at("OLD.DAT"), DateTime{1993, 12, 20, 10, 0, 0});
  // Tracking starts afresh with the stamp already set. The replace puts another file under this
  // name, so undoing it has to restore the stamp along with the bytes.
  faults.trackDurability();
  put("LIST.TMP", "new");
  faults.replaceFile(at("LIST.TMP"), at("OLD.DAT"));
  faults.cutPowerNow();
  EXPECT_EQ(state(), "OLD.DAT=old");
  EXPECT_EQ(faults.fileStamp(at("OLD.DAT")), (DateTime{1993, 12, 20, 10, 0, 0}));
}

TEST_F(PowerCutTest, ASeededCutKeepsSomePagesAndSomeDirectoryChanges) {
  const std::string flushed(3 * 4096, 'a');
  const std::string written(4 * 4096, 'b');
  std::set<std::string> states;
  std::set<std::string> pageMixes;
  // Seed 0 is left out because it means that everything unflushed is lost, with nothing drawn.
  for (std::uint64_t seed = 1; seed <= 32; ++seed) {
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    dir.write("PAGES.DAT", flushed);
    dir.write("A.DAT", "a");
    faults.reset();
    faults.trackDurability();
    auto file = faults.open(at("PAGES.DAT"), OpenMode::kReadWrite);
    file->writeAt(0, written.data(), written.size());
    file->close();
    faults.rename(at("A.DAT"), at("B.DAT"));
    faults.cutPowerNow(seed);

    const std::string pages = dir.read("PAGES.DAT");
    // The length is the old 12288 or the new 16384, drawn apart from the pages. A mix of "bab0"
    // means pages 0 and 2 arrived, page 1 kept its old bytes, and the file grew without its fourth
    // page, which reads as zeros.
    ASSERT_TRUE(pages.size() == flushed.size() || pages.size() == written.size()) << seed;
    std::string mix;
    for (std::size_t page = 0; page < pages.size(); page += 4096) {
      const std::string bytes = pages.substr(page, 4096);
      const char kind = bytes == std::string(4096, 'a') ? 'a' : bytes == std::string(4096, 'b') ? 'b' : '0';
      // A page that is neither all a nor all b is classed as '0' and must then be zero throughout,
      // so a page torn in its middle fails here.
      EXPECT_EQ(bytes, std::string(4096, kind == '0' ? '\0' : kind)) << seed << " page " << page / 4096;
      if (kind == '0') EXPECT_EQ(page, 3 * 4096u) << seed;  // only past the flushed length
      mix += kind;
    }
    pageMixes.insert(mix);
    // The rename happened whole or not at all.
    const bool moved = dir.exists("B.DAT");
    EXPECT_NE(moved, dir.exists("A.DAT")) << seed;
    states.insert(moved ? "moved" : "not moved");
  }
  // Over the 32 seeds both outcomes of the rename must turn up; a cut that always decided the same
  // way would pass the checks inside the loop.
  EXPECT_EQ(states.size(), 2u);
  EXPECT_GE(pageMixes.size(), 4u);
  EXPECT_TRUE(pageMixes.contains("aaa") || pageMixes.contains("aaaa") || pageMixes.contains("aaa0"));
}

TEST_F(PowerCutTest, APowerCutInAChildLeavesTheStateOfThatMoment) {
  // The rewrite's steps: create, write, sync, close, directory sync, replace, directory sync.
  faults.reset();
  rewriteDurably();
  // Fixes the number of steps, so that the loop below cuts at each of them once and the table has
  // one entry per step.
  EXPECT_EQ(faults.count(), 7);
  // The nth step itself does not happen. At 5 the new file is synced but has no durable name; at 6
  // its name is durable; at 7 the replace was made but not flushed, so it is undone.
  const char* const after[] = {"OLD.DAT=old", "OLD.DAT=old", "OLD.DAT=old", "OLD.DAT=old", "OLD.DAT=old",
                               "LIST.TMP=new OLD.DAT=old", "LIST.TMP=new OLD.DAT=old"};
  for (int nth = 1; nth <= 7; ++nth) {
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    dir.write("OLD.DAT", "old");
    faults.reset();
    const int status = fixture::runInChild([&] {
      // Planned inside the child because the cut ends the process that reaches the nth step. The
      // mask has to cover all seven steps, directory flushes included, or the later cuts would
      // never be reached and the status would differ.
      faults.powerCutAt(fault_op::kMutating | fault_op::kSync, nth);
      rewriteDurably();
    });
    EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus) << nth;
    EXPECT_EQ(state(), after[nth - 1]) << nth;
  }
}

}  // namespace
}  // namespace kt
