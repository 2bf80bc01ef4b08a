/*
 * Checks a table of key presses on the US layout in two stages: the text pcKeyText gives for a key
 * and its modifiers, then the code left once that text goes through upperCased and keyCodeOf. The
 * rows cover letters, digits, punctuation, editing and function keys, arrows and the keypad under
 * Shift, Ctrl, Alt and the two locks, with some combinations that give no text. One test walks the
 * table and names the row in each failure.
 */
#include "platform/pc/keyboard/us_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pc::HostKey;
using pc::KeyModifiers;
using pc::KeyText;

// Expected text of one character. Taking an int lets rows give a letter such as 'a' or a control
// code such as 13, narrowed here to the byte KeyText holds.
KeyText one(int c) {
  return KeyText::character(static_cast<std::uint8_t>(c));
}
// Expected text of an extended key. Its code is the scan number plus 128, so Up, 72, reads as 200;
// the numbers 97 to 122 are first lowered by upper-casing.
KeyText two(int scan) {
  return KeyText::extended(static_cast<std::uint8_t>(scan));
}

// Each constant names the one modifier it sets and leaves the others at their defaults. Rows that
// need two spell them out in place, in the order KeyModifiers declares them, as designated
// initialisers require.
const KeyModifiers none{};
const KeyModifiers shift{.shift = true};
const KeyModifiers ctrl{.ctrl = true};
const KeyModifiers alt{.alt = true};
// Caps Lock and Num Lock are states rather than held keys, and Shift undoes both: with Caps Lock,
// Shift+a is 'a' again, and with Num Lock, Shift+KP8 is the arrow's 72 instead of '8'.
const KeyModifiers caps{.capsLock = true};
const KeyModifiers numLock{.numLock = true};

// One row: a press and both results expected of it. The two are kept apart because different texts
// can share a code, as 'a' and 'A' both end as 65.
struct Press {
  const char* what;
  HostKey key;
  KeyModifiers modifiers;
  // The text before upper-casing, compared exactly; {} stands for a press that gives nothing, such
  // as Ctrl+1.
  KeyText text;
  int code;  // after upper-casing; -1 for the empty text
};

// What the game reads for each press: the BIOS text, and the code the screens compare.
const Press presses[] = {
    {"a", HostKey::A, none, one('a'), 65},
    {"Shift+a", HostKey::A, shift, one('A'), 65},
    {"CapsLock a", HostKey::A, caps, one('A'), 65},
    {"CapsLock Shift+a", HostKey::A, {.shift = true, .capsLock = true}, one('a'), 65},
    {"p", HostKey::P, none, one('p'), 80},
    {"Ctrl+a", HostKey::A, ctrl, one(1), 1},
    {"Ctrl+Shift+z", HostKey::Z, {.shift = true, .ctrl = true}, one(26), 26},
    {"Alt+q", HostKey::Q, alt, two(16), 144},
    {"Alt+m", HostKey::M, alt, two(50), 178},
    {"Ctrl+Alt+a", HostKey::A, {.ctrl = true, .alt = true}, {}, -1},
    {"1", HostKey::Digit1, none, one('1'), '1'},
    {"Shift+3", HostKey::Digit3, shift, one('#'), '#'},
    {"Shift+0", HostKey::Digit0, shift, one(')'), ')'},
    {"Ctrl+2", HostKey::Digit2, ctrl, two(3), 131},
    {"Ctrl+6", HostKey::Digit6, ctrl, one(30), 30},
    {"Ctrl+1", HostKey::Digit1, ctrl, {}, -1},
    {"Alt+1", HostKey::Digit1, alt, two(120), 216},
    {"Alt+0", HostKey::Digit0, alt, two(129), 257},
    {"-", HostKey::Minus, none, one('-'), 45},
    {"Shift+=", HostKey::Equals, shift, one('+'), 43},
    {"Ctrl+-", HostKey::Minus, ctrl, one(31), 31},
    {"Ctrl+=", HostKey::Equals, ctrl, {}, -1},
    {"Alt+=", HostKey::Equals, alt, two(131), 259},
    {"Ctrl+[", HostKey::LeftBracket, ctrl, one(27), 27},
    {"Ctrl+\\", HostKey::Backslash, ctrl, one(28), 28},
    {"Alt+;", HostKey::Semicolon, alt, two(39), 167},
    {"Shift+'", HostKey::Apostrophe, shift, one('"'), '"'},
    {"Shift+`", HostKey::Grave, shift, one('~'), '~'},
    {"Alt+,", HostKey::Comma, alt, two(51), 179},
    {"Space", HostKey::Space, none, one(32), 32},
    {"Alt+Space", HostKey::Space, alt, one(32), 32},
    {"Enter", HostKey::Enter, none, one(13), 13},
    {"Ctrl+Enter", HostKey::Enter, ctrl, one(10), 10},
    {"Alt+Enter", HostKey::Enter, alt, two(28), 156},
    {"Escape", HostKey::Escape, none, one(27), 27},
    {"Alt+Escape", HostKey::Escape, alt, two(1), 129},
    {"Backspace", HostKey::Backspace, none, one(8), 8},
    {"Ctrl+Backspace", HostKey::Backspace, ctrl, one(127), 127},
    {"Tab", HostKey::Tab, none, one(9), 9},
    {"Shift+Tab", HostKey::Tab, shift, two(15), 143},
    {"Ctrl+Tab", HostKey::Tab, ctrl, two(148), 276},
    {"F1", HostKey::F1, none, two(59), 187},
    {"F10", HostKey::F10, none, two(68), 196},
    {"Shift+F1", HostKey::F1, shift, two(84), 212},
    {"Ctrl+F10", HostKey::F10, ctrl, two(103), 199},
    {"Alt+F1", HostKey::F1, alt, two(104), 200},
    {"F11", HostKey::F11, none, two(133), 261},
    {"F12", HostKey::F12, none, two(134), 262},
    {"Alt+F12", HostKey::F12, alt, two(140), 268},
    {"Up", HostKey::Up, none, two(72), 200},
    {"Down", HostKey::Down, none, two(80), 208},
    {"Left", HostKey::Left, none, two(75), 203},
    {"Right", HostKey::Right, none, two(77), 205},
    {"Shift+Up", HostKey::Up, shift, two(72), 200},
    {"Ctrl+Left", HostKey::Left, ctrl, two(115), 211},
    {"Delete", HostKey::Delete, none, two(83), 211},
    {"Ctrl+Home", HostKey::Home, ctrl, two(119), 215},
    {"Alt+Up", HostKey::Up, alt, two(152), 280},
    {"KP8", HostKey::Keypad8, none, two(72), 200},
    {"KP2", HostKey::Keypad2, none, two(80), 208},
    {"KP4", HostKey::Keypad4, none, two(75), 203},
    {"KP6", HostKey::Keypad6, none, two(77), 205},
    {"KP5", HostKey::Keypad5, none, two(76), 204},
    {"KP.", HostKey::KeypadPeriod, none, two(83), 211},
    {"Ctrl+KP4", HostKey::Keypad4, ctrl, two(115), 211},
    {"Ctrl+KP5", HostKey::Keypad5, ctrl, two(143), 271},
    {"NumLock KP8", HostKey::Keypad8, numLock, one('8'), '8'},
    {"NumLock KP.", HostKey::KeypadPeriod, numLock, one('.'), '.'},
    {"NumLock Shift+KP8", HostKey::Keypad8, {.shift = true, .numLock = true}, two(72), 200},
    {"NumLock Ctrl+KP8", HostKey::Keypad8, {.ctrl = true, .numLock = true}, two(141), 269},
    {"Alt+KP8", HostKey::Keypad8, alt, {}, -1},
    {"KP+", HostKey::KeypadPlus, none, one('+'), 43},
    {"KP-", HostKey::KeypadMinus, none, one('-'), 45},
    {"Ctrl+KP/", HostKey::KeypadDivide, ctrl, two(149), 277},
    {"Alt+KP*", HostKey::KeypadMultiply, alt, two(55), 183},
    {"KPEnter", HostKey::KeypadEnter, none, one(13), 13},
    {"Alt+KPEnter", HostKey::KeypadEnter, alt, two(166), 294},
};

TEST(PcKeyText, GivesTheBiosTextAndTheCodeAfterUpperCasing) {
  for (const Press& p : presses) {
    // Adds the row's name to any failure in this pass, since the checks below do not print it
    // themselves.
    SCOPED_TRACE(p.what);
    const KeyText text = pc::pcKeyText(p.key, p.modifiers);
    // This is where the effect of Shift and Caps Lock on letters shows, as upper-casing hides it
    // from the code.
    EXPECT_EQ(text, p.text);
    // An empty text has no code to compare, so these rows stop here and keyCodeOf is not asked.
    if (p.code < 0) {
      EXPECT_TRUE(text.empty());
    } else {
      // An assertion rather than an expectation, so that an empty text ends the test before it
      // reaches keyCodeOf.
      ASSERT_FALSE(text.empty());
      // Upper-casing has to come first, and it also changes the number of an extended key that
      // falls among the small letters. Ctrl+Left is 115, which becomes 115 - 32 = 83 and then 83 +
      // 128 = 211, the same code as Delete; without that step it would be 243. Alt+0 is 129,
      // outside the letters, and stays 129 + 128 = 257.
      EXPECT_EQ(pc::keyCodeOf(pc::upperCased(text)), p.code);
    }
  }
}

}  // namespace
