#pragma once
// The keyboard as every screen reads it: the type-ahead buffer, filled by the host when empty.

#include "platform/pc/keyboard/key_buffer.h"
#include "platform/pc/keyboard/keys.h"

namespace pc {

class HostPort;

// Key reading as every screen does it. readKey never waits; it asks the host for presses that
// have arrived on the host only when the buffer is empty.
class Keyboard {
 public:
  // `host` may be null: then only presses put into the buffer directly are read.
  explicit Keyboard(HostPort* host) : host_(host) {}

  KeyText readKey();
  // Polls until a press comes; the press is consumed and does nothing else.
  void waitAnyKey();

  KeyBuffer& buffer() { return buffer_; }

 private:
  HostPort* host_;
  KeyBuffer buffer_;
};

}  // namespace pc
