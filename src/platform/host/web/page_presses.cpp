/*
 * Turns keys, touch buttons and controller masks into presses in one queue, which takeAll empties;
 * they all go through add, the one place that drops presses.
 */
#include "platform/host/web/page_presses.h"

#include "platform/host/usb_keys.h"
#include "platform/host/web/page_input.h"
#include "platform/pc/keyboard/keys.h"
#include "platform/pc/keyboard/us_layout.h"

namespace host {

bool PagePresses::keyDown(std::string_view code, int modifierBits) {
  pc::KeyModifiers modifiers;
  modifiers.shift = (modifierBits & 1) != 0;
  modifiers.ctrl = (modifierBits & 2) != 0;
  modifiers.alt = (modifierBits & 4) != 0;
  modifiers.capsLock = (modifierBits & 8) != 0;
  modifiers.numLock = (modifierBits & 16) != 0;
  const pc::KeyText text = pc::pcKeyText(hostKeyOfUsage(usageOfDomCode(code)), modifiers);
  if (text.empty()) return false;
  // The result is true even if add drops the press: it tells only that the key has a text.
  add({text, std::nullopt});
  return true;
}

bool PagePresses::buttonDown(int index) {
  const auto button = buttonOfStandardGamepad(index);
  if (!button) return false;
  add({{}, button});
  return true;
}

bool PagePresses::codeDown(int code) {
  const pc::KeyText text = pc::pressOfCode(code);
  if (text.empty()) return false;
  add({text, std::nullopt});
  return true;
}

void PagePresses::controllersHeld(int buttons) {
  const int pressed = buttons & ~held_;
  // Stored before the early return, so that a release is remembered and the next push counts
  // again. Held 3, then 6, gives pressed 4: index 2 alone.
  held_ = buttons;
  if (pressed == 0) return;
  for (int index = 0; index < standardGamepadButtons; ++index) {
    const auto button = buttonOfStandardGamepad(index);
    if ((pressed & (1 << index)) != 0 && button) add({{}, button});
  }
}

std::deque<Incoming> PagePresses::takeAll() {
  std::deque<Incoming> taken;
  taken.swap(waiting_);
  return taken;
}

void PagePresses::add(Incoming press) {
  // When the queue is full the newest press is lost; those waiting stay.
  if (!ignoring_ && waiting_.size() < pendingPressLimit) waiting_.push_back(std::move(press));
}

}  // namespace host
