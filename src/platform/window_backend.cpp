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
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/pc_keyboard.h"
#include "platform/screen.h"
#include "platform/usb_keys.h"
#include "platform/window_layout.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char windowTitle[] = "Zoomrath Quarn II";
// Presses waiting for the game beyond this are dropped here; the game's own buffer holds 15.
constexpr std::size_t pendingKeyLimit = 64;
// The last stretch before a tick is waited out by polling the clock: sleeping alone can wake a
// few hundred microseconds late.
constexpr auto spinMargin = std::chrono::microseconds(1000);
// How long a closed window waits for the game thread to end the program before the main thread
// ends it alone (the game thread polls at least once a refresh, so this is only a safety net).
constexpr Uint32 closeGraceMs = 2000;

struct Picture {
  Page pixels{};
  Palette palette{};
};

// Everything both threads touch. Fields are guarded by `mutex` unless atomic.
struct Shared {
  std::mutex mutex;
  std::condition_variable gameWakes;  // keys arrived, the window closed, the display restored
  Picture picture;
  std::uint64_t pictureSerial = 0;
  std::deque<KeyText> keys;
  bool restoreRequested = false;
  bool displayRestored = false;
  std::optional<int> exitStatus;  // the game thread asks the main thread to end the process
  std::optional<int> gameStatus;  // `game` returned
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
        shared_.gameWakes.wait_until(lock, nextTick(), [this] {
          return !shared_.keys.empty() || shared_.endStatus >= 0;
        });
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

// The window and its drawing; main thread only.
class View {
 public:
  explicit View(const WindowSettings& settings) : settings_(settings) {}
  ~View() { close(); }

  bool isOpen() const { return window_ != nullptr; }

  bool open() {
    const bool aspect = settings_.keepAspect;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop = {0, 1280, 1024, 0, nullptr};
    const int scale = chooseScale(settings_.scale, desktop.w, desktop.h, aspect);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               pageWidth * scale, logicalHeight(aspect) * scale, flags);
    if (window_ == nullptr) return false;
    SDL_SetWindowMinimumSize(window_, pageWidth, pageHeight);
    const Uint32 vsync = settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return false;
    fullscreen_ = settings_.fullscreen;
    SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
    return true;
  }

  void close() {
    dropTextures();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
  }

  void toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
  }

  // After a lost device every texture must be made anew.
  void dropTextures() {
    if (page_ != nullptr) SDL_DestroyTexture(page_);
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    page_ = enlarged_ = nullptr;
  }

  void present(const Picture& picture) {
    if (page_ == nullptr) {
      page_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                pageWidth, pageHeight);
      if (page_ == nullptr) return;
      SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
    }
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
      const Rgb c = picture.palette[i];
      colours[i] = 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
    }
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
      argb_[i] = colours[picture.pixels[i] & 15];
    }
    SDL_UpdateTexture(page_, nullptr, argb_, pageWidth * 4);

    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PictureLayout layout = layoutPicture(outputWidth, outputHeight, settings_.keepAspect);
    const SDL_Rect destination{layout.destination.x, layout.destination.y,
                               layout.destination.width, layout.destination.height};
    SDL_Texture* shown = enlarge(layout);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, shown, nullptr, &destination);
    SDL_RenderPresent(renderer_);
  }

 private:
  // The page enlarged nearest-neighbour by the layout's whole multiples, ready for the smooth
  // last step; the page itself (drawn nearest-neighbour) when the renderer has no target textures.
  SDL_Texture* enlarge(const PictureLayout& layout) {
    const int width = pageWidth * layout.multipleX;
    const int height = pageHeight * layout.multipleY;
    if (enlarged_ != nullptr && (width != enlargedWidth_ || height != enlargedHeight_)) {
      SDL_DestroyTexture(enlarged_);
      enlarged_ = nullptr;
    }
    if (enlarged_ == nullptr && SDL_RenderTargetSupported(renderer_)) {
      enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_TARGET, width, height);
      if (enlarged_ != nullptr) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
      enlargedWidth_ = width;
      enlargedHeight_ = height;
    }
    if (enlarged_ == nullptr || SDL_SetRenderTarget(renderer_, enlarged_) != 0) return page_;
    SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
    return enlarged_;
  }

  const WindowSettings& settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* page_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;
  int enlargedWidth_ = 0, enlargedHeight_ = 0;
  bool fullscreen_ = false;
  std::uint32_t argb_[pageWidth * pageHeight];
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
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zoomrath: no window can be opened (%s); --headless runs without one\n",
                 SDL_GetError());
    return 1;
  }
  SDL_StopTextInput();

  // Lives until the process ends: the exits below leave this frame without unwinding it, while
  // the game thread may still be waiting on it.
  auto* shared = new Shared;
  shared->wakeEvent = SDL_RegisterEvents(1);
  auto* backend = new WindowBackend(*shared);
  View view(settings);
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
  SDL_Quit();
  return *gameStatus;
}

}  // namespace platform
