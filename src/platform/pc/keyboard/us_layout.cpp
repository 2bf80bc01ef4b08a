#include "platform/pc/keyboard/us_layout.h"

#include <array>
#include <cstdint>

namespace pc {
namespace {

// Scan codes are those of the PC keyboard (set 1); the texts follow the enhanced BIOS with its
// grey-key prefix replaced by 0, so that a grey key and its keypad twin read alike.

constexpr std::array<std::uint8_t, 26> letterScan = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};

constexpr char digitPlain[] = "0123456789";
constexpr char digitShifted[] = ")!@#$%^&*(";

// Minus .. Slash, in HostKey order. `ctrl` is the control character Ctrl gives, 0 for none.
struct Punctuation {
  char plain;
  char shifted;
  std::uint8_t ctrl;
  std::uint8_t altScan;
};
constexpr std::array<Punctuation, 11> punctuation = {{
    {'-', '_', 31, 130},
    {'=', '+', 0, 131},
    {'[', '{', 27, 26},
    {']', '}', 29, 27},
    {'\\', '|', 28, 43},
    {';', ':', 0, 39},
    {'\'', '"', 0, 40},
    {'`', '~', 0, 41},
    {',', '<', 0, 51},
    {'.', '>', 0, 52},
    {'/', '?', 0, 53},
}};

// Up .. Delete, in HostKey order: the scan code alone, with Ctrl, and (grey keys only) with Alt.
struct Editing {
  std::uint8_t plain;
  std::uint8_t ctrl;
  std::uint8_t alt;
};
constexpr std::array<Editing, 10> editing = {{
    {72, 141, 152},  // Up
    {80, 145, 160},  // Down
    {75, 115, 155},  // Left
    {77, 116, 157},  // Right
    {71, 119, 151},  // Home
    {79, 117, 159},  // End
    {73, 132, 153},  // PageUp
    {81, 118, 161},  // PageDown
    {82, 146, 162},  // Insert
    {83, 147, 163},  // Delete
}};

// The editing key each of Keypad0 .. Keypad9 stands for while it does not type its digit;
// Keypad5 has none and is handled apart.
constexpr std::array<HostKey, 10> keypadTwin = {
    HostKey::Insert, HostKey::End,   HostKey::Down, HostKey::PageDown, HostKey::Left,
    HostKey::None,   HostKey::Right, HostKey::Home, HostKey::Up,       HostKey::PageUp,
};

// KeypadDivide .. KeypadPlus.
struct KeypadOperator {
  char plain;
  std::uint8_t ctrlScan;
  std::uint8_t altScan;
};
constexpr std::array<KeypadOperator, 4> keypadOperator = {{
    {'/', 149, 164},
    {'*', 150, 55},
    {'-', 142, 74},
    {'+', 144, 78},
}};

int offset(HostKey key, HostKey first) {
  return static_cast<int>(key) - static_cast<int>(first);
}

bool within(HostKey key, HostKey first, HostKey last) {
  return offset(key, first) >= 0 && offset(key, last) <= 0;
}

KeyText ch(char c) {
  return KeyText::character(static_cast<std::uint8_t>(c));
}

KeyText letterText(int index, const KeyModifiers& m) {
  if (m.alt) return KeyText::extended(letterScan[index]);
  if (m.ctrl) return KeyText::character(static_cast<std::uint8_t>(index + 1));
  return ch(static_cast<char>((m.shift != m.capsLock ? 'A' : 'a') + index));
}

KeyText digitText(int digit, const KeyModifiers& m) {
  if (m.alt) return KeyText::extended(static_cast<std::uint8_t>(digit == 0 ? 129 : 119 + digit));
  if (m.ctrl) {
    if (digit == 2) return KeyText::extended(3);
    if (digit == 6) return KeyText::character(30);
    return {};
  }
  return ch(m.shift ? digitShifted[digit] : digitPlain[digit]);
}

KeyText punctuationText(const Punctuation& p, const KeyModifiers& m) {
  if (m.alt) return KeyText::extended(p.altScan);
  if (m.ctrl) return p.ctrl ? KeyText::character(p.ctrl) : KeyText{};
  return ch(m.shift ? p.shifted : p.plain);
}

KeyText editingText(const Editing& e, const KeyModifiers& m, bool grey) {
  if (m.alt) return grey ? KeyText::extended(e.alt) : KeyText{};
  return KeyText::extended(m.ctrl ? e.ctrl : e.plain);
}

KeyText functionText(int index, const KeyModifiers& m) {
  // F1..F10 sit in four runs of ten; F11 and F12 came later and have pairs of their own.
  if (index < 10) {
    const int base = m.alt ? 104 : m.ctrl ? 94 : m.shift ? 84 : 59;
    return KeyText::extended(static_cast<std::uint8_t>(base + index));
  }
  const int base = m.alt ? 139 : m.ctrl ? 137 : m.shift ? 135 : 133;
  return KeyText::extended(static_cast<std::uint8_t>(base + index - 10));
}

KeyText keypadDigitText(int index, const KeyModifiers& m) {
  // Alt with a keypad digit begins a character typed by its decimal code, which gives no press
  // of its own.
  if (m.alt) return {};
  const bool isPeriod = index == 10;
  if (!m.ctrl && m.numLock != m.shift) return ch(isPeriod ? '.' : digitPlain[index]);
  if (index == 5) return KeyText::extended(m.ctrl ? 143 : 76);
  const HostKey twin = isPeriod ? HostKey::Delete : keypadTwin[index];
  return editingText(editing[offset(twin, HostKey::Up)], m, false);
}

KeyText namedKeyText(HostKey key, const KeyModifiers& m) {
  switch (key) {
    case HostKey::Space: return KeyText::character(32);
    case HostKey::Enter:
    case HostKey::KeypadEnter:
      if (m.alt) return KeyText::extended(key == HostKey::Enter ? 28 : 166);
      return KeyText::character(m.ctrl ? 10 : 13);
    case HostKey::Escape: return m.alt ? KeyText::extended(1) : KeyText::character(27);
    case HostKey::Backspace:
      if (m.alt) return KeyText::extended(14);
      return KeyText::character(m.ctrl ? 127 : 8);
    case HostKey::Tab:
      if (m.alt) return KeyText::extended(165);
      if (m.ctrl) return KeyText::extended(148);
      return m.shift ? KeyText::extended(15) : KeyText::character(9);
    default: return {};
  }
}

}  // namespace

KeyText pcKeyText(HostKey key, KeyModifiers modifiers) {
  if (key == HostKey::None || (modifiers.ctrl && modifiers.alt)) return {};
  if (within(key, HostKey::A, HostKey::Z)) return letterText(offset(key, HostKey::A), modifiers);
  if (within(key, HostKey::Digit0, HostKey::Digit9)) {
    return digitText(offset(key, HostKey::Digit0), modifiers);
  }
  if (within(key, HostKey::Minus, HostKey::Slash)) {
    return punctuationText(punctuation[offset(key, HostKey::Minus)], modifiers);
  }
  if (within(key, HostKey::Up, HostKey::Delete)) {
    return editingText(editing[offset(key, HostKey::Up)], modifiers, true);
  }
  if (within(key, HostKey::F1, HostKey::F12))
    return functionText(offset(key, HostKey::F1), modifiers);
  if (within(key, HostKey::Keypad0, HostKey::KeypadPeriod)) {
    return keypadDigitText(offset(key, HostKey::Keypad0), modifiers);
  }
  if (within(key, HostKey::KeypadDivide, HostKey::KeypadPlus)) {
    const KeypadOperator& op = keypadOperator[offset(key, HostKey::KeypadDivide)];
    if (modifiers.alt) return KeyText::extended(op.altScan);
    if (modifiers.ctrl) return KeyText::extended(op.ctrlScan);
    return ch(op.plain);
  }
  return namedKeyText(key, modifiers);
}

}  // namespace pc
