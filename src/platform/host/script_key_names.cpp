/*
 * Turns a written key name into a key and its modifiers. keyFromName strips the modifier prefixes
 * first and then goes by length: a single character is looked up by the text the US keys type, a
 * longer name in a table of words and then as a numbered function or keypad key. Words match in
 * either case, while a single character keeps its case, since that decides Shift. An unknown name
 * ends as nothing, not as a NamedKey that holds HostKey::None.
 */
#include "platform/host/script_key_names.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace host {

using pc::HostKey;
using pc::KeyModifiers;

namespace {

// Relies on F1 to F12 and Keypad0 to Keypad9 standing in ascending order without gaps in HostKey.
HostKey plus(HostKey first, int n) {
  return static_cast<HostKey>(static_cast<int>(first) + n);
}

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values, which a plain char above 127 can be; hence
    // the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The US key that types a printable character, with Shift where the character needs it: the
// first of the typing keys (letters, digits, punctuation, space) whose key text, plain or
// shifted, is that character.
std::optional<NamedKey> characterKey(char c) {
  const pc::KeyText typed = pc::KeyText::character(static_cast<std::uint8_t>(c));
  // The whole range is tried without Shift first, so a character that some key types plainly never
  // comes back with Shift.
  for (const bool shift : {false, true}) {
    for (int k = static_cast<int>(HostKey::A); k <= static_cast<int>(HostKey::Space); ++k) {
      const NamedKey named{static_cast<HostKey>(k), {.shift = shift}};
      if (pc::pcKeyText(named.key, named.modifiers) == typed) return named;
    }
  }
  return std::nullopt;
}

struct WordKey {
  std::string_view name;
  HostKey key;
};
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
    if (name.size() <= prefix.size() || !sameWord(name.substr(0, prefix.size()), prefix)) return -1;
    const std::string_view digits = name.substr(prefix.size());
    // Two digits at most keep n small. "F12" gives 1 * 10 + 2 = 12, "F01" is refused for its zero,
    // and "KP10" reads as 10 but fails the limit of 9.
    if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return -1;
    int n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return -1;
      n = n * 10 + (c - '0');
    }
    return n <= last ? n : -1;
  };
  // Zero is a keypad digit but no function key, so "F0" falls through to None, while "F5" becomes
  // F1 + 4.
  if (const int f = numbered("F", 12); f >= 1) return plus(HostKey::F1, f - 1);
  if (const int k = numbered("KP", 9); k >= 0) return plus(HostKey::Keypad0, k);
  return HostKey::None;
}

}  // namespace

std::optional<NamedKey> keyFromName(std::string_view name) {
  KeyModifiers modifiers;
  // A prefix only counts when something follows it, so "Ctrl++" is Ctrl with the "+" key.
  for (bool stripped = true; stripped;) {
    stripped = false;
    // Passes repeat until one strips nothing, so the prefixes may stand in any order:
    // "Shift+Ctrl+a" loses "Shift+" in the first pass and "Ctrl+" in the second.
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
  if (name.size() == 1) {
    std::optional<NamedKey> named = characterKey(name[0]);
    if (!named) return std::nullopt;
    // Shift can come from the character or from a prefix, so "A" and "Shift+a" name the same
    // press; the other modifiers come from prefixes alone.
    named->modifiers.shift = named->modifiers.shift || modifiers.shift;
    named->modifiers.ctrl = modifiers.ctrl;
    named->modifiers.alt = modifiers.alt;
    named->modifiers.numLock = modifiers.numLock;
    return named;
  }
  const HostKey key = wordKey(name);
  if (key == HostKey::None) return std::nullopt;
  return NamedKey{key, modifiers};
}

}  // namespace host
