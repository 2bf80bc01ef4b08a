// The web page. The program runs on the page's only thread; whenever it waits for a retrace or
// idles in a poll it is suspended (Asyncify) until a timer brings the next tick, and the browser
// meanwhile delivers key events into `pending_` through the exported functions at the end. The
// browser half of every call below is in page_host.js.

#include "platform/host/web/page_backend.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/host/picture_layout.h"
#include "platform/host/png.h"
#include "platform/host/script_player.h"
#include "platform/host/usb_keys.h"
#include "platform/host/web/page_input.h"
#include "platform/pc/screen.h"
#include "platform/pc/us_layout.h"

namespace host {

namespace {

// Where "Save replay" writes the recording it offers, and where the recording for a link is
// written for the page to read (page_host.js).
constexpr const char* replayPath = "/tmp/zoomrath-replay.txt";
constexpr const char* linkPath = "/tmp/zoomrath-link.txt";

// clang-format off
EM_JS(void, hostStart, (void* backend, char* codeBuffer, int codeBufferSize), {
  pageHost.start(backend, codeBuffer, codeBufferSize);
});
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
EM_JS(void, hostOffer, (const char* path, const char* name, const char* type), {
  pageHost.offer(UTF8ToString(path), UTF8ToString(name), UTF8ToString(type));
});
EM_JS(void, hostShowMessage, (const char* text), { pageHost.showMessage(UTF8ToString(text)); });
EM_JS(void, hostEnded, (int status), { pageHost.ended(status); });
// Suspends the program for good: the page has ended it.
EM_ASYNC_JS(void, hostHalt, (), { await new Promise(function() {}); });
// clang-format on

}  // namespace

class PageBackend final : public Backend {
 public:
  explicit PageBackend(const PageSettings& settings)
      : recordPath_(settings.recordPath), origin_(emscripten_get_now()) {
    if (settings.replay) player_.emplace(*settings.replay);
  }

  void restoreDisplay() override { restored_ = true; }

  void showFatalMessage(std::string_view text) override {
    hostShowMessage(std::string(text).c_str());
  }

  // The program is left suspended rather than unwound: nothing of it runs again, and no
  // exception ends up in the page's console.
  [[noreturn]] void exitProgram(int status) override {
    finish(status);
    hostHalt();
    std::abort();  // not reached
  }

  // The end of the run: the program's end-of-run work, then the page says the game has ended.
  void finish(int status) {
    if (ended_) return;
    ended_ = true;
    const int ending = runBeforeExit(status);
    restoreDisplay();
    std::fflush(nullptr);
    hostEnded(ending);
  }

  void start() { hostStart(this, keyCode_, sizeof keyCode_); }

  // A key event from the page, its KeyboardEvent.code written into keyCode_ (a string from the
  // page cannot travel on the stack while the program is suspended). True when the key gives the
  // PC a press, so that the page keeps it from the browser (arrows would scroll, Space page down,
  // Backspace go back).
  bool keyDown(int modifierBits) {
    const std::string_view code(keyCode_);
    pc::KeyModifiers modifiers;
    modifiers.shift = (modifierBits & 1) != 0;
    modifiers.ctrl = (modifierBits & 2) != 0;
    modifiers.alt = (modifierBits & 4) != 0;
    modifiers.capsLock = (modifierBits & 8) != 0;
    modifiers.numLock = (modifierBits & 16) != 0;
    const pc::KeyText text = pc::pcKeyText(hostKeyOfUsage(usageOfDomCode(code)), modifiers);
    if (text.empty()) return false;
    // A replay ignores the live keys, but the page still keeps them from the browser.
    if (!player_ && pending_.size() < pendingPressLimit) pending_.push_back({text, std::nullopt});
    return true;
  }

  // The output area changed size (in device pixels): the picture is laid out again.
  void resize(int width, int height) {
    const PictureLayout layout = layoutPicture(width, height, true);
    const PixelRect& d = layout.destination;
    hostLayout(d.x, d.y, d.width, d.height, layout.multipleX, layout.multipleY);
  }

  // Print Screen: the picture shown, offered as zoomrath-NNN.png, in the 4:3 shape the page shows
  // (1600 x 1200, sharp blocks of 5 x 6) or, `square`, with square pixels (320 x 200).
  void screenshot(bool square) {
    if (!published_) return;
    char name[32];
    std::snprintf(name, sizeof name, "zoomrath-%03d.png", ++screenshots_);
    const std::string path = std::string("/tmp/") + name;
    const PictureMultiples multiples = screenshotMultiples(!square);
    const auto picture = enlargedPicture(shownPicture(shownPage_, shownPalette_), pc::pageWidth,
                                         pc::pageHeight, multiples.x, multiples.y);
    if (writePng(path, pc::pageWidth * multiples.x, pc::pageHeight * multiples.y, picture)) {
      hostOffer(path.c_str(), name, "image/png");
    }
  }

  // The recording so far, with a last wait up to this refresh so that a replay reaches the point
  // where it was saved, offered as zoomrath-replay.txt.
  void saveReplay() {
    if (writeReplay(replayPath)) hostOffer(replayPath, "zoomrath-replay.txt", "text/plain");
  }

  // The same recording written to `path` (for a link to it); false without a recording.
  bool writeReplay(const char* path) {
    if (recordPath_.empty()) return false;
    std::fflush(nullptr);
    std::ifstream in(recordPath_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::int64_t now = refreshesNow();
    if (now > lastPressRefresh_) text << "wait " << now - lastPressRefresh_ << "\n";
    std::ofstream(path, std::ios::binary) << text.str();
    return true;
  }

  bool writeLinkReplay() { return writeReplay(linkPath); }

  // A touch button of the page, as a controller's button at that index of the standard layout.
  // True when the button stands for a controller button (a replay ignores it all the same).
  bool buttonDown(int index) {
    const auto button = buttonOfStandardGamepad(index);
    if (!button) return false;
    if (!player_ && pending_.size() < pendingPressLimit) pending_.push_back({{}, button});
    return true;
  }

  // A touch pad's key, by its code as bike.ini holds keys (an arrow, Escape, a bound key). True
  // when the code is a key's.
  bool codeDown(int code) {
    const pc::KeyText text = pc::pressOfCode(code);
    if (text.empty()) return false;
    if (!player_ && pending_.size() < pendingPressLimit) pending_.push_back({text, std::nullopt});
    return true;
  }

  // A replay's pace: `frames` refreshes to every tick of the clock (1, 2, 4 or 8); the refreshes
  // counted, and so the trace, are the same at every pace. Paused, no refresh passes.
  void setReplayPace(int frames, bool paused) {
    replayFrames_ = frames < 1 ? 1 : frames;
    replayPaused_ = paused;
  }

 protected:
  void waitForRetrace() override {
    if (player_) {
      paceReplay();
      hostRetraced();
      replayDue();
      return;
    }
    publish();
    readGamepads();
    sleepUntil(nextTick(), false);
    hostRetraced();
  }

  void deliverKeys(bool idle) override {
    publish();
    if (player_) {
      pending_.clear();
      if (idle) {
        if (player_->done() && (buffer() == nullptr || buffer()->empty())) exitProgram(0);
        paceReplay();
      }
      replayDue();
      return;
    }
    readGamepads();
    if (idle && !idleUntilInput()) return;
    while (!pending_.empty()) {
      const Incoming press = pending_.front();
      pending_.pop_front();
      const pc::KeyText key = keyOf(press);
      if (!key.empty()) enter(key);
    }
  }

 private:
  // An idle poll: true when the presses that have come may be delivered now. A screen that
  // waits for a key has nothing due until one comes, so the program sleeps without a timer
  // until input (unless controllers are polled, which takes a look every tick). The ticks that
  // passed meanwhile are then counted as the idle polls they would have been, one each, before
  // the press is delivered: the press enters at the refresh it would have entered at had every
  // tick been polled.
  bool idleUntilInput() {
    if (owedPolls_ > 0) return --owedPolls_ == 0;
    if (!pending_.empty()) return true;
    if (hostGamepadsPolled()) {
      sleepUntil(nextTick(), true);
      return true;
    }
    // A game waits here at its pause key (the last press, which a controller's Start gives in a
    // game and not in the screens): the page shows that it is paused.
    const pc::KeyText pauseKey = keyOf({{}, ControllerButton::Start});
    hostIdle(lastPress_ == pauseKey && !(pauseKey == pc::pressOfCode(pc::enterCode)));
    sleepingSince_ = emscripten_get_now();
    while (pending_.empty() && !hostGamepadsPolled()) hostSleep(-1, 1);
    owedPolls_ = ticksBetween(sleepingSince_, emscripten_get_now());
    sleepingSince_ = -1;
    return owedPolls_ == 0;
  }

  // Ticks of the clock that fall after `from` and up to `to` (milliseconds of the page's clock).
  std::int64_t ticksBetween(double from, double to) const {
    return ticksUpTo(from) < ticksUpTo(to) ? ticksUpTo(to) - ticksUpTo(from) : 0;
  }
  std::int64_t ticksUpTo(double when) const {
    return retraceTicksUpTo(static_cast<std::int64_t>((when - origin_) * 1e6));
  }

  // Refreshes counted so far, with those owed for a sleep still going on.
  std::int64_t refreshesNow() const {
    const double now = emscripten_get_now();
    return refreshes() + owedPolls_ + (sleepingSince_ >= 0 ? ticksBetween(sleepingSince_, now) : 0);
  }

  // Milliseconds of the page's clock at which the tick to wait for falls: the next one, or, when
  // the one after the tick last waited for has just passed unwaited (a wake-up late by less than
  // two periods, as a slow phone's timers are), that one at once, so that a late timer costs
  // no refresh; a longer stall skips the ticks it missed.
  double nextTick() {
    const auto elapsed = static_cast<std::int64_t>((emscripten_get_now() - origin_) * 1e6);
    std::int64_t tick = retraceTicksUpTo(elapsed);  // the first tick after now
    if (tick - 1 == waitedTick_ + 1) --tick;
    waitedTick_ = tick;
    return origin_ + static_cast<double>(retraceTickTime(tick)) / 1e6;
  }

  // A replay's refresh: at a pace of N, only every Nth waits for the clock's tick (and shows the
  // picture); while paused the program waits here, the page waking it when the pause ends.
  void paceReplay() {
    if (++framesThisTick_ < replayFrames_ && !replayPaused_) return;
    framesThisTick_ = 0;
    publish();
    sleepUntil(nextTick(), false);
    while (replayPaused_) hostSleep(1000, 1);
  }

  // Timers may fire early by a fraction of a millisecond; the wait then goes on. A key press
  // ends an idle wait at once when `wakeOnInput`.
  void sleepUntil(double when, bool wakeOnInput) {
    for (;;) {
      const double remaining = when - emscripten_get_now();
      if (remaining <= 0) return;
      hostSleep(remaining, wakeOnInput ? 1 : 0);
      if (wakeOnInput && !pending_.empty()) return;
    }
  }

  // Draws the picture on the display when it differs from the one shown. Nothing is shown
  // before the program first selects the graphics mode.
  void publish() {
    if (restored_ || screen() == nullptr || !screen()->inGraphicsMode()) return;
    const pc::Page& page = screen()->visiblePage();
    const pc::Palette& palette = screen()->palette();
    if (published_ && shownPage_ == page && shownPalette_ == palette) return;
    shownPage_ = page;
    shownPalette_ = palette;
    published_ = true;
    // Canvas pixels are bytes R, G, B, A in memory order: on little-endian WebAssembly, a word
    // with R lowest.
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
      const pc::Rgb c = palette[i];
      colours[i] = 0xFF000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
    }
    rgba_.resize(page.size());
    for (std::size_t i = 0; i < page.size(); ++i) rgba_[i] = colours[page[i] & 15];
    hostDraw(rgba_.data());
  }

  // Controller buttons that went down since the last look, in the order of the standard layout.
  void readGamepads() {
    const int buttons = hostGamepadButtons();
    const int pressed = buttons & ~gamepadButtons_;
    gamepadButtons_ = buttons;
    if (pressed == 0 || player_) return;
    for (int index = 0; index < standardGamepadButtons; ++index) {
      const auto button = buttonOfStandardGamepad(index);
      if ((pressed & (1 << index)) != 0 && button && pending_.size() < pendingPressLimit) {
        pending_.push_back({{}, button});
      }
    }
  }

  void replayDue() {
    if (screen() == nullptr) return;
    player_->runDue(
        refreshes(), [this](pc::KeyText press) { return enter(press); }, *screen());
  }

  bool enter(pc::KeyText press) {
    if (!enterPress(press)) return false;
    lastPressRefresh_ = refreshes();
    lastPress_ = press;
    return true;
  }

  char keyCode_[32] = {};
  std::string recordPath_;
  double origin_;
  std::optional<ScriptPlayer> player_;
  std::deque<Incoming> pending_;
  int gamepadButtons_ = 0;
  pc::Page shownPage_{};
  pc::Palette shownPalette_{};
  std::vector<std::uint32_t> rgba_;
  bool published_ = false;
  bool restored_ = false;
  bool ended_ = false;
  int screenshots_ = 0;
  std::int64_t lastPressRefresh_ = 0;
  std::int64_t waitedTick_ = 0;  // the tick the program last waited for
  pc::KeyText lastPress_;
  std::int64_t owedPolls_ = 0;
  double sleepingSince_ = -1;  // when an idle sleep until input began, or -1
  int replayFrames_ = 1;
  int framesThisTick_ = 0;
  bool replayPaused_ = false;
};

int runInPage(const PageSettings& settings, const std::function<int(Backend&)>& game) {
  PageBackend backend(settings);
  backend.start();
  const int status = game(backend);
  backend.finish(status);
  return status;
}

}  // namespace host

// The page's calls into the back end; `backend` is the pointer the page was given at the start.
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
}
