// The window's back end on the game thread: publishing pictures, the retrace tick, presses, and
// the restore and exit it asks of the main thread.
#include "platform/host/window/window_game_backend.h"

#include <SDL.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/host/picture_layout.h"
#include "platform/pc/screen/screen.h"

namespace host {

namespace {

// How much of the wait before a tick is spent polling the clock instead of sleeping: none. The
// game thread asks for the smallest timer slack and a short time slice (run_in_window.cpp), so
// its sleep ends within tens of microseconds of the tick; yielding in a loop would hand the
// processor of a busy machine to another program for a whole slice, and the tick would come
// milliseconds late.
constexpr auto spinMargin = std::chrono::microseconds(0);

}  // namespace

WindowGameBackend::WindowGameBackend(WindowShared& shared, std::optional<Script> replay)
    : shared_(shared), origin_(Clock::now()) {
  if (const char* path = std::getenv("ZOOMRATH_TICK_LOG")) tickLog_ = std::fopen(path, "w");
  if (replay) player_.emplace(std::move(*replay));
}

void WindowGameBackend::restoreDisplay() {
  if (restored_) return;
  restored_ = true;
  std::unique_lock lock(shared_.mutex);
  shared_.restoreRequested = true;
  shared_.wakeMain();
  shared_.gameWakes.wait(lock, [this] { return shared_.displayRestored; });
}

void WindowGameBackend::showFatalMessage(std::string_view text) {
  shared_.gameEnding = true;
  const std::string message(text);
  // On X the box is shown by a child process, which ends through exit() when the display goes
  // away: whatever the output files still hold in their buffers would then be written twice.
  std::fflush(nullptr);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, windowTitle, message.c_str(), nullptr) == 0)
    return;
  // SDL had no box to show (on X: no zenity, and not the fonts its own box needs): the main
  // thread shows the lines in a window of the program's own, and this thread waits for the
  // player to close it.
  std::unique_lock lock(shared_.mutex);
  shared_.fatalMessage = message;
  shared_.wakeMain();
  shared_.gameWakes.wait(lock, [this] { return shared_.fatalMessageClosed; });
}

void WindowGameBackend::exitProgram(int status) {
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

void WindowGameBackend::finish(int status) {
  const int ending = runBeforeExit(status);
  std::fflush(nullptr);
  std::lock_guard lock(shared_.mutex);
  shared_.gameStatus = ending;
  shared_.wakeMain();
}

bool WindowGameBackend::ownOutputFailed() const {
  return (player_ && player_->snapFailed()) || shared_.screenshotFailed;
}

void WindowGameBackend::waitForRetrace() {
  publish();
  endIfClosed();
  const Clock::time_point tick = nextTick();
  std::this_thread::sleep_until(tick - spinMargin);
  while (Clock::now() < tick) std::this_thread::yield();
  if (tickLog_ != nullptr) {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - origin_).count();
    std::fprintf(tickLog_, "%lld\n", static_cast<long long>(micros));
    std::fflush(tickLog_);
  }
  endIfClosed();
  if (player_) playDueLines(*player_);
}

void WindowGameBackend::deliverKeys(bool idle) {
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
    const pc::KeyText key = keyOf(press);
    if (!key.empty()) enterPress(key);
  }
  endIfClosed();
}

WindowGameBackend::Clock::time_point WindowGameBackend::nextTick() const {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - origin_).count();
  return origin_ + std::chrono::nanoseconds(nextRetraceAfter(elapsed));
}

void WindowGameBackend::publish() {
  if (restored_ || !shown_.takeIfChanged(screen())) return;
  std::lock_guard lock(shared_.mutex);
  shared_.picture.pixels = shown_.page();
  shared_.picture.palette = shown_.palette();
  ++shared_.pictureSerial;
  shared_.wakeMain();
}

void WindowGameBackend::replayKeys(bool idle) {
  endIfScriptOver(*player_, idle, 0);
  {
    std::unique_lock lock(shared_.mutex);
    shared_.keys.clear();
    if (idle) {
      shared_.gameWakes.wait_until(lock, nextTick(), [this] { return shared_.endStatus >= 0; });
    }
  }
  endIfClosed();
  playDueLines(*player_);
}

void WindowGameBackend::endIfClosed() {
  const int status = shared_.endStatus;
  if (status >= 0 && !exiting_) exitProgram(status);
}

}  // namespace host
