#pragma once
// What a back end does for the program: show the visible page through the palette, pace the
// frames with a retrace, and deliver key presses. The pages and every drawing operation are the
// emulated PC's own (platform/pc/screen/screen.h); a back end only reads them. This base holds
// what all back ends share: the count of refreshes, by which recordings and scripts are timed,
// and the playing of a script in place of live keys. What the back ends that show a picture
// share is ShownPicture (shown_picture.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/controller.h"
#include "platform/pc/failure.h"
#include "platform/pc/host_port.h"
#include "platform/pc/keyboard/key_buffer.h"
#include "platform/pc/keyboard/keys.h"

namespace pc {
class Screen;
}

namespace host {

class ScriptPlayer;

// Presses that a back end holds for the program beyond this are dropped; the PC's own buffer
// holds 15.
inline constexpr std::size_t pendingPressLimit = 64;

// A press from the keyboard, or a controller button whose key is chosen only when it is
// delivered (the key depends on the screen and the bindings at that moment).
struct Incoming {
  pc::KeyText key;
  std::optional<ControllerButton> button;
};

// How a game of the run ended, as the program tells its back end (the page keeps the player's
// games): won, lost (its health run out) or given up (Escape); the score and the frames played.
enum class GameOutcome { won, lost, givenUp };
struct GameEnd {
  GameOutcome outcome = GameOutcome::givenUp;
  int score = 0;
  int frames = 0;
};

// What a back end tells the program it serves, and asks of it. The program implements it and
// attaches itself for its own lifetime (see Backend::Attachment).
class BackendListener {
 public:
  // Every press that enters the type-ahead buffer, with the refresh it entered in.
  virtual void pressEntered(std::int64_t refresh, pc::KeyText press) = 0;
  // The key press a controller button stands for at this moment (empty: none).
  virtual pc::KeyText controllerKey(ControllerButton button) = 0;
  // The program's end-of-run work (flushing its output files); run once before the process ends.
  // False when an output file could not be written (the program has said which).
  virtual bool beforeExit() = 0;

 protected:
  ~BackendListener() = default;
};

class Backend : public pc::HostPort {
 public:
  virtual ~Backend() = default;

  // Ties a program to this back end while the attachment lives: the screen whose visible page
  // and palette are shown, the type-ahead buffer presses go into, and the listener. Its
  // destructor lets go of all three, so a back end that outlives the program (the window's
  // finishes the run after the game has returned) never reaches into it: with no program
  // attached a poll delivers nothing, a retrace shows nothing new, and the end of run has no
  // program's work to do.
  class Attachment {
   public:
    Attachment(Backend& backend, const pc::Screen& screen, pc::KeyBuffer& buffer,
               BackendListener& listener)
        : backend_(backend) {
      backend.screen_ = &screen;
      backend.buffer_ = &buffer;
      backend.listener_ = &listener;
    }
    ~Attachment() {
      backend_.screen_ = nullptr;
      backend_.buffer_ = nullptr;
      backend_.listener_ = nullptr;
    }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

   private:
    Backend& backend_;
  };

  // Returns at the end of the next display refresh; the picture shown is brought up to date.
  void retrace() final {
    emptyPolls_ = 0;
    ++refreshes_;
    waitForRetrace();
  }

  // Moves presses that have arrived on the host into the buffer. A screen that polls again after
  // finding nothing is idle: the back end may then let one refresh pass while it waits, so that
  // polling costs no whole core and, headless, scripted waits elapse in the menus too.
  void poll() final {
    if (buffer_ == nullptr) return;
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

  // Refreshes that have passed: every retrace and every idle poll counts one. All back ends count
  // alike, so a press recorded at a refresh in the window is replayed headless at the same point.
  std::int64_t refreshes() const { return refreshes_; }

  // A game starts, and one has ended (before its closing lines). Only a back end that keeps the
  // player's games takes note; the game runs the same whatever it does.
  virtual void gameStarted() {}
  virtual void gameEnded(const GameEnd& end) { static_cast<void>(end); }

  // Gives the host display back as the program found it (closes the window). Safe to call twice.
  virtual void restoreDisplay() = 0;

  // Shows a fatal error's lines where a player with no console sees them.
  virtual void showFatalMessage(std::string_view text) = 0;

  // The host's own line, without a line end, beneath the report of an error that concerns the
  // file `fileName` (as the game opened it) in its `use`: what is wrong with the file and how to
  // restore it here (platform/host/file_advice.h). A desktop program's by default.
  virtual std::string fileAdvice(pc::ErrorCode code, pc::FileUse use,
                                 std::string_view fileName) const;

  // Ends the process with the status: runs the program's end-of-run work (flushing its output
  // files), restores the display, and exits. Called on the window's close button, at the end of
  // a script, by fatalStop, and at the normal end.
  [[noreturn]] virtual void exitProgram(int status) = 0;

  // The status of a run that ends by returning from the program (Quit, the farewell key): as
  // every other way out, 2 when an output file, the back end's own included, could not be
  // written.
  int statusAtEnd(int status) { return runBeforeExit(status); }

 protected:
  virtual void waitForRetrace() = 0;
  virtual void deliverKeys(bool idle) = 0;

  // Puts a press into the type-ahead buffer as the PC's keyboard does: lost when 15 already wait.
  bool enterPress(pc::KeyText press) {
    if (buffer_ == nullptr || !buffer_->push(press)) return false;
    lastPressRefresh_ = refreshes_;
    if (listener_ != nullptr) listener_->pressEntered(refreshes_, press);
    return true;
  }

  // The refresh the last press entered the buffer in; 0 before the first.
  std::int64_t lastPressRefresh() const { return lastPressRefresh_; }

  // A script played in place of live keys (headless always, the window and the page when they
  // replay a recording): carries out its lines due at this refresh, its presses entered as the
  // keyboard's. With no program attached there is nothing to press keys into or to snap.
  void playDueLines(ScriptPlayer& player);

  // Ends the run with `status` (exitProgram) at an idle poll that finds the script done and no
  // press waiting: the key the program waits for can never come.
  void endIfScriptOver(const ScriptPlayer& player, bool idle, int status);

  // The key text a press stands for now: a controller button's is the program's choice at this
  // moment; empty when it stands for none, or no program listens.
  pc::KeyText keyOf(const Incoming& press) const {
    if (!press.button) return press.key;
    return listener_ != nullptr ? listener_->controllerKey(*press.button) : pc::KeyText{};
  }

  // The attached program's screen and type-ahead buffer; null when no program is attached.
  const pc::Screen* screen() const { return screen_; }
  pc::KeyBuffer* buffer() const { return buffer_; }

  // The program's end-of-run work, at most once per run; returns the status to end with: 2
  // whenever an output file could not be written, whatever status the run ended with otherwise
  // (a fatal stop's 1 included), so that a checked run cannot pass on a missing output and a
  // status of 1 always comes with whole outputs.
  int runBeforeExit(int status) {
    if (listener_ != nullptr && !exitWorkDone_) {
      exitWorkDone_ = true;
      outputsWritten_ = listener_->beforeExit();
    }
    if (!outputsWritten_ || ownOutputFailed()) return 2;
    return status;
  }

  // Whether an output file that the back end writes itself (a script's snap) failed.
  virtual bool ownOutputFailed() const { return false; }

 private:
  const pc::Screen* screen_ = nullptr;
  pc::KeyBuffer* buffer_ = nullptr;
  BackendListener* listener_ = nullptr;
  bool exitWorkDone_ = false;
  bool outputsWritten_ = true;
  int emptyPolls_ = 0;
  std::int64_t refreshes_ = 0;
  std::int64_t lastPressRefresh_ = 0;
};

}  // namespace host
