/*
 * Ends a seek at the first refresh that reaches its target and times the pauses on the way.
 */
#include "platform/host/web/page_seek.h"

namespace host {

bool PageSeek::unseen(std::int64_t refresh) {
  if (!target_) return false;
  if (refresh < *target_) return true;
  target_.reset();
  lastYield_.reset();
  arrived_ = true;
  return false;
}

bool PageSeek::takeArrival() {
  const bool arrived = arrived_;
  arrived_ = false;
  return arrived;
}

bool PageSeek::yieldDue(double now) {
  // The first call only starts the interval, so it returns false.
  if (!lastYield_) lastYield_ = now;
  if (now - *lastYield_ < yieldEvery) return false;
  lastYield_ = now;
  return true;
}

}  // namespace host
