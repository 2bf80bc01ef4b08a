/*
 * Translates between US keys and what they type, in both directions. pcKeyText sorts a key into
 * its range of HostKey, and a helper for that range turns the offset within it and the modifiers
 * into a character or an extended code. keyFromName goes the other way, from a name such as
 * "Ctrl+F5" to a key with modifiers. Both share the digit and punctuation tables, and both count
 * on the enumerators of a range being consecutive and in table order.
 */
#include "platform/pc/us_layout.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace pc {
namespace {

// Scan codes are those of the PC keyboard (set 1); the texts follow the enhanced BIOS with its
// grey-key prefix replaced by 0, so that a grey key and its keypad twin read alike.

constexpr std::array<std::uint8_t, 26> letterScan = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};

// Both strings are indexed by the digit, so position 2 holds '2' and its shifted '@'. characterKey
// searches them to get from the character back to the digit.
constexpr char digitPlain[] = "0123456789";
constexpr char digitShifted[] = ")!@#$%^&*(";

// Minus .. Slash, in HostKey order. `ctrl` is the control character Ctrl gives, 0 for none.
struct Punctuation {
  char plain;
  char shifted;
  std::uint8_t ctrl;
  std::uint8_t altScan;
};
// The row number is the key's distance from HostKey::Minus, so a row moved here without its
// enumerator would give another key's text.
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
  // Typed whatever Shift and NumLock are; only Ctrl and Alt change what these keys give.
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

// Negative when the key comes before `first`; within relies on that sign.
int offset(HostKey key, HostKey first) {
  return static_cast<int>(key) - static_cast<int>(first);
}

bool within(HostKey key, HostKey first, HostKey last) {
  return offset(key, first) >= 0 && offset(key, last) <= 0;
}

KeyText ch(char c) {
  return KeyText::character(static_cast<std::uint8_t>(c));
}

// For C, index 2, Alt gives scan code 46, Ctrl gives character 3, and otherwise it is 'c' or 'C'.
// Shift and CapsLock cancel each other, so both together type the small letter.
KeyText letterText(int index, const KeyModifiers& m) {
  if (m.alt) return KeyText::extended(letterScan[index]);
  if (m.ctrl) return KeyText::character(static_cast<std::uint8_t>(index + 1));
  return ch(static_cast<char>((m.shift != m.capsLock ? 'A' : 'a') + index));
}

KeyText digitText(int digit, const KeyModifiers& m) {
  // The codes follow the key row, where 0 comes after 9: digit 1 gives 120, digit 9 gives 128 and
  // digit 0 gives 129.
  if (m.alt) return KeyText::extended(static_cast<std::uint8_t>(digit == 0 ? 129 : 119 + digit));
  // With Ctrl only 2 and 6 give anything; the other digits return an empty KeyText.
  if (m.ctrl) {
    if (digit == 2) return KeyText::extended(3);
    if (digit == 6) return KeyText::character(30);
    return {};
  }
  return ch(m.shift ? digitShifted[digit] : digitPlain[digit]);
}

// CapsLock is not looked at, since it affects letters alone.
KeyText punctuationText(const Punctuation& p, const KeyModifiers& m) {
  if (m.alt) return KeyText::extended(p.altScan);
  if (m.ctrl) return p.ctrl ? KeyText::character(p.ctrl) : KeyText{};
  return ch(m.shift ? p.shifted : p.plain);
}

// `grey` is true for the separate editing keys and false for their keypad twins, which have no
// text with Alt.
KeyText editingText(const Editing& e, const KeyModifiers& m, bool grey) {
  if (m.alt) return grey ? KeyText::extended(e.alt) : KeyText{};
  return KeyText::extended(m.ctrl ? e.ctrl : e.plain);
}

KeyText functionText(int index, const KeyModifiers& m) {
  // F1..F10 sit in four runs of ten; F11 and F12 came later and have pairs of their own.
  if (index < 10) {
    // F3, index 2, gives 61 alone, 86 with Shift, 96 with Ctrl and 106 with Alt.
    const int base = m.alt ? 104 : m.ctrl ? 94 : m.shift ? 84 : 59;
    return KeyText::extended(static_cast<std::uint8_t>(base + index));
  }
  // F12, index 11, gives 134 alone, 136 with Shift, 138 with Ctrl and 140 with Alt.
  const int base = m.alt ? 139 : m.ctrl ? 137 : m.shift ? 135 : 133;
  return KeyText::extended(static_cast<std::uint8_t>(base + index - 10));
}

KeyText keypadDigitText(int index, const KeyModifiers& m) {
  // Alt with a keypad digit begins a character typed by its decimal code, which gives no press
  // of its own.
  if (m.alt) return {};
  // Keypad0 to Keypad9 have indexes 0 to 9, and KeypadPeriod follows them as 10.
  const bool isPeriod = index == 10;
  // Shift reverses NumLock, so the digit is typed when exactly one of them is on. With Ctrl the
  // key always acts as its editing twin.
  if (!m.ctrl && m.numLock != m.shift) return ch(isPeriod ? '.' : digitPlain[index]);
  // Must come before the twin is looked up: keypadTwin holds None for 5, which has no row in the
  // editing table.
  if (index == 5) return KeyText::extended(m.ctrl ? 143 : 76);
  const HostKey twin = isPeriod ? HostKey::Delete : keypadTwin[index];
  // Keypad7 without NumLock has the twin Home, four places after Up, and so gives 71.
  return editingText(editing[offset(twin, HostKey::Up)], m, false);
}

KeyText namedKeyText(HostKey key, const KeyModifiers& m) {
  switch (key) {
    case HostKey::Space: return KeyText::character(32);
    case HostKey::Enter:
    case HostKey::KeypadEnter:
      // Only Alt tells the two Enter keys apart, 28 against 166; otherwise both give 13, or 10
      // with Ctrl.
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
    // A key that belongs to no range and has no case here types nothing.
    default: return {};
  }
}

}  // namespace

KeyText pcKeyText(HostKey key, KeyModifiers modifiers) {
  // Ctrl and Alt together end here, so no helper sees both and the order in which they test the
  // two does not matter.
  if (key == HostKey::None || (modifiers.ctrl && modifiers.alt)) return {};
  if (within(key, HostKey::A, HostKey::Z)) return letterText(offset(key, HostKey::A), modifiers);
  if (within(key, HostKey::Digit0, HostKey::Digit9)) {
    return digitText(offset(key, HostKey::Digit0), modifiers);
  }
  // The range test is also the bounds check for the table: Minus to Slash must span exactly its
  // eleven rows. The same holds for the editing keys and keypad operators below.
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

namespace {

// The inverse of offset: the nth key after `first`, with no check that it is still in the range.
HostKey plus(HostKey first, int n) {
  return static_cast<HostKey>(static_cast<int>(first) + n);
}

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters because std::tolower is undefined for negative values other than EOF, which
    // a plain char above 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The US key that types a printable character, with Shift where the character needs it.
std::optional<NamedKey> characterKey(char c) {
  if (c == ' ') return NamedKey{HostKey::Space, {}};
  if (c >= 'a' && c <= 'z') return NamedKey{plus(HostKey::A, c - 'a'), {}};
  if (c >= 'A' && c <= 'Z') return NamedKey{plus(HostKey::A, c - 'A'), {.shift = true}};
  // '@' is found as the shifted form of 2 and becomes Digit2 with Shift. The loop stops at ten,
  // short of the strings' terminating zero, so a zero character matches no digit.
  for (int d = 0; d < 10; ++d) {
    if (c == digitPlain[d]) return NamedKey{plus(HostKey::Digit0, d), {}};
    if (c == digitShifted[d]) return NamedKey{plus(HostKey::Digit0, d), {.shift = true}};
  }
  for (int i = 0; i < static_cast<int>(punctuation.size()); ++i) {
    if (c == punctuation[i].plain) return NamedKey{plus(HostKey::Minus, i), {}};
    if (c == punctuation[i].shifted) return NamedKey{plus(HostKey::Minus, i), {.shift = true}};
  }
  return std::nullopt;
}

struct WordKey {
  std::string_view name;
  HostKey key;
};
// Names are compared without regard to case. The numbered function and keypad keys are not listed,
// as wordKey works them out from their number.
constexpr std::array<WordKey, 21> wordKeys = {{
    {"Up", HostKey::Up},
    {"Down", HostKey::Down},
    {"Left", HostKey::Left},
    {"Right", HostKey::Right},
    {"Home", HostKey::Home},
    {"End", HostKey::End},
    {"PageUp", HostKey::PageUp},
    {"PageDown", HostKey::PageDown},
    {"Insert", HostKey::Insert},
    {"Delete", HostKey::Delete},
    {"Enter", HostKey::Enter},
    {"Escape", HostKey::Escape},
    {"Space", HostKey::Space},
    {"Backspace", HostKey::Backspace},
    {"Tab", HostKey::Tab},
    {"KP.", HostKey::KeypadPeriod},
    {"KP/", HostKey::KeypadDivide},
    {"KP*", HostKey::KeypadMultiply},
    {"KP-", HostKey::KeypadMinus},
    {"KP+", HostKey::KeypadPlus},
    {"KPEnter", HostKey::KeypadEnter},
}};

HostKey wordKey(std::string_view name) {
  for (const WordKey& w : wordKeys) {
    if (sameWord(name, w.name)) return w.key;
  }
  // "F1".."F12" and "KP0".."KP9": a prefix and a number without leading zeros.
  auto numbered = [&](std::string_view prefix, int last) {
    // At least one character must follow the prefix, so a bare "F" or "KP" is refused.
    if (name.size() <= prefix.size() || !sameWord(name.substr(0, prefix.size()), prefix)) return -1;
    const std::string_view digits = name.substr(prefix.size());
    // Two digits at most keep n below 100, so the sum cannot overflow. "F01" is refused, but the
    // single digit in "KP0" is allowed.
    if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return -1;
    int n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return -1;
      n = n * 10 + (c - '0');
    }
    return n <= last ? n : -1;
  };
  // "F10" gives 10 and so the key nine after F1. "F0" passes the parser as 0 and is turned away by
  // the lower bound, while "F13" comes back as -1.
  if (const int f = numbered("F", 12); f >= 1) return plus(HostKey::F1, f - 1);
  if (const int k = numbered("KP", 9); k >= 0) return plus(HostKey::Keypad0, k);
  return HostKey::None;
}

}  // namespace

// Prefixes may come in any order, in any case and more than once: "shift+CTRL+Up" is Up with both
// modifiers. CapsLock has no prefix and keeps its default.
std::optional<NamedKey> keyFromName(std::string_view name) {
  KeyModifiers modifiers;
  // A prefix only counts when something follows it, so "Ctrl++" is Ctrl with the "+" key.
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const std::string_view prefix : {"Ctrl+", "Alt+", "Shift+", "NumLock+"}) {
      if (name.size() > prefix.size() && sameWord(name.substr(0, prefix.size()), prefix)) {
        if (prefix == "Ctrl+") modifiers.ctrl = true;
        if (prefix == "Alt+") modifiers.alt = true;
        if (prefix == "Shift+") modifiers.shift = true;
        if (prefix == "NumLock+") modifiers.numLock = true;
        name.remove_prefix(prefix.size());
        stripped = true;
      }
    }
  }
  // Single characters are case-sensitive, unlike the words below: "Ctrl+a" is Ctrl with the A key,
  // and "Ctrl+A" adds Shift.
  if (name.size() == 1) {
    std::optional<NamedKey> named = characterKey(name[0]);
    if (!named) return std::nullopt;
    // Shift is combined and not overwritten, because the character may need it by itself: '!'
    // keeps its Shift without a prefix, and "Shift+1" gains one.
    named->modifiers.shift = named->modifiers.shift || modifiers.shift;
    named->modifiers.ctrl = modifiers.ctrl;
    named->modifiers.alt = modifiers.alt;
    named->modifiers.numLock = modifiers.numLock;
    return named;
  }
  const HostKey key = wordKey(name);
  // An empty name also ends here, as it matches no word and no numbered key.
  if (key == HostKey::None) return std::nullopt;
  return NamedKey{key, modifiers};
}

}  // namespace pc
