/*
 * Serves reads from the buffer, polling the host at most once per read.
 */
#include "platform/pc/keyboard/keyboard.h"

#include "platform/pc/host_port.h"

namespace pc {

KeyText Keyboard::readKey() {
  if (buffer_.empty() && host_ != nullptr) host_->poll();
  return buffer_.pop();
}

void Keyboard::waitAnyKey() {
  while (readKey().empty()) {
  }
}

}  // namespace pc
