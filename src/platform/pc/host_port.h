#pragma once
// What the emulated PC asks of the machine it runs on, and all it knows of it: the display's
// vertical retrace, and the key presses that have arrived. A host back end implements it.

namespace pc {

class HostPort {
 public:
  // Returns at the end of the next display refresh, with the visible page shown as it is now.
  virtual void retrace() = 0;

  // Moves the presses that have arrived on the host into the type-ahead buffer. Never waits
  // longer than one refresh; a screen polling again after finding nothing lets the host idle.
  virtual void poll() = 0;

  // Whether nothing the display draws from now until the next retrace will ever be seen (a
  // replay running unseen towards a refresh sought). The display then leaves its pixels alone,
  // keeping every other effect of its operations, and notes the pages it has left behind
  // (Screen::pageDrawn). Asked after every retrace; a host that shows every picture keeps the
  // default.
  virtual bool drawingUnseen() const { return false; }

 protected:
  ~HostPort() = default;
};

}  // namespace pc
