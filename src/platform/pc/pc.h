#pragma once
// The emulated PC as the game's operations are handed it: the display, the keyboard, the one
// random number generator, and the one way out on an error. Operations that draw, read keys or
// draw random numbers take a Pc& (or just the part they use); everything else they touch is
// passed to them as their own state.

#include "platform/pc/failure.h"
#include "platform/pc/host_port.h"
#include "platform/pc/keyboard/keyboard.h"
#include "platform/pc/numbers/random.h"
#include "platform/pc/screen/screen.h"

namespace pc {

struct Pc {
  // `host` paces the retrace and delivers presses; null for pure drawing and scripted buffers in
  // tests and benchmarks. `failure` ends the program on calls the machine cannot honour.
  Pc(HostPort* host, Failure& failure) : screen(host, failure), keyboard(host), failure(failure) {}
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Screen screen;
  Keyboard keyboard;
  Random random;
  Failure& failure;
};

}  // namespace pc
