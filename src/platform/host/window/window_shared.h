#pragma once
// Where the window's two threads meet: the game thread publishes pictures and asks for the
// restore and the exit, the main thread hands it presses and tells it the window closed.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "platform/host/backend.h"
#include "platform/host/window/window_view.h"
#include "platform/pc/keyboard/keys.h"

namespace host {

// Everything both threads touch. Fields are guarded by `mutex` unless atomic.
struct WindowShared {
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
  std::uint32_t wakeEvent = 0;  // SDL's event type, registered by the main thread
  // A fatal error's lines that SDL could not show in a message box: the main thread shows them
  // in a window of the program's own and says when the player has closed it.
  std::optional<std::string> fatalMessage;
  bool fatalMessageClosed = false;

  // Wakes the main thread out of SDL_WaitEvent; one wake-up event at a time is enough.
  void wakeMain();
  // From the main thread: queues a press for the game thread (dropped beyond pendingPressLimit)
  // and wakes it.
  void offerPress(Incoming press);
};

}  // namespace host
