// The page's clock arithmetic, held to the clock's own terms: ticks every 1000 / 70.086 ms from
// the origin, whatever the retraces before them did.
#include "platform/host/web/page_pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using host::PagePacing;

constexpr double period = 1000.0 / 70.086;  // milliseconds
// The page's clock does not start at 0: it counts from the page's load.
constexpr double origin = 1234.5;

struct LiveCase {
  const char* name;
  double now;         // milliseconds after the origin
  std::int64_t tick;  // the tick the retrace waits for
};

TEST(PagePacing, ALiveRetraceWaitsForTheNextTickOfAnAbsoluteGrid) {
  const LiveCase cases[] = {
      {"at the origin", 0.0, 1},
      {"early in the first tick", 7.0, 1},
      {"just before the first tick", period - 0.001, 1},
      // The first tick passed unwaited by a hair: taken at once (a timer late by less than a
      // period costs no refresh).
      {"just after the first tick, not waited for", period + 0.001, 1},
      {"a frame that took most of its tick", 5 * period + 14.0, 6},
      {"a frame that overran its tick by a little", 5 * period + 14.3, 7},
      // A stall skips the ticks it missed: the next retrace is the next tick of the grid, not a
      // burst of the ones that passed.
      {"after a stall of 3.5 ticks", 3.5 * period, 4},
      {"after a stall of a second", 1000.0, 71},
      // The grid does not drift: after an hour and a day the ticks fall where 70.086 Hz puts them.
      {"an hour in", 3'600'000.0, 252'310},
      {"a day in", 86'400'000.0, 6'055'431},
  };
  for (const LiveCase& c : cases) {
    PagePacing pacing(origin);  // the origin's tick last waited for
    EXPECT_NEAR(pacing.nextTick(origin + c.now), origin + c.tick * period, 1e-5) << c.name;
  }
}

struct LateCase {
  const char* name;
  double now;         // milliseconds after the origin, after tick 5 was waited for
  std::int64_t tick;  // the tick the next retrace waits for
};

TEST(PagePacing, ATimerLateByLessThanAPeriodCostsNoRefresh) {
  const LateCase cases[] = {
      {"on time, just after the tick waited for", 5 * period + 0.5, 6},
      {"late by half a period: the tick it missed is taken at once", 6.5 * period, 6},
      {"late by more than a period: the ticks missed are skipped", 7.5 * period, 8},
  };
  for (const LateCase& c : cases) {
    PagePacing pacing(origin);
    ASSERT_NEAR(pacing.nextTick(origin + 4.5 * period), origin + 5 * period, 1e-5);
    EXPECT_NEAR(pacing.nextTick(origin + c.now), origin + c.tick * period, 1e-5) << c.name;
  }
}

struct SleepCase {
  const char* name;
  double from, to;    // milliseconds after the origin
  std::int64_t owed;  // idle polls owed when the sleep ends
};

TEST(PagePacing, AnIdleSleepOwesAPollForEveryTickThatPassed) {
  const SleepCase cases[] = {
      {"input before the next tick is delivered at once", 1.0, 10.0, 0},
      {"from just after a tick to just before the next", period + 0.1, 2 * period - 0.1, 0},
      {"across one tick", 10.0, 20.0, 1},
      {"across three ticks", 10.0, 3 * period + 1.0, 3},
      // 60 s at 70.086 Hz: the ticks of 4,205.2 periods.
      {"a minute on a screen that waits for a key", 3.0, 60'003.0, 4205},
  };
  constexpr std::int64_t counted = 100;  // refreshes the back end counted before the sleep
  for (const SleepCase& c : cases) {
    PagePacing pacing(origin);
    pacing.idleSleepStarted(origin + c.from);
    EXPECT_EQ(pacing.refreshesAt(counted, origin + c.to), counted + c.owed)
        << c.name << ": a recording saved during the sleep counts its ticks";
    EXPECT_EQ(pacing.idleSleepEnded(origin + c.to), c.owed == 0) << c.name;
    // Every idle poll after the sleep counts a refresh and pays one owed: the refreshes stand
    // still, whatever the clock does, until the last is paid and the press is delivered.
    std::int64_t polls = 0;
    while (pacing.owesPolls()) {
      ++polls;
      const bool deliver = pacing.payOwedPoll();
      EXPECT_EQ(deliver, polls == c.owed) << c.name << ", poll " << polls;
      EXPECT_EQ(pacing.refreshesAt(counted + polls, origin + c.to + 1000.0 * polls),
                counted + c.owed)
          << c.name << ", poll " << polls;
    }
    EXPECT_EQ(polls, c.owed) << c.name;
  }
}

TEST(PagePacing, ABackEndThatNeverSleptCountsItsOwnRefreshes) {
  const PagePacing pacing(origin);
  EXPECT_EQ(pacing.refreshesAt(42, origin + 10'000.0), 42);
  EXPECT_FALSE(pacing.owesPolls());
}

// The refreshes of a replay, one character each: 'w' waits for the clock's tick, '.' runs on.
std::string replayRefreshes(PagePacing& pacing, int count) {
  std::string pattern;
  for (int i = 0; i < count; ++i) pattern += pacing.replayRefreshWaits() ? 'w' : '.';
  return pattern;
}

struct PaceCase {
  const char* name;
  int frames;
  bool paused;
  const char* refreshes;
};

TEST(PagePacing, AReplayRunsItsPaceOfFramesToATick) {
  const PaceCase cases[] = {
      {"x1", 1, false, "wwwwwwww"},
      {"x2", 2, false, ".w.w.w.w"},
      {"x4", 4, false, "...w...w"},
      {"x8", 8, false, ".......w.......w"},
      {"paused: every refresh waits, the wait lasting the pause", 8, true, "wwww"},
      {"a pace of 0 counts as 1", 0, false, "wwww"},
      {"a negative pace counts as 1", -3, false, "wwww"},
  };
  for (const PaceCase& c : cases) {
    PagePacing pacing(origin);
    pacing.setReplayPace(c.frames, c.paused);
    EXPECT_EQ(pacing.replayPaused(), c.paused) << c.name;
    EXPECT_EQ(replayRefreshes(pacing, static_cast<int>(std::string(c.refreshes).size())),
              c.refreshes)
        << c.name;
  }
  PagePacing fresh(origin);
  EXPECT_FALSE(fresh.replayPaused());
  EXPECT_EQ(replayRefreshes(fresh, 4), "wwww") << "a replay starts at x1";
}

struct PaceChange {
  const char* name;
  int framesBefore;
  int refreshesBefore;
  int frames;
  bool paused;
  const char* refreshesAfter;
};

TEST(PagePacing, AChangeOfPaceCountsTheFramesAlreadyRunInTheTick) {
  const PaceChange cases[] = {
      {"x8 to x2 after 3 frames: the 4th frame waits", 8, 3, 2, false, "w.w.w"},
      {"x8 to x4 after 2 frames: the 4th frame waits", 8, 2, 4, false, ".w...w"},
      {"x8 paused after 3 frames: the next frame waits", 8, 3, 8, true, "www"},
      {"x1 to x8: a whole tick of eight", 1, 5, 8, false, ".......w"},
  };
  for (const PaceChange& c : cases) {
    PagePacing pacing(origin);
    pacing.setReplayPace(c.framesBefore, false);
    replayRefreshes(pacing, c.refreshesBefore);
    pacing.setReplayPace(c.frames, c.paused);
    EXPECT_EQ(replayRefreshes(pacing, static_cast<int>(std::string(c.refreshesAfter).size())),
              c.refreshesAfter)
        << c.name;
  }
}

TEST(PagePacing, APauseEndsWithAWholeTickAtTheNewPace) {
  PagePacing pacing(origin);
  pacing.setReplayPace(8, false);
  replayRefreshes(pacing, 3);
  pacing.setReplayPace(8, true);
  EXPECT_EQ(replayRefreshes(pacing, 2), "ww");
  pacing.setReplayPace(8, false);
  EXPECT_EQ(replayRefreshes(pacing, 8), ".......w");
}

}  // namespace
