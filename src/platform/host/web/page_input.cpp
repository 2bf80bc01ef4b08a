#include "platform/host/web/page_input.h"

#include <array>
#include <utility>

namespace host {

namespace {

using Name = std::pair<std::string_view, int>;

// KeyboardEvent.code names of the keys that usb_keys.h knows, with their usage codes. Letters and
// digits are spelled out by the functions below.
constexpr std::array<Name, 61> namedKeys{{
    {"Enter", 40},
    {"Escape", 41},
    {"Backspace", 42},
    {"Tab", 43},
    {"Space", 44},
    {"Minus", 45},
    {"Equal", 46},
    {"BracketLeft", 47},
    {"BracketRight", 48},
    {"Backslash", 49},
    {"IntlHash", 50},
    {"Semicolon", 51},
    {"Quote", 52},
    {"Backquote", 53},
    {"Comma", 54},
    {"Period", 55},
    {"Slash", 56},
    {"F1", 58},
    {"F2", 59},
    {"F3", 60},
    {"F4", 61},
    {"F5", 62},
    {"F6", 63},
    {"F7", 64},
    {"F8", 65},
    {"F9", 66},
    {"F10", 67},
    {"F11", 68},
    {"F12", 69},
    {"Insert", 73},
    {"Home", 74},
    {"PageUp", 75},
    {"Delete", 76},
    {"End", 77},
    {"PageDown", 78},
    {"ArrowRight", 79},
    {"ArrowLeft", 80},
    {"ArrowDown", 81},
    {"ArrowUp", 82},
    {"NumpadDivide", 84},
    {"NumpadMultiply", 85},
    {"NumpadSubtract", 86},
    {"NumpadAdd", 87},
    {"NumpadEnter", 88},
    {"Numpad1", 89},
    {"Numpad2", 90},
    {"Numpad3", 91},
    {"Numpad4", 92},
    {"Numpad5", 93},
    {"Numpad6", 94},
    {"Numpad7", 95},
    {"Numpad8", 96},
    {"Numpad9", 97},
    {"Numpad0", 98},
    {"NumpadDecimal", 99},
    {"IntlBackslash", 100},
    // Keys that have a usage code but give the PC no press: known, so that they are not
    // mistaken for unknown names.
    {"CapsLock", 57},
    {"PrintScreen", 70},
    {"ScrollLock", 71},
    {"Pause", 72},
    {"NumLock", 83},
}};

// "KeyA".."KeyZ" and "Digit0".."Digit9": one letter or digit after a fixed prefix.
int usageOfLetterOrDigit(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return 4 + (code[3] - 'A');
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    return code[5] == '0' ? 39 : 30 + (code[5] - '1');
  }
  return 0;
}

}  // namespace

int usageOfDomCode(std::string_view code) {
  if (const int usage = usageOfLetterOrDigit(code); usage != 0) return usage;
  for (const auto& [name, usage] : namedKeys) {
    if (name == code) return usage;
  }
  return 0;
}

std::optional<ControllerButton> buttonOfStandardGamepad(int index) {
  switch (index) {
    case 0: return ControllerButton::A;
    case 1: return ControllerButton::B;
    case 2: return ControllerButton::X;
    case 3: return ControllerButton::Y;
    case 4: return ControllerButton::LeftShoulder;
    case 5: return ControllerButton::RightShoulder;
    case 8: return ControllerButton::Back;
    case 9: return ControllerButton::Start;
    case 12: return ControllerButton::DpadUp;
    case 13: return ControllerButton::DpadDown;
    case 14: return ControllerButton::DpadLeft;
    case 15: return ControllerButton::DpadRight;
    default: return std::nullopt;
  }
}

}  // namespace host
