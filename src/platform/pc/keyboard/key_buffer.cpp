/*
 * Keeps the waiting presses in a ring, oldest at head_.
 */
#include "platform/pc/keyboard/key_buffer.h"

namespace pc {

bool KeyBuffer::push(KeyText text) {
  if (text.empty() || count_ == capacity) return false;
  // With head_ 13 and count_ 4 this writes slot 2.
  presses_[(head_ + count_) % capacity] = text;
  ++count_;
  return true;
}

KeyText KeyBuffer::pop() {
  if (count_ == 0) return {};
  const KeyText text = presses_[head_];
  head_ = (head_ + 1) % capacity;
  --count_;
  return text;
}

}  // namespace pc
