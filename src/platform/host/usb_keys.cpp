/*
 * Finds the PC key for a USB usage code by indexing a table that is built at compile time.
 * makeTable fills it by position and hostKeyOfUsage checks the range before reading it.
 */
#include "platform/host/usb_keys.h"

#include <array>

namespace host {

namespace {

// Relies on HostKey listing the keys of a run one after another: A to Z, Digit1 to Digit9, F1 to
// F12 and Keypad1 to Keypad9. Reordering the enum would break the table without an error.
constexpr pc::HostKey offset(pc::HostKey first, int steps) {
  return static_cast<pc::HostKey>(static_cast<int>(first) + steps);
}

// Usage codes 4 to 100; everything outside has no PC key.
constexpr int firstUsage = 4;
constexpr int lastUsage = 100;

constexpr std::array<pc::HostKey, lastUsage - firstUsage + 1> makeTable() {
  // Codes given no key below, which are 57, 70 to 72 and 83, keep the enum's zero value.
  std::array<pc::HostKey, lastUsage - firstUsage + 1> t{};
  auto at = [&t](int usage) -> pc::HostKey& { return t[usage - firstUsage]; };
  for (int i = 0; i < 26; ++i) at(4 + i) = offset(pc::HostKey::A, i);
  for (int i = 0; i < 9; ++i) at(30 + i) = offset(pc::HostKey::Digit1, i);
  // Usage codes place 0 after 9, so it is set apart from the run, which ends with Digit9 at 38.
  at(39) = pc::HostKey::Digit0;
  at(40) = pc::HostKey::Enter;
  at(41) = pc::HostKey::Escape;
  at(42) = pc::HostKey::Backspace;
  at(43) = pc::HostKey::Tab;
  at(44) = pc::HostKey::Space;
  at(45) = pc::HostKey::Minus;
  at(46) = pc::HostKey::Equals;
  at(47) = pc::HostKey::LeftBracket;
  at(48) = pc::HostKey::RightBracket;
  at(49) = pc::HostKey::Backslash;
  // The ISO keyboard's extra keys beside Enter and beside the left Shift both stand where a US
  // keyboard has its backslash.
  at(50) = pc::HostKey::Backslash;
  at(51) = pc::HostKey::Semicolon;
  at(52) = pc::HostKey::Apostrophe;
  at(53) = pc::HostKey::Grave;
  at(54) = pc::HostKey::Comma;
  at(55) = pc::HostKey::Period;
  at(56) = pc::HostKey::Slash;
  for (int i = 0; i < 12; ++i) at(58 + i) = offset(pc::HostKey::F1, i);
  at(73) = pc::HostKey::Insert;
  at(74) = pc::HostKey::Home;
  at(75) = pc::HostKey::PageUp;
  at(76) = pc::HostKey::Delete;
  at(77) = pc::HostKey::End;
  at(78) = pc::HostKey::PageDown;
  at(79) = pc::HostKey::Right;
  at(80) = pc::HostKey::Left;
  at(81) = pc::HostKey::Down;
  at(82) = pc::HostKey::Up;
  at(84) = pc::HostKey::KeypadDivide;
  at(85) = pc::HostKey::KeypadMultiply;
  at(86) = pc::HostKey::KeypadMinus;
  at(87) = pc::HostKey::KeypadPlus;
  at(88) = pc::HostKey::KeypadEnter;
  for (int i = 0; i < 9; ++i) at(89 + i) = offset(pc::HostKey::Keypad1, i);
  at(98) = pc::HostKey::Keypad0;
  at(99) = pc::HostKey::KeypadPeriod;
  at(100) = pc::HostKey::Backslash;
  return t;
}

// Being constexpr, the table costs no start-up work, and an index outside the array in makeTable
// would fail to compile.
constexpr auto table = makeTable();

}  // namespace

pc::HostKey hostKeyOfUsage(int usage) {
  if (usage < firstUsage || usage > lastUsage) return pc::HostKey::None;
  return table[usage - firstUsage];
}

}  // namespace host
