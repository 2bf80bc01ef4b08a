#pragma once
// The presses the page has taken in and the program has not yet: keys, the touch pads' buttons
// and the controllers' buttons, in the order they came. They arrive through the page's calls
// while the program is suspended, and wait here for its next poll. Pure, so that it is tested
// natively.

#include <deque>
#include <string_view>

#include "platform/host/backend.h"

namespace host {

class PagePresses {
 public:
  // A replay ignores the live keys: `ignoring` takes in none.
  explicit PagePresses(bool ignoring) : ignoring_(ignoring) {}

  // A key going down: its KeyboardEvent.code and the modifiers' bits (1 Shift, 2 Ctrl, 4 Alt,
  // 8 Caps Lock, 16 Num Lock). True when the key gives the PC a press, so that the page keeps it
  // from the browser (arrows would scroll, Space page down, Backspace go back), when ignoring
  // too.
  bool keyDown(std::string_view code, int modifierBits);

  // A touch button: the controller button at `index` of the standard layout. True when the index
  // stands for one, when ignoring too.
  bool buttonDown(int index);

  // A touch pad's key, by its code as bike.ini holds keys (an arrow, Escape, a bound key). True
  // when the code is a key's, when ignoring too.
  bool codeDown(int code);

  // The buttons held on the controllers now, one bit per index of the standard layout: those
  // that went down since the last look come in as presses, in the order of the layout.
  void controllersHeld(int buttons);

  bool empty() const { return waiting_.empty(); }
  // Every press waiting, oldest first; none is left.
  std::deque<Incoming> takeAll();

 private:
  // Beyond pendingPressLimit presses are dropped.
  void add(Incoming press);

  bool ignoring_;
  std::deque<Incoming> waiting_;
  int held_ = 0;
};

}  // namespace host
