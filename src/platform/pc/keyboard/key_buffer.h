#pragma once
// The type-ahead buffer that stands in for the PC's keyboard buffer.

#include <array>
#include <cstddef>

#include "platform/pc/keyboard/keys.h"

namespace pc {

// The PC's type-ahead buffer: presses in arrival order, at most 15 waiting; a press that finds
// it full is lost, as on the PC.
class KeyBuffer {
 public:
  static constexpr std::size_t capacity = 15;

  // False when the press was dropped because the buffer was full.
  bool push(KeyText text);
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  KeyText pop();
  void clear() { head_ = count_ = 0; }

 private:
  std::array<KeyText, capacity> presses_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace pc
