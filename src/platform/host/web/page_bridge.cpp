/*
 * Passes the program's calls to the page's JavaScript object pageHost and brings the results back.
 * Apart from the clock, which Emscripten supplies, each wrapper in host::pageHost calls one of the
 * JavaScript functions defined above it, turning bools into ints and back. Two of these functions
 * are asynchronous and suspend the program through Asyncify; the others are plain calls.
 */
#include "platform/host/web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(void, hostStart, (void* backend, char* codeBuffer, int codeBufferSize), {
  pageHost.start(backend, codeBuffer, codeBufferSize);
});
// The await holds the program's stack until the page's promise settles, and the page can call into
// the program meanwhile.
EM_ASYNC_JS(void, hostSleep, (double milliseconds, int wakeOnInput), {
  await pageHost.sleep(milliseconds, wakeOnInput !== 0);
});
EM_JS(void, hostDraw, (const void* rgba), { pageHost.draw(rgba); });
EM_JS(void, hostLayout, (int x, int y, int width, int height, int multipleX, int multipleY), {
  pageHost.layout(x, y, width, height, multipleX, multipleY);
});
EM_JS(void, hostIdle, (int paused), { pageHost.idle(paused !== 0); });
EM_JS(int, hostGamepadButtons, (), { return pageHost.gamepadButtons(); });
EM_JS(int, hostGamepadsPolled, (), { return pageHost.gamepadsSeen ? 1 : 0; });
EM_JS(void, hostRetraced, (), { pageHost.retraced(); });
// Strings cross as addresses in the program's memory. UTF8ToString copies each up to its zero
// byte, so they must be terminated.
EM_JS(void, hostOffer, (const char* path, const char* name, const char* type), {
  pageHost.offer(UTF8ToString(path), UTF8ToString(name), UTF8ToString(type));
});
EM_JS(void, hostShowMessage, (const char* text), { pageHost.showMessage(UTF8ToString(text)); });
EM_JS(void, hostEnded, (int status), { pageHost.ended(status); });
// The refresh travels as a double, JavaScript's ordinary number, which is exact for whole numbers
// up to 2^53.
EM_JS(int, hostSeekDrawn, (double refresh), { return pageHost.seekDrawn(refresh) ? 1 : 0; });
EM_JS(void, hostGameStarted, (), { pageHost.gameStarted(); });
EM_JS(void, hostGameEnded, (double start, int outcome, int score, int frames), {
  pageHost.gameEnded(start, outcome, score, frames);
});
// This promise never resolves, so nothing after the call runs.
EM_ASYNC_JS(void, hostHalt, (), { await new Promise(function() {}); });
// clang-format on

}  // namespace

namespace host::pageHost {

void start(void* backend, char* codeBuffer, int codeBufferSize) {
  hostStart(backend, codeBuffer, codeBufferSize);
}

double now() {
  return emscripten_get_now();
}

void sleep(double milliseconds, bool wakeOnInput) {
  hostSleep(milliseconds, wakeOnInput ? 1 : 0);
}

void halt() {
  hostHalt();
  // Keeps the [[noreturn]] promise in the compiler's eyes, since hostHalt is declared as an
  // ordinary function that returns.
  std::abort();  // not reached
}

void draw(const void* rgba) {
  hostDraw(rgba);
}

void layout(int x, int y, int width, int height, int multipleX, int multipleY) {
  hostLayout(x, y, width, height, multipleX, multipleY);
}

void idle(bool paused) {
  hostIdle(paused ? 1 : 0);
}

int gamepadButtons() {
  return hostGamepadButtons();
}

bool gamepadsPolled() {
  return hostGamepadsPolled() != 0;
}

void retraced() {
  hostRetraced();
}

void offer(const char* path, const char* name, const char* type) {
  hostOffer(path, name, type);
}

void showMessage(const char* text) {
  hostShowMessage(text);
}

void gameStarted() {
  hostGameStarted();
}

void gameEnded(double start, int outcome, int score, int frames) {
  hostGameEnded(start, outcome, score, frames);
}

bool seekDrawn(double refresh) {
  return hostSeekDrawn(refresh) != 0;
}

void ended(int status) {
  hostEnded(status);
}

}  // namespace host::pageHost
