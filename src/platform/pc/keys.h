#pragma once
// Key texts, key codes and the type-ahead buffer that stands in for the PC's keyboard buffer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pc {

class HostPort;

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

// The PC's type-ahead buffer: presses in arrival order, at most 15 waiting; a press that finds
// it full is lost, as on the PC.
class KeyBuffer {
 public:
  static constexpr std::size_t capacity = 15;

  // False when the press was dropped because the buffer was full.
  bool push(KeyText text);
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  KeyText pop();
  void clear() { head_ = count_ = 0; }

 private:
  std::array<KeyText, capacity> presses_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

// Key reading as every screen does it. readKey never waits; it asks the host for presses that
// have arrived on the host only when the buffer is empty.
class Keyboard {
 public:
  // `host` may be null: then only presses put into the buffer directly are read.
  explicit Keyboard(HostPort* host) : host_(host) {}

  KeyText readKey();
  // Polls until a press comes; the press is consumed and does nothing else.
  void waitAnyKey();

  KeyBuffer& buffer() { return buffer_; }

 private:
  HostPort* host_;
  KeyBuffer buffer_;
};

}  // namespace pc
