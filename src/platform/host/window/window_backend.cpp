// The desktop window. SDL is used from the main thread only (window, renderer, events); the game
// runs on a thread of its own and meets the main thread in `Shared`. The game thread publishes
// the visible page and palette whenever they change, the main thread shows the newest published
// picture; key presses travel the other way.
//
// For measuring: ZOOMRATH_TICK_LOG=FILE writes the time of every retrace return in microseconds
// since the window back end started, one a line; ZOOMRATH_FIRST_PICTURE_LOG=FILE writes the wall
// clock time (nanoseconds since the epoch) at which the first picture was presented;
// ZOOMRATH_PRESENT_LOG=FILE writes a line for every picture presented. The game's thread is
// named "game", so that its share of the CPU can be told from the window's.

#include "platform/host/window/window_backend.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sys/prctl.h>
#endif

#include "platform/host/png.h"
#include "platform/host/script_player.h"
#include "platform/host/usb_keys.h"
#include "platform/host/picture_layout.h"
#include "platform/host/window/window_view.h"
#include "platform/host/window/x11_window.h"
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/screen.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// Presses waiting for the game beyond this are dropped here; the game's own buffer holds 15.
constexpr std::size_t pendingKeyLimit = 64;
// The last stretch before a tick is waited out by polling the clock: sleeping alone can wake a
// few hundred microseconds late. The game thread asks for the smallest timer slack the system
// gives, so that its sleeps end close to when they should and the stretch can stay short.
constexpr auto spinMargin = std::chrono::microseconds(250);
// How long a closed window waits for the game thread to end the program before the main thread
// ends it alone (the game thread polls at least once a refresh, so this is only a safety net).
constexpr Uint32 closeGraceMs = 2000;

// A press from the keyboard, or a controller button whose key the game thread chooses when it
// delivers it (the key depends on the screen and the bindings at that moment).
struct Incoming {
  pc::KeyText key;
  std::optional<ControllerButton> button;
};

// Everything both threads touch. Fields are guarded by `mutex` unless atomic.
struct Shared {
  std::mutex mutex;
  std::condition_variable gameWakes;  // keys arrived, the window closed, the display restored
  Picture picture;
  std::uint64_t pictureSerial = 0;
  std::deque<Incoming> keys;
  bool restoreRequested = false;
  bool displayRestored = false;
  std::optional<int> exitStatus;   // the game thread asks the main thread to end the process
  std::optional<int> gameStatus;   // `game` returned
  std::atomic<int> endStatus{-1};  // the main thread asks the game thread to end (window closed)
  // Set once the game thread is ending the program or showing a fatal message: a closed window
  // then needs no forced end.
  std::atomic<bool> gameEnding{false};
  std::atomic<bool> wakePending{false};
  // A Print Screen picture could not be written: the run then ends with status 2.
  std::atomic<bool> screenshotFailed{false};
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
  WindowBackend(Shared& shared, std::optional<Script> replay)
      : shared_(shared), origin_(Clock::now()) {
    if (const char* path = std::getenv("ZOOMRATH_TICK_LOG")) tickLog_ = std::fopen(path, "w");
    if (replay) player_.emplace(std::move(*replay));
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
    // On X the box is shown by a child process, which ends through exit() when the display goes
    // away: whatever the output files still hold in their buffers would then be written twice.
    std::fflush(nullptr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, windowTitle, message.c_str(), nullptr);
  }

  [[noreturn]] void exitProgram(int status) override {
    exiting_ = true;
    shared_.gameEnding = true;
    const int ending = runBeforeExit(status);
    restoreDisplay();
    std::fflush(nullptr);
    std::unique_lock lock(shared_.mutex);
    shared_.exitStatus = ending;
    shared_.wakeMain();
    // The main thread ends the process once it is out of SDL; until then this thread sleeps.
    for (;;) shared_.gameWakes.wait(lock);
  }

  // The normal end: `game` returned.
  void finish(int status) {
    const int ending = runBeforeExit(status);
    std::fflush(nullptr);
    std::lock_guard lock(shared_.mutex);
    shared_.gameStatus = ending;
    shared_.wakeMain();
  }

  bool ownOutputFailed() const override {
    return (player_ && player_->snapFailed()) || shared_.screenshotFailed;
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
    if (player_) replayDue();
  }

  void deliverKeys(bool idle) override {
    publish();
    endIfClosed();
    if (player_) {
      replayKeys(idle);
      return;
    }
    std::deque<Incoming> arrived;
    {
      std::unique_lock lock(shared_.mutex);
      if (idle && shared_.keys.empty()) {
        shared_.gameWakes.wait_until(
            lock, nextTick(), [this] { return !shared_.keys.empty() || shared_.endStatus >= 0; });
      }
      arrived.swap(shared_.keys);
    }
    for (const Incoming& press : arrived) {
      const pc::KeyText key = press.button ? controllerKey(*press.button) : press.key;
      if (!key.empty()) enterPress(key);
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

  // A replay: live presses are dropped, an idle poll waits out its whole refresh, and the
  // script's presses enter at the refreshes they were recorded in.
  void replayKeys(bool idle) {
    {
      std::unique_lock lock(shared_.mutex);
      shared_.keys.clear();
      if (idle) {
        if (player_->done() && buffer()->empty()) {
          lock.unlock();
          exitProgram(0);
        }
        shared_.gameWakes.wait_until(lock, nextTick(), [this] { return shared_.endStatus >= 0; });
      }
    }
    endIfClosed();
    replayDue();
  }

  void replayDue() {
    player_->runDue(
        refreshes(), [this](pc::KeyText press) { return enterPress(press); }, *screen());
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
  std::optional<ScriptPlayer> player_;
};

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

std::optional<ControllerButton> buttonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_X: return ControllerButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return ControllerButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ControllerButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ControllerButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::DpadRight;
    default: return std::nullopt;
  }
}

// Print Screen: the picture shown, as zoomrath-NNN.png in the current folder, never over an
// existing file. False when the picture could not be written.
bool saveScreenshot(const Picture& shown) {
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "zoomrath-%03d.png", n);
    std::error_code error;
    if (std::filesystem::exists(name, error) || error) continue;
    if (!writePng(name, pc::pageWidth, pc::pageHeight, shownPicture(shown.pixels, shown.palette))) {
      std::fprintf(stderr, "zoomrath: cannot write the picture %s\n", name);
      return false;
    }
    return true;
  }
  std::fprintf(stderr, "zoomrath: zoomrath-001.png to zoomrath-999.png all exist\n");
  return false;
}

void logFirstPicture() {
  const char* path = std::getenv("ZOOMRATH_FIRST_PICTURE_LOG");
  if (path == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (std::FILE* log = std::fopen(path, "w")) {
    std::fprintf(log, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(log);
  }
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
  takeXFailuresAsClose();
  SDL_StopTextInput();
  // Controllers are welcome but not needed: without the subsystem the keyboard still plays. The
  // scan for them waits until the first picture is on the screen.
  bool controllers = false;
  std::map<SDL_JoystickID, SDL_GameController*> openControllers;

  // On the heap: the exits below end the process without unwinding this frame, while the game
  // thread may still be waiting on these.
  auto* shared = new Shared;
  shared->wakeEvent = SDL_RegisterEvents(1);
  auto* backend = new WindowBackend(*shared, settings.replay);
  WindowView view(settings);
  Picture shown;
  std::uint64_t shownSerial = 0;
  bool restored = false;
  std::optional<Uint32> closedAt;
  bool firstPictureLogged = false;
  bool windowLost = false;  // destroyed from outside: see takeXFailuresAsClose
  std::FILE* presentLog = nullptr;
  if (const char* path = std::getenv("ZOOMRATH_PRESENT_LOG")) presentLog = std::fopen(path, "w");

  std::thread gameThread([&game, backend] {
#if defined(__linux__)
    pthread_setname_np(pthread_self(), "game");
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    backend->finish(game(*backend));
  });
  // Ready but unseen until the program enters the graphics mode; a failure here is met again
  // at the first picture.
  if (!view.open()) view.close();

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
        if (what == SDL_WINDOWEVENT_CLOSE) {
          if (event.window.data1 == windowLostMark) windowLost = true;
          requestEnd(0);
        }
        if (what == SDL_WINDOWEVENT_SIZE_CHANGED) view.keepWithinLimits();
        if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED) redraw = true;
      } else if (event.type == SDL_RENDER_DEVICE_RESET) {
        view.dropTextures();
        redraw = true;
      } else if (event.type == SDL_RENDER_TARGETS_RESET) {
        redraw = true;
      } else if (event.type == SDL_CONTROLLERDEVICEADDED && controllers) {
        // Also sent at start for every controller already plugged in.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
          openControllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        }
      } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (const auto it = openControllers.find(event.cdevice.which);
            it != openControllers.end()) {
          SDL_GameControllerClose(it->second);
          openControllers.erase(it);
        }
      } else if (event.type == SDL_CONTROLLERBUTTONDOWN && view.isOpen()) {
        const auto button = buttonOf(event.cbutton.button);
        if (!button) continue;
        std::lock_guard lock(shared->mutex);
        if (shared->keys.size() < pendingKeyLimit) shared->keys.push_back({{}, button});
        shared->gameWakes.notify_all();
      } else if (event.type == SDL_KEYDOWN && view.isOpen()) {
        const SDL_Keysym key = event.key.keysym;
        if (isEnter(key.scancode) && (key.mod & KMOD_ALT) != 0) {
          if (event.key.repeat == 0) view.toggleFullscreen();
          continue;
        }
        if (key.scancode == SDL_SCANCODE_PRINTSCREEN) {
          if (event.key.repeat == 0 && shownSerial != 0 && !saveScreenshot(shown)) {
            shared->screenshotFailed = true;
          }
          continue;
        }
        const pc::KeyText text = pc::pcKeyText(hostKeyOfUsage(key.scancode), modifiersOf(key.mod));
        if (text.empty()) continue;
        std::lock_guard lock(shared->mutex);
        if (shared->keys.size() < pendingKeyLimit) shared->keys.push_back({text, std::nullopt});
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
    if (!view.isCreated() && !view.open()) {
      std::fprintf(stderr, "zoomrath: the window cannot be opened (%s)\n", SDL_GetError());
      view.close();
      restored = true;
      requestEnd(1);
      continue;
    }
    // Shown with its first picture; what the first picture does not need starts after it.
    view.show();
    view.present(shown);
    if (presentLog != nullptr) {
      std::fputs("present\n", presentLog);
      std::fflush(presentLog);
    }
    if (!firstPictureLogged) {
      firstPictureLogged = true;
      logFirstPicture();
      controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
  }

  view.close();
  std::optional<int> exitStatus, gameStatus;
  {
    std::lock_guard lock(shared->mutex);
    exitStatus = shared->exitStatus;
    gameStatus = shared->gameStatus;
  }
  if (exitStatus) {
    if (!windowLost) SDL_Quit();
    std::exit(*exitStatus);
  }
  gameThread.join();
  delete backend;
  delete shared;
  if (!windowLost) SDL_Quit();
  return *gameStatus;
}

}  // namespace host
