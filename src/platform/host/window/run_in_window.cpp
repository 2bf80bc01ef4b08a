// The desktop window. SDL is used from the main thread only (window, renderer, events); the game
// runs on a thread of its own (WindowGameBackend) and meets the main thread in WindowShared. The
// game thread publishes the visible page and palette whenever they change, the main thread shows
// the newest published picture; key presses travel the other way.
//
// For measuring: ZOOMRATH_FIRST_PICTURE_LOG=FILE writes the wall clock time (nanoseconds since
// the epoch) at which the first picture was presented; ZOOMRATH_PRESENT_LOG=FILE writes a line for
// every picture presented: the steady clock's time in microseconds once it was handed to the
// display. The game's thread is named "game", so that its share of the CPU can be
// told from the window's.

#include "platform/host/window/run_in_window.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "platform/host/window/window_controllers.h"
#include "platform/host/window/window_game_backend.h"
#include "platform/host/window/window_keys.h"
#include "platform/host/window/window_message.h"
#include "platform/host/window/window_screenshot.h"
#include "platform/host/window/window_shared.h"
#include "platform/host/window/window_view.h"
#include "platform/host/window/x11_window.h"

namespace host {

namespace {

// How long a closed window waits for the game thread to end the program before the main thread
// ends it alone (the game thread polls at least once a refresh, so this is only a safety net).
constexpr Uint32 closeGraceMs = 2000;

// The window's two threads each work well under a millisecond a picture and then sleep until the
// next tick or picture. On a busy machine a woken thread may wait for another's whole time
// slice before it runs, and a picture comes late; asking the scheduler for a short slice (Linux
// 6.12 and later; ignored before) lets it run as soon as it wakes. Open to every user.
void askForShortSlices() {
#if defined(__linux__) && defined(SYS_sched_setattr)
  // The system call's argument, as the kernel lays it out (its first version, 48 bytes).
  struct SchedulingAttributes {
    std::uint32_t size = sizeof(SchedulingAttributes);
    std::uint32_t policy = 0;  // SCHED_OTHER, the ordinary policy
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    std::uint64_t runtime = 100 * 1000;  // ns: the shortest slice the scheduler takes
    std::uint64_t deadline = 0;
    std::uint64_t period = 0;
  } attributes;
  syscall(SYS_sched_setattr, 0, &attributes, 0);
#endif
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
  askForShortSlices();
  WindowControllers controllers;

  // On the heap: the exits below end the process without unwinding this frame, while the game
  // thread may still be waiting on these.
  auto* shared = new WindowShared;
  shared->wakeEvent = SDL_RegisterEvents(1);
  auto* backend = new WindowGameBackend(*shared, settings.replay);
  WindowView view(settings);
  Picture shown;
  std::uint64_t shownSerial = 0;
  sys::FileWriter files;  // how Print Screen's pictures reach the disk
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
    askForShortSlices();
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
      } else if (event.type == SDL_SYSWMEVENT) {
        if (screenSizeChanged(event)) view.followScreen();
      } else if (event.type == SDL_RENDER_DEVICE_RESET) {
        view.dropTextures();
        redraw = true;
      } else if (event.type == SDL_RENDER_TARGETS_RESET) {
        redraw = true;
      } else if (event.type == SDL_CONTROLLERDEVICEADDED) {
        controllers.added(event.cdevice.which);
      } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        controllers.removed(event.cdevice.which);
      } else if (event.type == SDL_CONTROLLERBUTTONDOWN && view.isOpen()) {
        const auto button = controllerButtonOf(event.cbutton.button);
        if (!button) continue;
        shared->offerPress({{}, button});
      } else if (event.type == SDL_KEYDOWN && view.isOpen()) {
        const SDL_Keysym key = event.key.keysym;
        if (isFullscreenToggle(key)) {
          if (event.key.repeat == 0) view.toggleFullscreen();
          continue;
        }
        if (key.scancode == SDL_SCANCODE_PRINTSCREEN) {
          if (event.key.repeat == 0 && shownSerial != 0 &&
              !saveScreenshot(shown, settings.picturesFolder, settings.keepAspect, files)) {
            shared->screenshotFailed = true;
          }
          continue;
        }
        const pc::KeyText text = pcKeyTextOf(key);
        if (text.empty()) continue;
        shared->offerPress({text, std::nullopt});
      }
    }

    std::optional<int> exitStatus, gameStatus;
    std::optional<std::string> fatalMessage;
    bool restore = false, fresh = false;
    {
      std::lock_guard lock(shared->mutex);
      if (!shared->fatalMessageClosed) fatalMessage = shared->fatalMessage;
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
    if (fatalMessage) {
      view.close();
      showMessageWindow(windowTitle, *fatalMessage);
      std::lock_guard lock(shared->mutex);
      shared->fatalMessageClosed = true;
      shared->gameWakes.notify_all();
      continue;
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
    view.present(shown, redraw);
    if (presentLog != nullptr) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::fprintf(presentLog, "%lld\n",
                   static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000);
      std::fflush(presentLog);
    }
    if (!firstPictureLogged) {
      firstPictureLogged = true;
      logFirstPicture();
      controllers.start();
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
