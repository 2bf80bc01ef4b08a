/*
 * Runs the game on the page's one thread and suspends it where it waits. Live play publishes the
 * picture, reads the controllers and sleeps until the next tick or until input; a replay takes its
 * presses from the script player and its timing from the pacing and the seek. The page's calls put
 * presses into the shared queue during those suspensions, and deliverKeys empties it afterwards.
 */
#include "platform/host/web/page_backend.h"

#include <cstdio>

#include "platform/host/file_advice.h"
#include "platform/host/web/page_bridge.h"
#include "platform/host/web/page_recording.h"
#include "platform/pc/keyboard/keys.h"

namespace host {

namespace {

// Where "Save replay" writes the recording it offers, and where the recording for a link is
// written for the page to read (page_host.js).
constexpr const char* replayPath = "/tmp/zoomrath-replay.txt";
constexpr const char* linkPath = "/tmp/zoomrath-link.txt";

}  // namespace

PageBackend::PageBackend(const PageSettings& settings)
    : recordPath_(settings.recordPath),
      pacing_(pageHost::now()),
      presses_(settings.replay.has_value()) {
  if (settings.replay) player_.emplace(*settings.replay);
}

void PageBackend::showFatalMessage(std::string_view text) {
  pageHost::showMessage(std::string(text).c_str());
}

std::string PageBackend::fileAdvice(pc::ErrorCode code, pc::FileUse use,
                                    std::string_view fileName) const {
  FileFacts facts = desktopFileFacts(code, use, fileName);
  facts.origin = Origin::Page;
  return adviceFor(facts);
}

void PageBackend::exitProgram(int status) {
  finish(status);
  pageHost::halt();
}

void PageBackend::finish(int status) {
  if (ended_) return;
  // Set before the end-of-run work, so that an exit from within that work does not start it a
  // second time.
  ended_ = true;
  const int ending = runBeforeExit(status);
  restoreDisplay();
  // Writes out what the C streams still buffer before the page hears of the end.
  std::fflush(nullptr);
  pageHost::ended(ending);
}

void PageBackend::gameStarted() {
  gameStart_ = refreshes();
  pageHost::gameStarted();
}

void PageBackend::gameEnded(const GameEnd& end) {
  pageHost::gameEnded(static_cast<double>(gameStart_), static_cast<int>(end.outcome), end.score,
                      end.frames);
}

void PageBackend::start() {
  pageHost::start(this, keyCode_, sizeof keyCode_);
}

bool PageBackend::keyDown(int modifierBits) {
  return presses_.keyDown(keyCode_, modifierBits);
}

void PageBackend::saveReplay() {
  if (writeReplay(replayPath)) pageHost::offer(replayPath, "zoomrath-replay.txt", "text/plain");
}

bool PageBackend::writeLinkReplay() {
  return writeReplay(linkPath);
}

bool PageBackend::writeReplay(const char* path) {
  return writeRecording(recordPath_, path, lastPressRefresh(),
                        pacing_.refreshesAt(refreshes(), pageHost::now()));
}

void PageBackend::waitForRetrace() {
  if (player_) {
    paceReplay();
    pageHost::retraced();
    playDueLines(*player_);
    return;
  }
  // Comes before the sleep because the browser can show the picture only while the program is
  // suspended.
  publish();
  readControllers();
  sleepUntil(pacing_.nextTick(pageHost::now()), false);
  pageHost::retraced();
}

void PageBackend::deliverKeys(bool idle) {
  if (!seek_.seeking()) publish();
  if (player_) {
    endIfScriptOver(*player_, idle, 0);
    if (idle) paceReplay();
    playDueLines(*player_);
    return;
  }
  readControllers();
  // An idle poll may suspend here, and presses that arrive during that sleep are already in the
  // queue taken below.
  if (idle && !idleUntilInput()) return;
  for (const Incoming& press : presses_.takeAll()) {
    const pc::KeyText key = keyOf(press);
    // A press that was not entered leaves lastPress_ alone, as the pause test in idleUntilInput
    // goes by the last one that was.
    if (!key.empty() && enterPress(key)) lastPress_ = key;
  }
}

bool PageBackend::idleUntilInput() {
  // Owed polls are settled first, even when presses are waiting; the result decides whether those
  // may be delivered now.
  if (pacing_.owesPolls()) return pacing_.payOwedPoll();
  if (!presses_.empty()) return true;
  if (pageHost::gamepadsPolled()) {
    // Controllers are polled rather than waited for, so this sleep ends at the next tick at the
    // latest and the poll counts as over even without a press.
    sleepUntil(pacing_.nextTick(pageHost::now()), true);
    return true;
  }
  // A game waits here at its pause key (the last press, which a controller's Start gives in a
  // game and not in the screens): the page shows that it is paused.
  const pc::KeyText pauseKey = keyOf({{}, ControllerButton::Start});
  // Start can also stand for Enter, and then a last press of Enter is no sign of a pause.
  pageHost::idle(lastPress_ == pauseKey && !(pauseKey == pc::pressOfCode(pc::enterCode)));
  // The two pacing calls enclose the whole untimed sleep, however many wakings the loop goes
  // through.
  pacing_.idleSleepStarted(pageHost::now());
  while (presses_.empty() && !pageHost::gamepadsPolled()) pageHost::sleep(-1, true);
  return pacing_.idleSleepEnded(pageHost::now());
}

void PageBackend::paceReplay() {
  if (seek_.unseen(refreshes())) {
    // Refreshes before the one sought skip both clock and picture; a sleep of 0 now and then lets
    // the browser handle its events.
    if (seek_.yieldDue(pageHost::now())) pageHost::sleep(0, false);
    return;
  }
  const bool arrived = seek_.takeArrival();
  if (arrived && !screen()->pageDrawn(screen()->visiblePageNumber())) {
    // The picture sought lacks pixels left undrawn: the page plays the replay again from its
    // start to this refresh, drawing every picture, unless it cannot hand the refresh over.
    if (pageHost::seekDrawn(static_cast<double>(refreshes()))) pageHost::halt();
  }
  // The refresh a seek arrives at is shown even when the pace would pass over it.
  if (!pacing_.replayRefreshWaits() && !arrived) return;
  // Shown before the pause loop below, so a paused replay leaves its current picture on the page;
  // a seek asked for meanwhile ends that loop.
  publish();
  sleepUntil(pacing_.nextTick(pageHost::now()), false);
  while (pacing_.replayPaused() && !seek_.seeking()) pageHost::sleep(1000, true);
}

void PageBackend::sleepUntil(double when, bool wakeOnInput) {
  for (;;) {
    // Worked out afresh after each waking: a timer meant for 1000 that fires at 999.7 leads to
    // another sleep of 0.3.
    const double remaining = when - pageHost::now();
    if (remaining <= 0) return;
    pageHost::sleep(remaining, wakeOnInput);
    if (wakeOnInput && !presses_.empty()) return;
  }
}

void PageBackend::publish() {
  if (!restored_) picture_.publish(screen());
}

void PageBackend::readControllers() {
  presses_.controllersHeld(pageHost::gamepadButtons());
}

int runInPage(const PageSettings& settings, const std::function<int(Backend&)>& game) {
  PageBackend backend(settings);
  // The page needs the back end's pointer and key buffer before the game first suspends, since its
  // calls come during suspensions.
  backend.start();
  const int status = game(backend);
  backend.finish(status);
  return status;
}

}  // namespace host
