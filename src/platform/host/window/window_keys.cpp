// Key presses from SDL turned into the PC's key texts.
#include "platform/host/window/window_keys.h"

#include <SDL.h>

#include "platform/host/usb_keys.h"
#include "platform/pc/keyboard/us_layout.h"

namespace host {

namespace {

// The shift, ctrl and alt masks each cover the left and the right key, so either one counts.
pc::KeyModifiers modifiersOf(Uint16 mod) {
  pc::KeyModifiers m;
  m.shift = (mod & KMOD_SHIFT) != 0;
  m.ctrl = (mod & KMOD_CTRL) != 0;
  m.alt = (mod & KMOD_ALT) != 0;
  m.capsLock = (mod & KMOD_CAPS) != 0;
  m.numLock = (mod & KMOD_NUM) != 0;
  return m;
}

bool isEnter(SDL_Scancode code) {
  return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

bool isFullscreenToggle(const SDL_Keysym& key) {
  return isEnter(key.scancode) && (key.mod & KMOD_ALT) != 0;
}

pc::KeyText pcKeyTextOf(const SDL_Keysym& key) {
  // SDL numbers its scancodes by USB usage, so the code passes on unconverted and the host's own
  // keyboard layout plays no part.
  return pc::pcKeyText(hostKeyOfUsage(key.scancode), modifiersOf(key.mod));
}

}  // namespace host
