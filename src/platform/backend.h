#pragma once
// What a back end does for the program: show the visible page through the palette, pace the
// frames with a retrace, and deliver key presses. The pages and every drawing operation are the
// program's own (platform/screen.h); a back end only reads them.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/controller.h"
#include "platform/keys.h"

namespace platform {

class Screen;

class Backend {
 public:
  virtual ~Backend() = default;

  // The screen whose visible page and palette this back end shows, and the type-ahead buffer its
  // presses go into. Called once by the program, before any other call.
  void attach(const Screen& screen, KeyBuffer& buffer) {
    screen_ = &screen;
    buffer_ = &buffer;
  }

  // Returns at the end of the next display refresh; the picture shown is brought up to date.
  void retrace() {
    emptyPolls_ = 0;
    ++refreshes_;
    waitForRetrace();
  }

  // Moves presses that have arrived on the host into the buffer. A screen that polls again after
  // finding nothing is idle: the back end may then let one refresh pass while it waits, so that
  // polling costs no whole core and, headless, scripted waits elapse in the menus too.
  void poll() {
    const std::size_t before = buffer_->size();
    const bool idle = emptyPolls_ > 0;
    if (idle) ++refreshes_;
    deliverKeys(idle);
    if (buffer_->size() == before) {
      ++emptyPolls_;
    } else {
      emptyPolls_ = 0;
    }
  }

  // Refreshes that have passed: every retrace and every idle poll counts one. Both back ends count
  // alike, so a press recorded at a refresh in the window is replayed headless at the same point.
  std::int64_t refreshes() const { return refreshes_; }

  // Called with every press that enters the type-ahead buffer, and the refresh it entered in;
  // the recorder of --record listens here.
  std::function<void(std::int64_t refresh, KeyText press)> onPress;

  // The key press a controller button stands for at this moment (empty: none); set by the
  // program, asked by a back end with controllers when it delivers a button press.
  std::function<KeyText(ControllerButton)> controllerKey;

  // Gives the host display back as the program found it (closes the window). Safe to call twice.
  virtual void restoreDisplay() = 0;

  // Shows a fatal error's lines where a player with no console sees them.
  virtual void showFatalMessage(std::string_view text) = 0;

  // Ends the process with the status: runs the program's end-of-run work (flushing its output
  // files), restores the display, and exits. Called on the window's close button, at the end of
  // a script, by fatalStop, and at the normal end.
  [[noreturn]] virtual void exitProgram(int status) = 0;

  // The program's end-of-run work, run once by exitProgram before the process ends.
  std::function<void()> beforeExit;

 protected:
  virtual void waitForRetrace() = 0;
  virtual void deliverKeys(bool idle) = 0;

  // Puts a press into the type-ahead buffer as the PC's keyboard does: lost when 15 already wait.
  bool enterPress(KeyText press) {
    if (!buffer_->push(press)) return false;
    if (onPress) onPress(refreshes_, press);
    return true;
  }

  const Screen* screen() const { return screen_; }
  KeyBuffer* buffer() const { return buffer_; }

  void runBeforeExit() {
    if (beforeExit) {
      auto work = std::move(beforeExit);
      beforeExit = nullptr;
      work();
    }
  }

 private:
  const Screen* screen_ = nullptr;
  KeyBuffer* buffer_ = nullptr;
  int emptyPolls_ = 0;
  std::int64_t refreshes_ = 0;
};

}  // namespace platform
