/*
 * Reads ten records through RecordsReadAhead and logs each one the callback sees, to check how far
 * ahead it runs.
 */
#include "users/user_base_read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/record.h"
#include "support/host_files.h"

namespace kt {
namespace {

using Quad = FixedRecord<4>;

TEST(RecordsReadAhead, GivesEachRecordInOrderAfterItWasSeenAhead) {
  const std::string dir = fixture::makeTempDir("ktool-ahead-") + "/";
  std::string file;
  for (char c = 'a'; c <= 'j'; ++c) file += std::string(4, c);
  fixture::writeHostFile(dir + "QUADS.DAT", file);
  {
    // The inner block ends the mapping before the directory is removed.
    const auto image = RecordImage<Quad>::load(dir + "QUADS.DAT");
    std::string seen;
    RecordsReadAhead records(image, image.count(), [&](const Quad& q) { seen += static_cast<char>(q.u8(0)); });
    for (std::int64_t i = 0; i < image.count(); ++i) {
      Quad& record = records.read(i);
      EXPECT_EQ(record.bytes(), std::string(4, static_cast<char>('a' + i)));
      // Records up to i + kAhead - 1 have been seen, none beyond.
      const auto ahead = std::min<std::int64_t>(i + decltype(records)::kAhead, image.count());
      // At i = 0 the callback has seen "abcd"; from i = 6 on, all ten.
      EXPECT_EQ(seen, std::string("abcdefghij").substr(0, static_cast<std::size_t>(ahead)));
      // The slot is refilled four records later, so the X must not show up in a later record.
      record.setU8(0, 'X');  // changes the copy only
    }
    EXPECT_TRUE(image.bytes() == file);
  }
  fixture::removeHostTree(dir);
}

}  // namespace
}  // namespace kt
