/*
 * Copies four-byte records from a loaded file image through RecordRunCopier and reads the
 * resulting file back. One test checks the bytes for neighbouring, repeated, backward, partial and
 * absent records; the other counts writes to show that a long run is not split by the appender's
 * buffer.
 */
#include "users/user_base_run_copier.h"

#include <gtest/gtest.h>

#include "common/record.h"
#include "platform/fault_env.h"
#include "support/host_files.h"

namespace kt {
namespace {

using Quad = FixedRecord<4>;

struct RunCopierTest : ::testing::Test {
  RunCopierTest() : dir(fixture::makeTempDir("ktool-runs-") + "/") {}
  ~RunCopierTest() override { fixture::removeHostTree(dir); }

  // The records at `indexes` of a file holding `bytes`, copied one by one.
  std::string copied(const std::string& bytes, std::initializer_list<std::int64_t> indexes) {
    fixture::writeHostFile(dir + "FROM.DAT", bytes);
    const auto from = RecordImage<Quad>::load(dir + "FROM.DAT");
    FileAppender to(env().open(dir + "TO.DAT", OpenMode::kCreate));
    RecordRunCopier<Quad> copier(from, to);
    for (std::int64_t index : indexes) copier.copy(index);
    // append flushes the waiting run first, so the bar lands behind the last record and shows
    // where the records end.
    copier.append("|");
    copier.flush();
    to.finish();
    return fixture::readHostFile(dir + "TO.DAT");
  }

  std::string dir;
  FaultInjectingEnv fault{realEnv()};
  ScopedEnv use{fault};
};

TEST_F(RunCopierTest, CopiesEachRecordAsAppendingItWholeWould) {
  // Three whole records and half of a fourth. For {2, 1, 1, 0} no index equals the end of the run
  // before it, so each copy flushes and starts a new run.
  const std::string file = "AAAABBBBCCCCDD";
  const struct {
    std::initializer_list<std::int64_t> indexes;
    std::string expected;
  } cases[] = {
      {{0, 1, 2}, "AAAABBBBCCCC|"},
      {{0, 2}, "AAAACCCC|"},
      {{2, 1, 1, 0}, "CCCCBBBBBBBBAAAA|"},
      {{3}, std::string("DD\0\0|", 5)},         // a partial record completed with zeros
      {{1, 4, 2}, std::string("BBBB\0\0\0\0CCCC|", 13)},  // beyond the end: zeros
      {{}, "|"},
  };
  for (const auto& c : cases) EXPECT_EQ(copied(file, c.indexes), c.expected);
}

TEST_F(RunCopierTest, ALongRunGoesOutInOneWrite) {
  // Rounding down and adding 10 records gives at least 37 bytes more than the buffer holds, so
  // buffering record by record would need a second write.
  const std::size_t records = FileAppender::kBufferSize / 4 + 10;
  std::string file;
  for (std::size_t i = 0; i < records; ++i) file += std::string(4, static_cast<char>('a' + i % 26));
  fixture::writeHostFile(dir + "FROM.DAT", file);
  const auto from = RecordImage<Quad>::load(dir + "FROM.DAT");
  FileAppender to(env().open(dir + "TO.DAT", OpenMode::kCreate));
  RecordRunCopier<Quad> copier(from, to);
  fault.reset();
  for (std::size_t i = 0; i < records; ++i) copier.copy(static_cast<std::int64_t>(i));
  copier.flush();
  to.finish();
  EXPECT_EQ(fault.count(fault_op::kWrite), 1);
  EXPECT_TRUE(fixture::readHostFile(dir + "TO.DAT") == file);
}

}  // namespace
}  // namespace kt
