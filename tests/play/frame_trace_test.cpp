// The frame trace's file: its lines as decimal text of the state, over many buffered pieces, and
// its write errors.

#include "play/frame_trace.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "play/play_state.h"
#include "scenery/scenery_state.h"
#include "support/in_folder.h"
#include "support/test_program.h"

namespace {

// Each of the state's 24 columns set from one number, so that every frame's line differs and
// the 16-bit ends, zero and minus one all turn up.
void fillState(int n, play::PlayState& p, scenery::SceneryState& s) {
  const auto column = [n](int i) {
    static constexpr std::int16_t ends[] = {INT16_MIN, INT16_MAX, 0, -1, 9, -10};
    return (n + i) % 7 == 0 ? ends[(n + i) % 6] : static_cast<std::int16_t>(n * (i + 1) * 37);
  };
  std::int16_t* fields[] = {&p.rider.riderX,
                            &p.rider.riderHeight,
                            &p.rider.jumpSpeed,
                            &p.rider.riderSpeed,
                            &p.object.objectActive,
                            &p.object.objectKind,
                            &p.object.objectX,
                            &p.score,
                            &p.health,
                            &p.shot.shotActive,
                            &p.shot.shotX,
                            &p.shot.shotHeight,
                            &s.sky.sunState,
                            &s.sky.sunHeight,
                            &s.sky.sunTimer,
                            &s.sky.moonState,
                            &s.sky.moonHeight,
                            &s.sky.moonTimer,
                            &s.clouds.cloudCount,
                            &s.clouds.cloudRun,
                            &s.hills.hillOffset,
                            &s.stars.starsOn,
                            &s.stars.starCount,
                            &s.stars.starTimer};
  for (int i = 0; i < 24; ++i) *fields[i] = column(i);
}

std::string expectedLine(int game, int frame, int key, const play::PlayState& p,
                         const scenery::SceneryState& s) {
  char line[512];
  std::snprintf(
      line, sizeof line,
      "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\n", game,
      frame, key, p.rider.riderX, p.rider.riderHeight, p.rider.jumpSpeed, p.rider.riderSpeed,
      p.object.objectActive, p.object.objectKind, p.object.objectX, p.score, p.health,
      p.shot.shotActive, p.shot.shotX, p.shot.shotHeight, s.sky.sunState, s.sky.sunHeight,
      s.sky.sunTimer, s.sky.moonState, s.sky.moonHeight, s.sky.moonTimer, s.clouds.cloudCount,
      s.clouds.cloudRun, s.hills.hillOffset, s.stars.starsOn, s.stars.starCount, s.stars.starTimer);
  return line;
}

// The longest lines too (every number at its widest, the counters at the ends of an int), over
// enough frames to fill the buffer many times, whole after close: the header, then each
// frame's line.
TEST(FrameTrace, TheFileHoldsEveryLineAsDecimals) {
  testing_support::InFolder folder{"trace", false};
  play::FrameTrace trace;
  ASSERT_TRUE(trace.open("t.csv"));
  std::string expected = std::string(play::FrameTrace::header()) + "\n";
  play::PlayState p;
  scenery::SceneryState s;
  for (int n = 0; n < 6000; ++n) {
    fillState(n, p, s);
    const int game = n < 3 ? INT_MIN + n : n / 1000 + 1;
    const int frame = n == 5000 ? INT_MAX : n % 1000 + 1;
    const int key = n % 5 == 0 ? -1 : n % 300;
    trace.writeFrame(game, frame, key, p, s);
    expected += expectedLine(game, frame, key, p, s);
  }
  trace.close();
  EXPECT_FALSE(trace.failed());
  EXPECT_GT(expected.size(), 300'000u);
  EXPECT_EQ(testing_support::readFile("t.csv"), expected);
}

#if !defined(_WIN32)
// A write that fails shows as soon as the buffer is written, and stays shown after close; a
// short trace shows it at close.
TEST(FrameTrace, AWriteErrorShows) {
  play::PlayState p;
  scenery::SceneryState s;
  {
    play::FrameTrace trace;
    ASSERT_TRUE(trace.open("/dev/full"));
    trace.writeFrame(1, 1, -1, p, s);
    trace.close();
    EXPECT_TRUE(trace.failed());
  }
  play::FrameTrace trace;
  ASSERT_TRUE(trace.open("/dev/full"));
  for (int frame = 1; frame <= 2000; ++frame) trace.writeFrame(1, frame, -1, p, s);
  EXPECT_TRUE(trace.failed());
  trace.close();
  EXPECT_TRUE(trace.failed());
}
#endif

}  // namespace
