#pragma once
// What the browser reports of keys and game controllers, in the terms the other back ends use:
// physical keys by USB usage code (then the PC key texts of platform/pc/keyboard/us_layout.h
// through the table in platform/host/usb_keys.h, as in the window), controller buttons by name.
// Pure, so that it is tested natively.

#include <optional>
#include <string_view>

#include "platform/host/controller.h"

namespace host {

// The USB usage code of the physical key that a KeyboardEvent.code names ("KeyA", "ArrowUp",
// "Numpad7", ...); 0 for names the PC keyboard has no key for.
int usageOfDomCode(std::string_view code);

// The button at an index of the browser's standard gamepad layout; nothing for the sticks'
// buttons, the triggers and the home button, which the game does not use.
std::optional<ControllerButton> buttonOfStandardGamepad(int index);

// Buttons of the standard layout, as bits of the mask the page reports each refresh.
constexpr int standardGamepadButtons = 16;

}  // namespace host
