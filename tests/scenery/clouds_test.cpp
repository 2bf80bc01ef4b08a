#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "scenery/clouds.h"
#include "scenery/scenery_fixture.h"

namespace {

using scenery_testing::SceneFixture;
using Span = std::pair<int, int>;

// Row -> leftmost and rightmost white pixel, for every row that has one.
std::map<int, Span> whiteSpans(const pc::Screen& screen) {
  std::map<int, Span> spans;
  for (int y = 0; y < pc::pageHeight; ++y) {
    for (int x = 0; x < pc::pageWidth; ++x) {
      if (screen.pixel(x, y) != 15) continue;
      auto [it, fresh] = spans.try_emplace(y, Span{x, x});
      if (!fresh) it->second.second = x;
    }
  }
  return spans;
}

void placeCloud(scenery::CloudList& clouds, int place, int x, int y, int size) {
  clouds.cloudX[place] = static_cast<std::int16_t>(x);
  clouds.cloudY[place] = static_cast<std::int16_t>(y);
  clouds.cloudSize[place] = static_cast<std::int16_t>(size);
}

// The first generator state (scanning all 2^24) whose next draws satisfy `wanted`.
std::uint32_t firstStateWhere(const std::function<bool(pc::Random&)>& wanted) {
  for (std::uint32_t s = 0; s < (1u << 24); ++s) {
    pc::Random probe;
    probe.setState(s);
    if (wanted(probe)) return s;
  }
  ADD_FAILURE() << "no such state";
  return 0;
}

std::uint32_t stateAfter(std::uint32_t start, int draws) {
  pc::Random r;
  r.setState(start);
  for (int i = 0; i < draws; ++i) r.draw();
  return r.state();
}

struct WorkedCloud {
  int size;
  std::map<int, Span> rows;  // every row drawn; for size 20 only the rows checked
  int firstRow, lastRow;
};

// Cosine rows in extended precision with single-precision constants; half-pixel ends go to the
// even column (92.5 -> 92, 107.5 -> 108, 89.5 -> 90, 110.5 -> 110).
TEST(Clouds, WorkedCloudsRowByRow) {
  const std::vector<WorkedCloud> cases = {
      {5,
       {{38, {99, 101}},
        {39, {97, 103}},
        {40, {95, 105}},
        {41, {95, 105}},
        {42, {97, 103}},
        {43, {99, 101}}},
       38,
       43},
      {20, {{31, {92, 108}}, {32, {90, 110}}}, 31, 49},
  };
  for (const auto& c : cases) {
    SceneFixture t;
    t.pc.screen.clearPage();
    t.scene.clouds.cloudCount = 1;
    placeCloud(t.scene.clouds, 1, 100, 40, c.size);
    scenery::drawClouds(t.scene.clouds, t.pc.screen);
    const auto spans = whiteSpans(t.pc.screen);
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.begin()->first, c.firstRow) << "size " << c.size;
    EXPECT_EQ(spans.rbegin()->first, c.lastRow) << "size " << c.size;
    EXPECT_EQ(static_cast<int>(spans.size()), c.lastRow - c.firstRow + 1);
    for (const auto& [row, span] : c.rows) {
      ASSERT_TRUE(spans.count(row)) << "size " << c.size << ", row " << row;
      EXPECT_EQ(spans.at(row), span) << "size " << c.size << ", row " << row;
    }
    for (const auto& [row, span] : spans) {
      EXPECT_EQ(span.first + span.second, 200) << "centred on column 100, row " << row;
    }
    EXPECT_EQ(t.scene.clouds.cloudX[1], 101) << "drawing moves the cloud";
  }
}

TEST(Clouds, RowsAboveThePageAreLeftOut) {
  SceneFixture t;
  t.pc.screen.clearPage();
  t.scene.clouds.cloudCount = 1;
  placeCloud(t.scene.clouds, 1, 160, 0, 34);  // w 170: rows -16 to 16
  scenery::drawClouds(t.scene.clouds, t.pc.screen);
  const auto spans = whiteSpans(t.pc.screen);
  ASSERT_FALSE(spans.empty());
  EXPECT_EQ(spans.begin()->first, 0);
  EXPECT_EQ(spans.rbegin()->first, 16);
}

struct MoveCase {
  std::vector<int> xs;       // places 1.. before the move
  std::vector<int> xsAfter;  // the survivors' columns, in order
  std::vector<int> sizesAfter;
};

// A removal moves the later clouds down one place, and the cloud moved into the freed place is
// still moved in the same pass.
TEST(Clouds, MoveRemovesPastColumn330AndShifts) {
  const std::vector<MoveCase> cases = {
      {{10, 330, 20}, {11, 21}, {5, 7}},
      {{330, 330, 100}, {101}, {7}},
      {{329, 330}, {330}, {5}},
      {{330, 330, 330}, {}, {}},
      {{}, {}, {}},
  };
  for (const auto& c : cases) {
    SceneFixture t;
    auto& clouds = t.scene.clouds;
    clouds.cloudCount = static_cast<std::int16_t>(c.xs.size());
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      placeCloud(t.scene.clouds, static_cast<int>(i + 1), c.xs[i], static_cast<int>(10 * (i + 1)),
                 static_cast<int>(5 + i));
    }
    scenery::moveClouds(t.scene.clouds);
    ASSERT_EQ(clouds.cloudCount, static_cast<int>(c.xsAfter.size()));
    for (std::size_t i = 0; i < c.xsAfter.size(); ++i) {
      EXPECT_EQ(clouds.cloudX[i + 1], c.xsAfter[i]);
      EXPECT_EQ(clouds.cloudSize[i + 1], c.sizesAfter[i]);
      EXPECT_EQ(clouds.cloudY[i + 1], 10 * (c.sizesAfter[i] - 4)) << "fields move together";
    }
    EXPECT_EQ(clouds.cloudX[0], 0);
  }
}

struct FullListCase {
  std::int16_t cloudRun;
  int decisionDraws;
  std::int16_t runAfter;
};

// With twelve clouds nothing is created, but the decision's draws are made, and a run of five
// still ends. The state is chosen so that t is 0: with room, the same pass would create a cloud
// (two more draws).
TEST(Clouds, FullListStillDrawsTheDecision) {
  const std::vector<FullListCase> cases = {{0, 1, 0}, {1, 2, 1}, {3, 2, 3}, {5, 2, 0}};
  for (const auto& c : cases) {
    const std::uint32_t start = firstStateWhere([&](pc::Random& r) {
      const pc::Real first = r.draw();
      if (c.cloudRun == 0) return pc::floorToInt(first * 30) == 0;
      const bool tIsZero = pc::floorToInt((first / (4 * c.cloudRun)) * 30) == 0;
      const bool runGoesOn = pc::floorToInt(pc::Real(r.draw()) * 6) != 0;
      return tIsZero && runGoesOn;
    });
    for (const bool full : {true, false}) {
      SceneFixture t;
      auto& clouds = t.scene.clouds;
      clouds.cloudCount = full ? 12 : 11;
      clouds.cloudRun = c.cloudRun;
      for (int i = 1; i <= clouds.cloudCount; ++i) placeCloud(t.scene.clouds, i, 50, 20, 10);
      t.pc.random.setState(start);
      scenery::spawnCloud(t.scene.clouds, t.pc.random);
      const int draws = c.decisionDraws + (full ? 0 : 2);
      EXPECT_EQ(t.pc.random.state(), stateAfter(start, draws))
          << "run " << c.cloudRun << (full ? ", full" : ", room for one");
      EXPECT_EQ(clouds.cloudCount, 12);
      const int runAfter = full ? c.runAfter : c.runAfter + 1;
      EXPECT_EQ(clouds.cloudRun, runAfter) << "run " << c.cloudRun;
    }
  }
}

struct RowCase {
  std::int16_t cloudRun;
  int previousRow, randomRow, expectedRow;
};

// Later clouds of a run take the average of a fresh row and the previous cloud's row, ties to
// even; a first cloud takes the fresh row.
TEST(Clouds, NewCloudRows) {
  const std::vector<RowCase> cases = {
      {1, 10, 3, 6}, {1, 10, 5, 8}, {2, 40, 41, 40}, {0, 10, 3, 3}, {0, 70, 79, 79}};
  for (const auto& c : cases) {
    const std::uint32_t start = firstStateWhere([&](pc::Random& r) {
      const pc::Real first = r.draw();
      if (c.cloudRun == 0) {
        if (pc::floorToInt(first * 30) != 0) return false;
      } else {
        if (pc::floorToInt((first / (4 * c.cloudRun)) * 30) != 0) return false;
        if (pc::floorToInt(pc::Real(r.draw()) * 6) == 0) return false;
      }
      r.draw();  // the size
      return pc::floorToInt(pc::Real(r.draw()) * 80) == c.randomRow;
    });
    SceneFixture t;
    auto& clouds = t.scene.clouds;
    clouds.cloudCount = 1;
    clouds.cloudRun = c.cloudRun;
    placeCloud(t.scene.clouds, 1, 20, c.previousRow, 10);
    t.pc.random.setState(start);
    scenery::spawnCloud(t.scene.clouds, t.pc.random);
    ASSERT_EQ(clouds.cloudCount, 2);
    EXPECT_EQ(clouds.cloudY[2], c.expectedRow)
        << "previous " << c.previousRow << ", random " << c.randomRow;
    EXPECT_EQ(clouds.cloudX[2], 0);
    EXPECT_GE(clouds.cloudSize[2], 5);
    EXPECT_LE(clouds.cloudSize[2], 34);
    EXPECT_EQ(clouds.cloudRun, c.cloudRun + 1);
  }
}

TEST(Clouds, ClearEmptiesTheList) {
  SceneFixture t;
  auto& clouds = t.scene.clouds;
  clouds.cloudCount = 12;
  for (int i = 1; i <= 12; ++i) placeCloud(t.scene.clouds, i, i, i, i);
  scenery::clearClouds(t.scene.clouds);
  EXPECT_EQ(clouds.cloudCount, 0);
  for (int i = 0; i <= 12; ++i) {
    EXPECT_EQ(clouds.cloudX[i], 0);
    EXPECT_EQ(clouds.cloudY[i], 0);
    EXPECT_EQ(clouds.cloudSize[i], 0);
  }
}

// Created at column 0, drawn for the last time at 333 and removed in the 67th pass after its
// creation: 5 pixels per 4 frames.
TEST(Clouds, LifetimeInFrames) {
  SceneFixture t;
  auto& clouds = t.scene.clouds;
  clouds.cloudCount = 1;
  placeCloud(t.scene.clouds, 1, 0, 40, 5);
  int lastDrawnAt = -1;
  int passes = 0;
  // The cloud appears in the pass of frame 4, after that pass's move.
  for (int frame = 4; clouds.cloudCount > 0 && frame < 1000; ++frame) {
    if (frame % 4 == 0 && frame != 4) {
      ++passes;
      scenery::moveClouds(t.scene.clouds);
    }
    if (clouds.cloudCount == 0) break;
    lastDrawnAt = clouds.cloudX[1];
    scenery::drawClouds(t.scene.clouds, t.pc.screen);
  }
  EXPECT_EQ(lastDrawnAt, 333);
  EXPECT_EQ(passes, 67);
}

}  // namespace
