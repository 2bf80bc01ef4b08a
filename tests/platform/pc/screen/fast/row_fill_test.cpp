#include "platform/pc/screen/fast/row_fill.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// The stores overlap and reach back from the end, so each length class must cover its stretch
// exactly: not a byte short at either end, not a byte beyond.
TEST(RowFill, FillsExactlyTheStretchForEveryLengthAndPlace) {
  for (std::size_t length = 0; length <= 330; ++length) {
    for (const std::size_t start :
         {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{15}}) {
      std::array<std::uint8_t, 400> row;
      row.fill(3);
      pc::fillRow(row.data() + start, length, 12);
      for (std::size_t i = 0; i < row.size(); ++i) {
        const bool inside = i >= start && i < start + length;
        ASSERT_EQ(row[i], inside ? 12 : 3)
            << "length " << length << ", start " << start << ", byte " << i;
      }
    }
  }
}

}  // namespace
