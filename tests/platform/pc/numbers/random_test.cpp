#include "platform/pc/numbers/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, FirstDrawsFromTheStartState) {
  pc::Random random;
  EXPECT_EQ(random.state(), 327680u);
  EXPECT_DOUBLE_EQ(random.draw(), 0.7055475115776062);
  // Each draw is the state over 2^24, and the state follows the recurrence.
  std::uint32_t x = random.state();
  for (int i = 0; i < 5; ++i) {
    x = (x * 16598013u + 12820163u) % (1u << 24);
    EXPECT_EQ(random.draw(), static_cast<float>(x) / 16777216.0f);
  }
}

TEST(Random, ReseedReplacesTheMiddleBitsOnly) {
  pc::Random random;
  random.setState(0xABCDEF);
  // 1.0 is 3FF0 0000 0000 0000: the two top words are 3FF0 and 0000.
  random.reseed(1.0);
  EXPECT_EQ(random.state(), (0x3FF0u << 8) | 0xEFu);
  // 43200.5 is 40E5 1810 0000 0000: 40E5 ^ 1810 = 58F5.
  random.setState(0x000012);
  random.reseed(43200.5);
  EXPECT_EQ(random.state(), (0x58F5u << 8) | 0x12u);
}

TEST(Random, SeedIsTheTimeOfDayInSecondsAsASingle) {
  EXPECT_EQ(pc::secondsSinceMidnight(0, 0, 0, 0), 0.0f);
  EXPECT_EQ(pc::secondsSinceMidnight(12, 0, 0, 50), 43200.5f);
  EXPECT_EQ(pc::secondsSinceMidnight(23, 59, 59, 99), 8639999.0f / 100.0f);
}

}  // namespace
