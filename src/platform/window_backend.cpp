// The desktop window. SDL is used from the main thread only (window, renderer, events); the game
// runs on a thread of its own and meets the main thread in `Shared`. The game thread publishes
// the visible page and palette whenever they change, the main thread shows the newest published
// picture; key presses travel the other way.
//
// ZOOMRATH_TICK_LOG=FILE writes, for measuring the pacing, the time of every retrace return in
// microseconds since the window back end started, one a line.

#include "platform/window_backend.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/pc_keyboard.h"
#include "platform/screen.h"
#include "platform/usb_keys.h"
#include "platform/window_layout.h"
#include "platform/window_view.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Presses waiting for the game beyond this are dropped here; the game's own buffer holds 15.
constexpr std::size_t pendingKeyLimit = 64;
// The last stretch before a tick is waited out by polling the clock: sleeping alone can wake a
// few hundred microseconds late.
constexpr auto spinMargin = std::chrono::microseconds(1000);
// How long a closed window waits for the game thread to end the program before the main thread
// ends it alone (the game thread polls at least once a refresh, so this is only a safety net).
constexpr Uint32 closeGraceMs = 2000;

// Everything both threads touch. Fields are guarded by `mutex` unless atomic.
struct Shared {
  std::mutex mutex;
  std::condition_variable gameWakes;  // keys arrived, the window closed, the display restored
  Picture picture;
  std::uint64_t pictureSerial = 0;
  std::deque<KeyText> keys;
  bool restoreRequested = false;
  bool displayRestored = false;
  std::optional<int> exitStatus;   // the game thread asks the main thread to end the process
  std::optional<int> gameStatus;   // `game` returned
  std::atomic<int> endStatus{-1};  // the main thread asks the game thread to end (window closed)
  // Set once the game thread is ending the program or showing a fatal message: a closed window
  // then needs no forced end.
  std::atomic<bool> gameEnding{false};
  std::atomic<bool> wakePending{false};
  Uint32 wakeEvent = 0;

  // Wakes the main thread out of SDL_WaitEvent; one wake-up event at a time is enough.
  void wakeMain() {
    if (wakePending.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEvent;
    if (SDL_PushEvent(&event) <= 0) wakePending = false;
  }
};

class WindowBackend final : public Backend {
 public:
  explicit WindowBackend(Shared& shared) : shared_(shared), origin_(Clock::now()) {
    if (const char* path = std::getenv("ZOOMRATH_TICK_LOG")) tickLog_ = std::fopen(path, "w");
  }

  void restoreDisplay() override {
    if (restored_) return;
    restored_ = true;
    std::unique_lock lock(shared_.mutex);
    shared_.restoreRequested = true;
    shared_.wakeMain();
    shared_.gameWakes.wait(lock, [this] { return shared_.displayRestored; });
  }

  void showFatalMessage(std::string_view text) override {
    shared_.gameEnding = true;
    const std::string message(text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, windowTitle, message.c_str(), nullptr);
  }

  [[noreturn]] void exitProgram(int status) override {
    exiting_ = true;
    shared_.gameEnding = true;
    runBeforeExit();
    restoreDisplay();
    std::fflush(nullptr);
    std::unique_lock lock(shared_.mutex);
    shared_.exitStatus = status;
    shared_.wakeMain();
    // The main thread ends the process once it is out of SDL; until then this thread sleeps.
    for (;;) shared_.gameWakes.wait(lock);
  }

  // The normal end: `game` returned.
  void finish(int status) {
    runBeforeExit();
    std::fflush(nullptr);
    std::lock_guard lock(shared_.mutex);
    shared_.gameStatus = status;
    shared_.wakeMain();
  }

 protected:
  void waitForRetrace() override {
    publish();
    endIfClosed();
    const Clock::time_point tick = nextTick();
    std::this_thread::sleep_until(tick - spinMargin);
    while (Clock::now() < tick) std::this_thread::yield();
    if (tickLog_ != nullptr) {
      const auto micros =
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - origin_).count();
      std::fprintf(tickLog_, "%lld\n", static_cast<long long>(micros));
    }
    endIfClosed();
  }

  void deliverKeys(bool idle) override {
    publish();
    endIfClosed();
    {
      std::unique_lock lock(shared_.mutex);
      if (idle && shared_.keys.empty()) {
        shared_.gameWakes.wait_until(
            lock, nextTick(), [this] { return !shared_.keys.empty() || shared_.endStatus >= 0; });
      }
      while (!shared_.keys.empty()) {
        enterPress(shared_.keys.front());
        shared_.keys.pop_front();
      }
    }
    endIfClosed();
  }

 private:
  Clock::time_point nextTick() const {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - origin_).count();
    return origin_ + std::chrono::nanoseconds(nextRetraceAfter(elapsed));
  }

  // Hands the picture on the display to the main thread when it differs from the last one.
  // Nothing is shown before the program first selects the graphics mode.
  void publish() {
    if (restored_ || !screen()->inGraphicsMode()) return;
    if (published_ && last_.pixels == screen()->visiblePage() &&
        last_.palette == screen()->palette()) {
      return;
    }
    last_.pixels = screen()->visiblePage();
    last_.palette = screen()->palette();
    published_ = true;
    std::lock_guard lock(shared_.mutex);
    shared_.picture = last_;
    ++shared_.pictureSerial;
    shared_.wakeMain();
  }

  // Work run by exitProgram may still draw and wait; it must not start a second exit.
  void endIfClosed() {
    const int status = shared_.endStatus;
    if (status >= 0 && !exiting_) exitProgram(status);
  }

  Shared& shared_;
  Clock::time_point origin_;
  std::FILE* tickLog_ = nullptr;
  Picture last_;
  bool published_ = false;
  bool restored_ = false;
  bool exiting_ = false;
};

KeyModifiers modifiersOf(Uint16 mod) {
  KeyModifiers m;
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

int runInWindow(const WindowSettings& settings, const std::function<int(Backend&)>& game) {
  // Ctrl+C in the terminal keeps its usual meaning instead of becoming a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A window on the desktop should not switch the desktop's compositing off.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zoomrath: no window can be opened (%s); --headless runs without one\n",
                 SDL_GetError());
    return 1;
  }
  // Without a display SDL falls back to drivers whose windows nobody sees; a player would face a
  // program that waits for keys from nowhere. Only an explicit SDL_VIDEODRIVER may choose them.
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string_view driver = current != nullptr ? current : "";
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (chosen == nullptr || *chosen == '\0')) {
    SDL_Quit();
    std::fprintf(stderr, "zoomrath: no display to open a window on; --headless runs without one\n");
    return 1;
  }
  SDL_StopTextInput();

  // On the heap: the exits below end the process without unwinding this frame, while the game
  // thread may still be waiting on these.
  auto* shared = new Shared;
  shared->wakeEvent = SDL_RegisterEvents(1);
  auto* backend = new WindowBackend(*shared);
  WindowView view(settings);
  Picture shown;
  std::uint64_t shownSerial = 0;
  bool restored = false;
  std::optional<Uint32> closedAt;

  std::thread gameThread([&game, backend] { backend->finish(game(*backend)); });

  // Asks the game to end with `status` at its next retrace or poll.
  auto requestEnd = [&](int status) {
    if (closedAt) return;
    closedAt = SDL_GetTicks();
    std::lock_guard lock(shared->mutex);
    shared->endStatus = status;
    shared->gameWakes.notify_all();
  };

  for (;;) {
    bool redraw = false;
    SDL_Event event;
    const bool got = closedAt ? SDL_WaitEventTimeout(&event, 50) != 0 : SDL_WaitEvent(&event) != 0;
    for (bool more = got; more; more = SDL_PollEvent(&event) != 0) {
      if (event.type == shared->wakeEvent) {
        shared->wakePending = false;
      } else if (event.type == SDL_QUIT) {
        requestEnd(0);
      } else if (event.type == SDL_WINDOWEVENT) {
        const Uint8 what = event.window.event;
        if (what == SDL_WINDOWEVENT_CLOSE) requestEnd(0);
        if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED) redraw = true;
      } else if (event.type == SDL_RENDER_DEVICE_RESET) {
        view.dropTextures();
        redraw = true;
      } else if (event.type == SDL_RENDER_TARGETS_RESET) {
        redraw = true;
      } else if (event.type == SDL_KEYDOWN && view.isOpen()) {
        const SDL_Keysym key = event.key.keysym;
        if (isEnter(key.scancode) && (key.mod & KMOD_ALT) != 0) {
          if (event.key.repeat == 0) view.toggleFullscreen();
          continue;
        }
        const KeyText text = pcKeyText(hostKeyOfUsage(key.scancode), modifiersOf(key.mod));
        if (text.empty()) continue;
        std::lock_guard lock(shared->mutex);
        if (shared->keys.size() < pendingKeyLimit) shared->keys.push_back(text);
        shared->gameWakes.notify_all();
      }
    }

    std::optional<int> exitStatus, gameStatus;
    bool restore = false, fresh = false;
    {
      std::lock_guard lock(shared->mutex);
      exitStatus = shared->exitStatus;
      gameStatus = shared->gameStatus;
      restore = shared->restoreRequested && !shared->displayRestored;
      if (!restored && shared->pictureSerial != shownSerial) {
        shown = shared->picture;
        shownSerial = shared->pictureSerial;
        fresh = true;
      }
    }
    if (restore) {
      view.close();
      restored = true;
      std::lock_guard lock(shared->mutex);
      shared->displayRestored = true;
      shared->gameWakes.notify_all();
    }
    if (exitStatus || gameStatus) break;
    if (closedAt && !shared->gameEnding && SDL_GetTicks() - *closedAt > closeGraceMs) {
      // The game thread is stuck outside its polls: end without its end-of-run work.
      view.close();
      std::fflush(nullptr);
      std::_Exit(shared->endStatus);
    }
    if (restored || (!fresh && !redraw) || shownSerial == 0) continue;
    if (!view.isOpen() && !view.open()) {
      std::fprintf(stderr, "zoomrath: the window cannot be opened (%s)\n", SDL_GetError());
      view.close();
      restored = true;
      requestEnd(1);
      continue;
    }
    view.present(shown);
  }

  view.close();
  std::optional<int> exitStatus, gameStatus;
  {
    std::lock_guard lock(shared->mutex);
    exitStatus = shared->exitStatus;
    gameStatus = shared->gameStatus;
  }
  if (exitStatus) {
    SDL_Quit();
    std::exit(*exitStatus);
  }
  gameThread.join();
  delete backend;
  delete shared;
  SDL_Quit();
  return *gameStatus;
}

}  // namespace platform
