#pragma once
// Key texts and key codes: what a key read gives, and the codes the screens compare.

#include <array>
#include <cstdint>

namespace pc {

// The result of one key read: empty (no press), one character, or the character 0 followed by
// the key's PC scan code.
struct KeyText {
  std::uint8_t size = 0;
  std::array<std::uint8_t, 2> chars{};

  static KeyText character(std::uint8_t code) { return KeyText{1, {code, 0}}; }
  static KeyText extended(std::uint8_t scanCode) { return KeyText{2, {0, scanCode}}; }

  bool empty() const { return size == 0; }
  bool operator==(const KeyText&) const = default;
};

using KeyCode = std::int16_t;

// The codes the menus, the settings screen and the game's key step know by name.
inline constexpr KeyCode enterCode = 13;
inline constexpr KeyCode escapeCode = 27;
inline constexpr KeyCode upCode = 200;
inline constexpr KeyCode leftCode = 203;
inline constexpr KeyCode rightCode = 205;
inline constexpr KeyCode downCode = 208;

// Turns every character from "a" to "z" into its capital, both characters of a two-character
// text included (so Ctrl+Left, scan code 115, becomes scan code 83: Delete).
KeyText upperCased(KeyText text);

// 128 plus the scan code for a two-character text, the character's code for a one-character
// text. Never called with the empty text.
KeyCode keyCodeOf(KeyText text);

// The press that gives a code: one character below 128, else the character 0 and the scan code
// (code - 128). Codes 0 and below and codes past 128 + 255 give no press (the empty text).
KeyText pressOfCode(int code);

}  // namespace pc
