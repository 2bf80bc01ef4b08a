// The window's meeting point of its two threads: waking the main thread, handing on presses.
#include "platform/host/window/window_shared.h"

#include <SDL.h>

namespace host {

void WindowShared::wakeMain() {
  if (wakePending.exchange(true)) return;
  SDL_Event event{};
  event.type = wakeEvent;
  if (SDL_PushEvent(&event) <= 0) wakePending = false;
}

void WindowShared::offerPress(Incoming press) {
  std::lock_guard lock(mutex);
  if (keys.size() < pendingPressLimit) keys.push_back(press);
  gameWakes.notify_all();
}

}  // namespace host
