// RecordRunWriter::keepUpTo: bridging from records the caller holds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "messages/record_run_writer.h"

namespace kt {
namespace {

// Records each write as (offset, bytes).
class WriteLog : public File {
 public:
  std::vector<std::pair<std::uint64_t, std::string>> writes;
  std::size_t readAt(std::uint64_t, void*, std::size_t) override { return 0; }
  void writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
    writes.emplace_back(offset, std::string(static_cast<const char*>(data), count));
  }
  void append(const void*, std::size_t) override {}
  std::uint64_t length() override { return 0; }
  void truncate(std::uint64_t) override {}
  void close() override {}
};

TEST(RecordRunWriter, KeepsHeldRecordsUpToAChangeWhenTheGapFitsTheBridge) {
  const std::string held = "abcdefghijkl";  // record i as read
  auto unchangedAt = [&](std::int64_t i) { return std::string_view(held).substr(static_cast<std::size_t>(i), 1); };
  WriteLog file;
  RecordRunWriter writer(file, 1, 2);
  writer.keepUpTo(2, unchangedAt);  // no run open: nothing to bridge
  writer.write(0, "A");
  writer.keepUpTo(3, unchangedAt);  // b, c: two fit
  writer.write(3, "D");
  writer.keepUpTo(7, unchangedAt);  // e, f, g: one too many, nothing kept
  writer.write(7, "H");
  writer.keep(8, "i");
  writer.keepUpTo(10, unchangedAt);  // i kept already, j fits beside it
  writer.write(10, "K");
  writer.flush();
  using W = std::pair<std::uint64_t, std::string>;
  EXPECT_EQ(file.writes, (std::vector<W>{{0, "AbcD"}, {7, "HijK"}}));
}

}  // namespace
}  // namespace kt
