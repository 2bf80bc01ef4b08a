/*
 * Folds case and maps key texts to single numbers and back, scan codes offset by 128.
 */
#include "platform/pc/keyboard/keys.h"

namespace pc {

KeyText upperCased(KeyText text) {
  for (std::uint8_t i = 0; i < text.size; ++i) {
    std::uint8_t& c = text.chars[i];
    if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
  }
  return text;
}

KeyCode keyCodeOf(KeyText text) {
  if (text.size == 2) return static_cast<KeyCode>(128 + text.chars[1]);
  return static_cast<KeyCode>(text.chars[0]);
}

KeyText pressOfCode(int code) {
  if (code <= 0 || code > 255 + 128) return {};
  // Code 200 comes back as scan code 72, even if the single character 200 gave it.
  if (code < 128) return KeyText::character(static_cast<std::uint8_t>(code));
  return KeyText::extended(static_cast<std::uint8_t>(code - 128));
}

}  // namespace pc
