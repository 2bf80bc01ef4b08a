#pragma once
// The back end that shows the game on a web page (Emscripten, the page's one thread). Browser
// and Emscripten types stay in page_backend.cpp and its script page_host.js; the rest of the
// program sees only host::Backend.

#include <functional>
#include <optional>
#include <string>

#include "platform/host/backend.h"
#include "platform/host/script.h"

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

}  // namespace host
