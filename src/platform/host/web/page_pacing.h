#pragma once
// The page's clock arithmetic, apart from the browser so that it is tested natively: when the
// next retrace falls, the refreshes an idle sleep owes, and a replay's speed. Times are
// milliseconds of the page's clock (performance.now()); the ticks fall at 70.086 Hz from the
// origin, as the window's do (picture_layout.h), on a grid that a late wake-up never shifts.

#include <cstdint>
#include <optional>

namespace host {

class PagePacing {
 public:
  explicit PagePacing(double origin) : origin_(origin) {}

  // The tick a live retrace waits for: the first strictly after `now`, or, when the tick after
  // the one last waited for has just passed unwaited (a wake-up late by less than a period, as a
  // slow phone's timers are), that one at once, so that a late timer costs no refresh. A longer
  // stall (the page was busy, or the tab hidden) waits for the next tick of the grid: the ticks
  // it missed are not run to catch up, so the game goes on at its pace from where it was.
  double nextTick(double now);

  // A screen that waits for a key sleeps without a timer until input comes, from an idle poll;
  // the ticks that pass meanwhile are owed as the idle polls they would have been, one each,
  // and the press is delivered only once they are paid, at the refresh it would have entered at
  // had every tick been polled.
  void idleSleepStarted(double now) { sleepingSince_ = now; }
  // The sleep is over: true when it owes no poll (the press may be delivered at once).
  bool idleSleepEnded(double now);
  bool owesPolls() const { return owedPolls_ > 0; }
  // An idle poll pays one owed poll: true when it paid the last (the press may be delivered).
  bool payOwedPoll() { return --owedPolls_ == 0; }

  // The refreshes at `now` of a back end that has counted `counted`: with those owed, and those
  // of a sleep still going on.
  std::int64_t refreshesAt(std::int64_t counted, double now) const;

  // A replay's pace: `frames` refreshes to every tick of the clock (1, 2, 4 or 8; below 1
  // counts as 1); the refreshes counted, and so the trace, are the same at every pace. Paused,
  // no refresh passes.
  void setReplayPace(int frames, bool paused);
  bool replayPaused() const { return replayPaused_; }
  // A refresh of the replay: true when it waits for the clock's tick (and shows the picture),
  // which at a pace of N is every Nth, and every one while paused (the wait then lasting until
  // the pause ends).
  bool replayRefreshWaits();

 private:
  // Ticks that fall at or before `when`, and after `from` up to `to`.
  std::int64_t ticksUpTo(double when) const;
  std::int64_t ticksBetween(double from, double to) const;

  double origin_;
  std::int64_t waitedTick_ = 0;  // the tick last waited for; the origin's is 0
  std::int64_t owedPolls_ = 0;
  std::optional<double> sleepingSince_;
  int replayFrames_ = 1;
  int framesThisTick_ = 0;
  bool replayPaused_ = false;
};

}  // namespace host
