/*
 * Turns clock times into tick numbers counted from the origin and works in whole ticks, so
 * rounding does not add up; the sleep's start and the owed polls together keep the refresh count
 * right across an idle sleep.
 */
#include "platform/host/web/page_pacing.h"

#include "platform/host/picture_layout.h"

namespace host {

namespace {

// The clock's milliseconds as the nanoseconds of the retrace arithmetic, and back.
std::int64_t nanoseconds(double milliseconds) {
  return static_cast<std::int64_t>(milliseconds * 1e6);
}
double milliseconds(std::int64_t nanoseconds) {
  return static_cast<double>(nanoseconds) / 1e6;
}

}  // namespace

double PagePacing::nextTick(double now) {
  std::int64_t tick = retraceTicksUpTo(nanoseconds(now - origin_));  // the first after `now`
  // Last waited for 5 and now just past 6: the first after is 7, stepped back to 6, whose time has
  // already passed. Just past 7, the result stays 8.
  if (tick - 1 == waitedTick_ + 1) --tick;
  waitedTick_ = tick;
  return origin_ + milliseconds(retraceTickTime(tick));
}

bool PagePacing::idleSleepEnded(double now) {
  owedPolls_ = sleepingSince_ ? ticksBetween(*sleepingSince_, now) : 0;
  sleepingSince_.reset();
  return owedPolls_ == 0;
}

std::int64_t PagePacing::refreshesAt(std::int64_t counted, double now) const {
  return counted + owedPolls_ + (sleepingSince_ ? ticksBetween(*sleepingSince_, now) : 0);
}

void PagePacing::setReplayPace(int frames, bool paused) {
  replayFrames_ = frames < 1 ? 1 : frames;
  replayPaused_ = paused;
}

bool PagePacing::replayRefreshWaits() {
  // At pace 4 three calls return false and the fourth true.
  if (++framesThisTick_ < replayFrames_ && !replayPaused_) return false;
  framesThisTick_ = 0;
  return true;
}

std::int64_t PagePacing::ticksUpTo(double when) const {
  return retraceTicksUpTo(nanoseconds(when - origin_));
}

std::int64_t PagePacing::ticksBetween(double from, double to) const {
  return ticksUpTo(from) < ticksUpTo(to) ? ticksUpTo(to) - ticksUpTo(from) : 0;
}

}  // namespace host
