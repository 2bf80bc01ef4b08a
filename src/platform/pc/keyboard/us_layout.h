#pragma once
// The US layout of the PC keyboard: the physical keys and the key text each gives with which
// modifiers. Every back end speaks in these keys: the window and the web page turn their own key
// codes into them, and scripts and recordings name them (platform/host/script_key_names.h).

#include "platform/pc/keyboard/keys.h"

namespace pc {

enum class HostKey {
  None,
  // Letters A..Z and digits 0..9 are contiguous, in that order.
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Backslash,
  Semicolon,
  Apostrophe,
  Grave,
  Comma,
  Period,
  Slash,
  Space,
  Enter,
  Escape,
  Backspace,
  Tab,
  // The grey cursor and editing keys.
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
  KeypadDivide,
  KeypadMultiply,
  KeypadMinus,
  KeypadPlus,
  KeypadEnter,
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool capsLock = false;
  bool numLock = false;
};

// The key text the PC's BIOS puts into its buffer for the key with these modifiers; empty when
// the combination gives no press (Ctrl+Alt chords, Ctrl with most digits, ...).
KeyText pcKeyText(HostKey key, KeyModifiers modifiers);

}  // namespace pc
