/*
 * Checks the two append functions on files in a scratch directory, through an environment that can
 * make a chosen write or close fail. The cases compare the bytes left on disk, above all after a
 * failure that must propagate. For a race with another program, a derived environment wraps the
 * first file opened for appending, so that foreign bytes arrive just before its close.
 */
#include "common/block_append.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

struct BlockAppendTest : testing::Test {
  testing_platform::ScratchDir dir;
  FaultInjectingEnv fake{realEnv()};
  // Declared after the environment it refers to, so it is destroyed before that one.
  ScopedEnv useFake{fake};
};

TEST_F(BlockAppendTest, ABlockGoesBehindWhatIsThereAndAMissingFileIsMade) {
  appendBlock(dir / "NODMSG2", "one\r\n");
  appendBlock(dir / "NODMSG2", "two");
  EXPECT_EQ(dir.read("NODMSG2"), "one\r\ntwo");
}

TEST_F(BlockAppendTest, AFailureAtTheWriteOrTheCloseTakesTheBlockOutAgain) {
  for (unsigned kind : {fault_op::kWrite, fault_op::kClose}) {
    dir.write("NODMSG2", "old\r\n");
    fake.reset();
    fake.failAt(kind, 1);
    EXPECT_THROW(appendBlock(dir / "NODMSG2", "new\r\n"), DosError) << kind;
    EXPECT_EQ(dir.read("NODMSG2"), "old\r\n") << kind;
  }
}

// A file whose close is preceded by another program's append (straight
// through the system): its line lands behind ours, before our close.
class OtherAppendsBeforeTheClose : public File {
 public:
  OtherAppendsBeforeTheClose(std::unique_ptr<File> inner, std::string hostPath)
      : inner_(std::move(inner)), hostPath_(std::move(hostPath)) {}
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    return inner_->readAt(offset, buffer, count);
  }
  void writeAt(std::uint64_t offset, const void* data, std::size_t count) override { inner_->writeAt(offset, data, count); }
  void append(const void* data, std::size_t count) override { inner_->append(data, count); }
  std::uint64_t length() override { return inner_->length(); }
  void truncate(std::uint64_t length) override { inner_->truncate(length); }
  void sync() override { inner_->sync(); }
  void close() override {
    if (!appended_) {
      appended_ = true;
      // Opened straight through the system, so neither the wrapper nor the fault injection sees
      // this append.
      const int fd = ::open(hostPath_.c_str(), O_WRONLY | O_APPEND);
      EXPECT_EQ(::write(fd, "other\r\n", 7), 7);
      ::close(fd);
    }
    inner_->close();
  }

 private:
  bool appended_ = false;
  std::unique_ptr<File> inner_;
  std::string hostPath_;
};

class OtherProgramAppends : public FaultInjectingEnv {
 public:
  using FaultInjectingEnv::FaultInjectingEnv;
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    std::unique_ptr<File> file = FaultInjectingEnv::open(path, mode);
    // Only the first append handle is wrapped; the read-write open that later tries to take the
    // block out gets the plain file.
    if (mode != OpenMode::kAppend || done_) return file;
    done_ = true;
    return std::make_unique<OtherAppendsBeforeTheClose>(std::move(file), path);
  }

 private:
  bool done_ = false;
};

TEST_F(BlockAppendTest, WhatAnotherProgramAppendsBehindAFailedBlockStaysAndSoDoesTheBlock) {
  dir.write("NODMSG2", "old\r\n");
  OtherProgramAppends other(realEnv());
  const ScopedEnv use(other);
  other.failAt(fault_op::kClose, 1);
  // The block began at 5 and the file now holds 17 bytes: the 12 behind that point are more than
  // the block's 5, so the clean-up leaves them all.
  EXPECT_THROW(appendBlock(dir / "NODMSG2", "new\r\n"), DosError);
  EXPECT_EQ(dir.read("NODMSG2"), "old\r\nnew\r\nother\r\n");
}

TEST_F(BlockAppendTest, ARecordStartsWhereARecordStarts) {
  const std::string a(10, 'a'), b(10, 'b');
  dir.write("CALLERS.BBS", a + "part");
  // The 14 bytes end in a part record of 4; its length stays the same between two looks, so the
  // file is cut to 10 before the new record goes in.
  appendRecord(dir / "CALLERS.BBS", b);
  EXPECT_EQ(dir.read("CALLERS.BBS"), a + b);
  fake.reset();
  fake.failAt(fault_op::kClose, 1);
  EXPECT_THROW(appendRecord(dir / "CALLERS.BBS", std::string(10, 'c')), DosError);
  EXPECT_EQ(dir.read("CALLERS.BBS"), a + b);
}

}  // namespace
}  // namespace kt
