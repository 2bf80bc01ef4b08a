#include "platform/pc/keyboard/keys.h"

#include <gtest/gtest.h>

namespace {

using pc::KeyText;

TEST(KeyCodes, UpperCasingComesBeforeTheCode) {
  const struct {
    KeyText text;
    pc::KeyCode code;
  } cases[] = {
      {KeyText::character('p'), 80}, {KeyText::character('P'), 80},  {KeyText::character(13), 13},
      {KeyText::character(27), 27},  {KeyText::extended(72), 200},   {KeyText::extended(80), 208},
      {KeyText::extended(115), 211},  // Ctrl+Left reads as Delete
      {KeyText::extended(104), 200},  // Alt+F1 reads as Up
      {KeyText::extended(133), 261}, {KeyText::character(200), 200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pc::keyCodeOf(pc::upperCased(c.text)), c.code)
        << int(c.text.size) << " " << int(c.text.chars[0]) << " " << int(c.text.chars[1]);
  }
}

// The press that gives a code reads back as that code, for every code a binding can hold; the
// codes outside give no press at all.
TEST(KeyCodes, ThePressOfACodeGivesTheCodeBack) {
  for (int code = 1; code <= 255 + 128; ++code) {
    const KeyText press = pc::pressOfCode(code);
    ASSERT_FALSE(press.empty()) << code;
    EXPECT_EQ(press.size, code < 128 ? 1 : 2) << code;
    EXPECT_EQ(pc::keyCodeOf(press), code);
  }
  EXPECT_EQ(pc::pressOfCode(pc::upCode), KeyText::extended(72));
  EXPECT_EQ(pc::pressOfCode(pc::escapeCode), KeyText::character(27));
  for (int code : {0, -1, -32768, 384, 32767}) EXPECT_TRUE(pc::pressOfCode(code).empty()) << code;
}

}  // namespace
