#include "platform/pc/numbers/parse_real.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The settings reader hands over texts of the form 0.<digits>e<magnitude>; the fallback must give
// the very value from_chars gives, including where a long decimal lies just beside a half.
TEST(ParseReal, FallbackEqualsFromChars) {
  const std::string texts[] = {
      "0.25e1",
      "0.5e0",
      "0.15e1",
      "0.1e-2",
      "0.32767e5",
      "0.327675e5",
      "0.123456789012345678901234567890123456789e3",
      "0.25000000000000000000001e1",  // a half plus far less than the extended format holds
      "0.2500000000000000001e1",      // a half plus a few units of it
      "0.24999999999999999999999e1",
      "0.35e1",
      "0.9999999999999999999999999e6",
      "0.7e-3",
      "garbage",
      "",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(pc::parseRealPortably(text), pc::parseReal(text)) << text;
  }
}

TEST(ParseReal, ExactValues) {
  EXPECT_EQ(pc::parseReal("0.25e1"), 2.5L);
  EXPECT_EQ(pc::parseReal("0.25000000000000000000001e1"), 2.5L);
  EXPECT_GT(pc::parseReal("0.2500000000000000001e1"), 2.5L);
  EXPECT_EQ(pc::parseReal("x"), 0.0L);
}

}  // namespace
