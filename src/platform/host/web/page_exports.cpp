// The page's calls into the program (page_host.js makes them); `backend` is the pointer the page
// was handed at the start. They come between the program's suspensions, never during its run.

#include <emscripten.h>

#include <cstdint>

#include "platform/host/web/page_backend.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int pageKeyDown(host::PageBackend* backend, int modifiers) {
  return backend->keyDown(modifiers) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pageResize(host::PageBackend* backend, int width, int height) {
  backend->resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void pageScreenshot(host::PageBackend* backend, int square) {
  backend->screenshot(square != 0);
}

EMSCRIPTEN_KEEPALIVE void pageSaveReplay(host::PageBackend* backend) {
  backend->saveReplay();
}

EMSCRIPTEN_KEEPALIVE int pageWriteReplay(host::PageBackend* backend) {
  return backend->writeLinkReplay() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pageButtonDown(host::PageBackend* backend, int index) {
  return backend->buttonDown(index) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pageCodeDown(host::PageBackend* backend, int code) {
  return backend->codeDown(code) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pageReplayPace(host::PageBackend* backend, int frames, int paused) {
  backend->setReplayPace(frames, paused != 0);
}

// A replay's seek forward to refresh `target` (every picture drawn when `drawEvery` is not 0),
// and the refreshes it has counted (doubles: whole numbers far beyond a long game's).
EMSCRIPTEN_KEEPALIVE void pageSeek(host::PageBackend* backend, double target, int drawEvery) {
  backend->seekReplay(static_cast<std::int64_t>(target), drawEvery != 0);
}

EMSCRIPTEN_KEEPALIVE double pageRefreshes(host::PageBackend* backend) {
  return static_cast<double>(backend->refreshes());
}
}
