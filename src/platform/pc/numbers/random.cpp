/*
 * Steps and reseeds a generator whose whole state is one 24-bit integer, and turns the local time
 * of day into a float seed.
 */
#include "platform/pc/numbers/random.h"

#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/system/files.h"

namespace pc {

float Random::draw() {
  // Unsigned overflow wraps at 2^32, which leaves the 24 bits kept by the mask correct; from
  // 327680 the step gives 11837123, a draw of about 0.7055.
  state_ = (state_ * 16598013u + 12820163u) & 0xFFFFFFu;
  return static_cast<float>(state_) / 16777216.0f;
}

void Random::reseed(double seed) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  const std::uint32_t high = static_cast<std::uint32_t>(bits >> 48) & 0xFFFFu;
  const std::uint32_t next = static_cast<std::uint32_t>(bits >> 32) & 0xFFFFu;
  // The low byte survives, so the same seed can lead to different sequences after different draws;
  // seed 1.0 on a fresh generator gives 0x3FF000.
  state_ = (((high ^ next) << 8) | (state_ & 0xFFu)) & 0xFFFFFFu;
}

float secondsSinceMidnight(int hours, int minutes, int seconds, int hundredths) {
  const long count = ((static_cast<long>(hours) * 60 + minutes) * 60 + seconds) * 100 + hundredths;
  // count is below 2^24, so the float is exact and the division is rounded once.
  return static_cast<float>(count) / 100.0f;
}

float timeOfDaySeed() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const std::tm local = sys::localTime(t);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(t);
  // Whole hundredths, cut off rather than rounded: 987 ms gives 98.
  const int hundredths = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10 % 100);
  return secondsSinceMidnight(local.tm_hour, local.tm_min, local.tm_sec, hundredths);
}

}  // namespace pc
