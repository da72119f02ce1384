#include "reports/report_cells.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// A column remembers the cells of small values: every cell, made or
// remembered, is the one numberCell gives, in whatever order values come.
TEST(NumberColumn, EveryCellIsTheNumberCellOfItsValue) {
  const std::int64_t values[] = {10,   20, 10,   0,    0,     -5, -5, 4095, 4096, 4095, 1234, 1234,
                                 32767, 12, 999, 1000, 65535, 12, 7,  3000, 3001, 2999, 10,   -32768};
  for (const char* mask : {"##,###", "###", "#,###,###", "0,000"}) {
    NumberColumn column(mask, 6);
    std::string cells = "|";
    std::string expected = "|";
    for (std::int64_t value : values) {
      column.append(cells, value);
      cells += '|';
      expected += numberCell(value, mask, 6) + "|";
    }
    EXPECT_EQ(cells, expected) << mask;
  }
}

}  // namespace
}  // namespace kt
