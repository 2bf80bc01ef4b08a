#pragma once
// The program's one random number generator: a 24-bit linear congruential generator whose
// draws are single-precision values in [0, 1). Every random draw of the game comes from one
// instance owned by the program, so the order of draws is part of the game's behaviour.

#include <cstdint>

namespace pc {

class Random {
 public:
  static constexpr std::uint32_t startState = 327680;

  // Advances the state and returns state / 2^24, exactly representable as a float.
  float draw();

  // Replaces bits 8..23 of the state with the exclusive or of the two most significant 16-bit
  // words of the seed's IEEE double form; bits 0..7 stay.
  void reseed(double seed);

  std::uint32_t state() const { return state_; }
  void setState(std::uint32_t state) { state_ = state & 0xFFFFFF; }

 private:
  std::uint32_t state_ = startState;
};

// The start-up seed: seconds since midnight with hundredths, as a single-precision value.
float secondsSinceMidnight(int hours, int minutes, int seconds, int hundredths);

// Reads the host's local time of day for the start-up seed; the one place outside the window
// back end that looks at a clock.
float timeOfDaySeed();

}  // namespace pc
