#pragma once
// The back end that shows the game on a web page (Emscripten, the page's one thread). The
// program runs on that thread; whenever it waits for a retrace or idles in a poll it is
// suspended (Asyncify) until a timer brings the next tick, and the browser meanwhile delivers
// key events through the page's calls (page_exports.cpp). Its parts by job: the calls into the
// browser (page_bridge), the presses taken in (page_presses), the clock arithmetic
// (page_pacing), the picture (page_picture) and the recording offered (page_recording); the
// browser half of it all is page_host.js. The program uses runInPage, and sees host::Backend.

#include <functional>
#include <optional>
#include <string>

#include "platform/host/backend.h"
#include "platform/host/script.h"
#include "platform/host/script_player.h"
#include "platform/host/web/page_pacing.h"
#include "platform/host/web/page_picture.h"
#include "platform/host/web/page_presses.h"
#include "platform/host/web/page_seek.h"

namespace host {

struct PageSettings {
  // Plays a recording instead of the live keys, as the window does; the program ends when it
  // waits for a key after the last line.
  std::optional<Script> replay;
  // The --record file, which the page's "Save replay" button offers as a download; empty: none.
  std::string recordPath;
};

// Runs `game` on the page. Every retrace and every idle poll suspends the program (Asyncify)
// until the next tick of its own 70.086 Hz clock, so the page stays responsive in between.
// Returns the status `game` returned, once the page shows that the game has ended; the other
// ways out (a used-up replay, fatalStop) end the program themselves.
int runInPage(const PageSettings& settings, const std::function<int(Backend&)>& game);

class PageBackend final : public Backend {
 public:
  explicit PageBackend(const PageSettings& settings);

  void restoreDisplay() override { restored_ = true; }
  // The page keeps the player's games: each told with the refresh it started at.
  void gameStarted() override;
  void gameEnded(const GameEnd& end) override;
  void showFatalMessage(std::string_view text) override;
  // The page keeps the settings in the browser's storage and offers their default back itself.
  std::string fileAdvice(pc::ErrorCode code, pc::FileUse use,
                         std::string_view fileName) const override;
  // The program is left suspended rather than unwound: nothing of it runs again, and no
  // exception ends up in the page's console.
  [[noreturn]] void exitProgram(int status) override;
  // The end of the run: the program's end-of-run work, then the page says the game has ended.
  void finish(int status);

  void start();

  // The page's calls (page_exports.cpp).
  // A key event, its KeyboardEvent.code written into the buffer handed over at the start (a
  // string from the page cannot travel on the stack while the program is suspended); true when
  // the page is to keep it from the browser (PagePresses::keyDown).
  bool keyDown(int modifierBits);
  // A touch button of the page, as a controller's button at that index of the standard layout.
  bool buttonDown(int index) { return presses_.buttonDown(index); }
  bool codeDown(int code) { return presses_.codeDown(code); }
  void resize(int width, int height) { picture_.layOut(width, height); }
  void screenshot(bool square) { picture_.screenshot(square); }
  // The recording so far, offered as zoomrath-replay.txt.
  void saveReplay();
  // The same recording written for a link to it; false without a recording.
  bool writeLinkReplay();
  void setReplayPace(int frames, bool paused) { pacing_.setReplayPace(frames, paused); }
  // A replay's seek forward to refresh `target` (PageSeek); the page goes back by playing the
  // replay again with a seek from its start.
  // With `drawEvery`, the seek draws every picture: the page's second try at a picture that
  // a seek left with pixels undrawn.
  void seekReplay(std::int64_t target, bool drawEvery) {
    if (!player_) return;
    if (drawEvery) seek_.drawEveryPicture();
    seek_.seek(target);
  }
  bool drawingUnseen() const override { return seek_.drawingUnseen(refreshes()); }

 protected:
  void waitForRetrace() override;
  void deliverKeys(bool idle) override;

 private:
  // An idle poll: true when the presses that have come may be delivered now. A screen that
  // waits for a key has nothing due until one comes, so the program sleeps without a timer
  // until input, unless controllers are polled, which takes a look every tick (PagePacing).
  bool idleUntilInput();
  // A replay's refresh: at a pace of N, only every Nth waits for the clock's tick (and shows the
  // picture); while paused the program waits here, the page waking it when the pause ends. While
  // a seek runs, none waits or shows, and a pause waits for the refresh sought.
  void paceReplay();
  // Timers may fire early by a fraction of a millisecond; the wait then goes on. A press ends
  // the wait at once when `wakeOnInput`.
  void sleepUntil(double when, bool wakeOnInput);
  void publish();
  void readControllers();
  bool writeReplay(const char* path);

  char keyCode_[32] = {};
  std::string recordPath_;
  PagePacing pacing_;
  PageSeek seek_;
  std::optional<ScriptPlayer> player_;
  PagePresses presses_;
  PagePicture picture_;
  pc::KeyText lastPress_;  // the last press entered, for telling a game paused at its key
  bool restored_ = false;
  bool ended_ = false;
  std::int64_t gameStart_ = 0;
};

}  // namespace host
