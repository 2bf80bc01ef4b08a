/*
 * Translates USB keyboard usage codes into HostKey values. The table is built at compile time, and
 * a lookup is a range test followed by an index that counts from the first usage covered.
 */
#include "platform/usb_keys.h"

#include <array>

namespace platform {

namespace {

// Valid only within a run of consecutive HostKey enumerators: Digit1 plus 8 steps is Digit9.
// Reordering the enum would silently change the keys that the loops below fill in.
constexpr HostKey offset(HostKey first, int steps) {
  return static_cast<HostKey>(static_cast<int>(first) + steps);
}

// Usage codes 4 to 100; everything outside has no PC key.
constexpr int firstUsage = 4;
constexpr int lastUsage = 100;

constexpr std::array<HostKey, lastUsage - firstUsage + 1> makeTable() {
  // Value-initialising sets each entry to HostKey::None, the enumerator with value 0, so usages
  // not assigned below, such as 57 or 83, give no key.
  std::array<HostKey, lastUsage - firstUsage + 1> t{};
  auto at = [&t](int usage) -> HostKey& { return t[usage - firstUsage]; };
  for (int i = 0; i < 26; ++i) at(4 + i) = offset(HostKey::A, i);
  for (int i = 0; i < 9; ++i) at(30 + i) = offset(HostKey::Digit1, i);
  // Zero follows nine in the usage codes but comes before one in HostKey, so it cannot be part of
  // the loop. Keypad0 is set apart for the same reason.
  at(39) = HostKey::Digit0;
  at(40) = HostKey::Enter;
  at(41) = HostKey::Escape;
  at(42) = HostKey::Backspace;
  at(43) = HostKey::Tab;
  at(44) = HostKey::Space;
  at(45) = HostKey::Minus;
  at(46) = HostKey::Equals;
  at(47) = HostKey::LeftBracket;
  at(48) = HostKey::RightBracket;
  at(49) = HostKey::Backslash;
  // The ISO keyboard's extra keys beside Enter and beside the left Shift both stand where a US
  // keyboard has its backslash.
  at(50) = HostKey::Backslash;
  at(51) = HostKey::Semicolon;
  at(52) = HostKey::Apostrophe;
  at(53) = HostKey::Grave;
  at(54) = HostKey::Comma;
  at(55) = HostKey::Period;
  at(56) = HostKey::Slash;
  for (int i = 0; i < 12; ++i) at(58 + i) = offset(HostKey::F1, i);
  at(73) = HostKey::Insert;
  at(74) = HostKey::Home;
  at(75) = HostKey::PageUp;
  at(76) = HostKey::Delete;
  at(77) = HostKey::End;
  at(78) = HostKey::PageDown;
  at(79) = HostKey::Right;
  at(80) = HostKey::Left;
  at(81) = HostKey::Down;
  at(82) = HostKey::Up;
  at(84) = HostKey::KeypadDivide;
  at(85) = HostKey::KeypadMultiply;
  at(86) = HostKey::KeypadMinus;
  at(87) = HostKey::KeypadPlus;
  at(88) = HostKey::KeypadEnter;
  for (int i = 0; i < 9; ++i) at(89 + i) = offset(HostKey::Keypad1, i);
  at(98) = HostKey::Keypad0;
  at(99) = HostKey::KeypadPeriod;
  at(100) = HostKey::Backslash;
  return t;
}

constexpr auto table = makeTable();

}  // namespace

HostKey hostKeyOfUsage(int usage) {
  // The test must come before the subtraction is used as an index: usage 3 would give -1.
  if (usage < firstUsage || usage > lastUsage) return HostKey::None;
  return table[usage - firstUsage];
}

}  // namespace platform
