/*
 * Runs a table of status bytes through NodeRecord's message test.
 */
#include "bbsfiles/node_files.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(NodeRecord, ANodeReceivesMessagesWithBitZeroAndNeitherBitOneNorThree) {
  // The mask 0x0B looks only at bits 0, 1 and 3, so 0x05 and 0xF1 pass just as 0x01 does.
  const struct {
    std::uint8_t status;
    bool receives;
  } cases[] = {{0x00, false}, {0x01, true},  {0x03, false}, {0x09, false}, {0x05, true},
               {0xF1, true},  {0x02, false}, {0x0B, false}, {0xFF, false}};
  for (const auto& c : cases) {
    NodeRecord node;
    node.setStatus(c.status);
    EXPECT_EQ(node.receivesMessages(), c.receives) << int(c.status);
  }
}

}  // namespace
}  // namespace kt
