/*
 * Loads small files of four-byte records through RecordImage and compares what it returns with
 * what was written. The fixture gives each test its own directory and a fault-counting
 * environment, through which load reaches the files.
 */
#include "users/user_base_image.h"

#include <gtest/gtest.h>

#include "common/record.h"
#include "platform/fault_env.h"
#include "support/host_files.h"

namespace kt {
namespace {

using Quad = FixedRecord<4>;

struct ImageTest : ::testing::Test {
  ImageTest() : dir(fixture::makeTempDir("ktool-image-") + "/") {}
  ~ImageTest() override { fixture::removeHostTree(dir); }
  std::string dir;
  FaultInjectingEnv fault{realEnv()};
  // Refers to fault, so it must be declared after it and is destroyed before it.
  ScopedEnv use{fault};
};

TEST_F(ImageTest, RecordsAsReadingTheFileRecordByRecordGivesThem) {
  fixture::writeHostFile(dir + "QUADS.DAT", "AAAABBBBCCC");
  // Written as QUADS.DAT but asked for in lower case: the lookup ignores case.
  const auto image = RecordImage<Quad>::load(dir + "quads.dat");
  EXPECT_EQ(image.length(), 11u);
  // 11 bytes / 4 = 2.75, which rounds to 3.
  EXPECT_EQ(image.count(), 3);
  const struct {
    std::int64_t index;
    std::string_view bytes;
    std::string record;
    bool whole;
  } cases[] = {
      {0, "AAAA", "AAAA", true},
      {1, "BBBB", "BBBB", true},
      {2, "CCC", std::string("CCC\0", 4), false},  // the partial last record completed with zeros
      {3, "", std::string(4, '\0'), false},        // beyond the end
      {-1, "", std::string(4, '\0'), false},
  };
  // Record 2 starts at byte 8 and would end at 12, past the 11 bytes, so it is readable but not
  // whole.
  for (const auto& c : cases) {
    EXPECT_EQ(image.bytesOf(c.index), c.bytes) << c.index;
    EXPECT_EQ(image.read(c.index).bytes(), c.record) << c.index;
    EXPECT_EQ(image.holdsWhole(c.index), c.whole) << c.index;
  }
  // One open serves all the reads above, since load maps the file once.
  EXPECT_EQ(fault.count(fault_op::kOpenRead), 1);
}

TEST_F(ImageTest, AMissingOrEmptyFileIsAnEmptyImage) {
  fixture::writeHostFile(dir + "EMPTY.DAT", "");
  for (const char* name : {"MISSING.DAT", "EMPTY.DAT"}) {
    const auto image = RecordImage<Quad>::load(dir + name);
    EXPECT_EQ(image.length(), 0u) << name;
    EXPECT_EQ(image.count(), 0) << name;
    EXPECT_TRUE(image.bytesOf(0).empty()) << name;
  }
}

TEST_F(ImageTest, TheImageKeepsTheBytesOfTheFileWhenItIsReplaced) {
  // As a rewrite replaces it: renamed to its backup, a new file in its place,
  // the backup deleted.
  fixture::writeHostFile(dir + "QUADS.DAT", "OLD1OLD2");
  const auto image = RecordImage<Quad>::load(dir + "QUADS.DAT");
  // The image must be loaded before this rename, as the mapping follows the old file and not its
  // name.
  env().rename(dir + "QUADS.DAT", dir + "QUADS.BAK");
  fixture::writeHostFile(dir + "QUADS.DAT", "NEW1NEW2NEW3");
  env().remove(dir + "QUADS.BAK");
  EXPECT_EQ(image.bytes(), "OLD1OLD2");
}

}  // namespace
}  // namespace kt
