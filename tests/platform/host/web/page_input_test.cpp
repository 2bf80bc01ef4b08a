#include "platform/host/web/page_input.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>

#include "platform/host/usb_keys.h"
#include "platform/pc/keyboard/us_layout.h"

namespace {

using pc::HostKey;

HostKey keyOf(std::string_view code) {
  return host::hostKeyOfUsage(host::usageOfDomCode(code));
}

TEST(PageInput, CodesNameThePositionsOfTheUsKeyboard) {
  const std::pair<std::string_view, HostKey> cases[] = {
      {"KeyA", HostKey::A},
      {"KeyZ", HostKey::Z},
      {"Digit1", HostKey::Digit1},
      {"Digit9", HostKey::Digit9},
      {"Digit0", HostKey::Digit0},
      {"Minus", HostKey::Minus},
      {"Equal", HostKey::Equals},
      {"Quote", HostKey::Apostrophe},
      {"Backquote", HostKey::Grave},
      {"Space", HostKey::Space},
      {"ArrowUp", HostKey::Up},
      {"ArrowLeft", HostKey::Left},
      {"PageDown", HostKey::PageDown},
      {"F1", HostKey::F1},
      {"F12", HostKey::F12},
      {"Numpad0", HostKey::Keypad0},
      {"Numpad9", HostKey::Keypad9},
      {"NumpadEnter", HostKey::KeypadEnter},
      {"NumpadDecimal", HostKey::KeypadPeriod},
      {"NumpadSubtract", HostKey::KeypadMinus},
      // The ISO keyboard's extra keys stand where a US keyboard has its backslash.
      {"IntlBackslash", HostKey::Backslash},
      {"IntlHash", HostKey::Backslash},
      // Known keys without a press of their own, and names that are no key.
      {"CapsLock", HostKey::None},
      {"NumLock", HostKey::None},
      {"PrintScreen", HostKey::None},
      {"ShiftLeft", HostKey::None},
      {"MetaLeft", HostKey::None},
      {"", HostKey::None},
      {"Key", HostKey::None},
      {"KeyAA", HostKey::None},
      {"keya", HostKey::None},
      {"Digit10", HostKey::None},
      {"F13", HostKey::None},
  };
  for (const auto& [code, key] : cases) EXPECT_EQ(keyOf(code), key) << code;
}

// Every PC key is reachable from the browser, each from its own code but for the ISO extras.
TEST(PageInput, EveryPcKeyHasACode) {
  constexpr std::string_view codes[] = {"Backquote",
                                        "Digit1",
                                        "Digit2",
                                        "Digit3",
                                        "Digit4",
                                        "Digit5",
                                        "Digit6",
                                        "Digit7",
                                        "Digit8",
                                        "Digit9",
                                        "Digit0",
                                        "Minus",
                                        "Equal",
                                        "Backspace",
                                        "Tab",
                                        "KeyQ",
                                        "KeyW",
                                        "KeyE",
                                        "KeyR",
                                        "KeyT",
                                        "KeyY",
                                        "KeyU",
                                        "KeyI",
                                        "KeyO",
                                        "KeyP",
                                        "BracketLeft",
                                        "BracketRight",
                                        "Backslash",
                                        "KeyA",
                                        "KeyS",
                                        "KeyD",
                                        "KeyF",
                                        "KeyG",
                                        "KeyH",
                                        "KeyJ",
                                        "KeyK",
                                        "KeyL",
                                        "Semicolon",
                                        "Quote",
                                        "Enter",
                                        "KeyZ",
                                        "KeyX",
                                        "KeyC",
                                        "KeyV",
                                        "KeyB",
                                        "KeyN",
                                        "KeyM",
                                        "Comma",
                                        "Period",
                                        "Slash",
                                        "Space",
                                        "Escape",
                                        "F1",
                                        "F2",
                                        "F3",
                                        "F4",
                                        "F5",
                                        "F6",
                                        "F7",
                                        "F8",
                                        "F9",
                                        "F10",
                                        "F11",
                                        "F12",
                                        "Insert",
                                        "Delete",
                                        "Home",
                                        "End",
                                        "PageUp",
                                        "PageDown",
                                        "ArrowUp",
                                        "ArrowDown",
                                        "ArrowLeft",
                                        "ArrowRight",
                                        "Numpad0",
                                        "Numpad1",
                                        "Numpad2",
                                        "Numpad3",
                                        "Numpad4",
                                        "Numpad5",
                                        "Numpad6",
                                        "Numpad7",
                                        "Numpad8",
                                        "Numpad9",
                                        "NumpadDecimal",
                                        "NumpadDivide",
                                        "NumpadMultiply",
                                        "NumpadSubtract",
                                        "NumpadAdd",
                                        "NumpadEnter"};
  std::set<HostKey> seen;
  for (std::string_view code : codes) {
    const HostKey key = keyOf(code);
    EXPECT_NE(key, HostKey::None) << code;
    EXPECT_TRUE(seen.insert(key).second) << code << " repeats a key";
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(HostKey::KeypadEnter));
}

TEST(PageInput, CodesGiveTheBiosTexts) {
  pc::KeyModifiers shift, numLock;
  shift.shift = true;
  numLock.numLock = true;
  EXPECT_EQ(pc::pcKeyText(keyOf("ArrowUp"), {}), pc::KeyText::extended(72));
  EXPECT_EQ(pc::pcKeyText(keyOf("Equal"), shift), pc::KeyText::character('+'));
  EXPECT_EQ(pc::pcKeyText(keyOf("Numpad8"), numLock), pc::KeyText::character('8'));
  EXPECT_EQ(pc::pcKeyText(keyOf("Numpad8"), {}), pc::KeyText::extended(72));
}

TEST(PageInput, StandardGamepadButtons) {
  using host::ControllerButton;
  const std::pair<int, std::optional<ControllerButton>> cases[] = {
      {0, ControllerButton::A},
      {1, ControllerButton::B},
      {2, ControllerButton::X},
      {3, ControllerButton::Y},
      {4, ControllerButton::LeftShoulder},
      {5, ControllerButton::RightShoulder},
      {6, std::nullopt},  // triggers
      {7, std::nullopt},
      {8, ControllerButton::Back},
      {9, ControllerButton::Start},
      {10, std::nullopt},  // stick presses
      {11, std::nullopt},
      {12, ControllerButton::DpadUp},
      {13, ControllerButton::DpadDown},
      {14, ControllerButton::DpadLeft},
      {15, ControllerButton::DpadRight},
      {16, std::nullopt},  // home
      {-1, std::nullopt},
  };
  for (const auto& [index, button] : cases) {
    EXPECT_EQ(host::buttonOfStandardGamepad(index), button) << index;
  }
}

}  // namespace
