// White clouds: created at the left edge, alone or in runs, drifting right until they leave.
#include "scenery/clouds.h"

#include <cmath>

#include "platform/rounding.h"
#include "shell/program.h"

namespace scenery {
namespace {

constexpr int cloudColour = 15;
// A cloud past this column is out of sight and leaves the list.
constexpr int cloudGoneColumn = 330;
constexpr int longestRun = 5;

// Removes the cloud at `place`, moving the later ones down one place each in their order.
void removeCloud(CloudList& clouds, int place) {
  for (int i = place; i < clouds.cloudCount; ++i) {
    clouds.cloudX[i] = clouds.cloudX[i + 1];
    clouds.cloudY[i] = clouds.cloudY[i + 1];
    clouds.cloudSize[i] = clouds.cloudSize[i + 1];
  }
  --clouds.cloudCount;
}

}  // namespace

void clearClouds(shell::Program& program) {
  CloudList& clouds = program.scenery.clouds;
  for (int i = 1; i <= cloudMax; ++i) {
    clouds.cloudX[i] = 0;
    clouds.cloudY[i] = 0;
    clouds.cloudSize[i] = 0;
  }
  clouds.cloudCount = 0;
}

// Every cloud in the list moves exactly once: after a removal the cloud that moved into the
// freed place is visited next.
void moveClouds(shell::Program& program) {
  CloudList& clouds = program.scenery.clouds;
  int place = 1;
  while (place <= clouds.cloudCount) {
    ++clouds.cloudX[place];
    if (clouds.cloudX[place] > cloudGoneColumn) {
      removeCloud(clouds, place);
    } else {
      ++place;
    }
  }
}

// The decision's draws are made even when the list is full, so that a full sky does not change
// the sequence of random numbers seen by everything after it.
void spawnCloud(shell::Program& program) {
  using platform::Real;
  CloudList& clouds = program.scenery.clouds;

  long t = 0;
  if (clouds.cloudRun > 0) {
    // Within a run t is 0 with chance 4k/30 after k clouds; t uses the count before the run
    // may end below.
    const Real r = program.random.draw();
    t = platform::floorToInt((r / (4 * clouds.cloudRun)) * 30);
    const Real ending = program.random.draw();
    if (platform::floorToInt(ending * 6) == 0 || clouds.cloudRun == longestRun) {
      clouds.cloudRun = 0;
    }
  } else {
    const Real r = program.random.draw();
    t = platform::floorToInt(r * 30);
  }

  if (t != 0 || clouds.cloudCount >= cloudMax) {
    return;
  }
  ++clouds.cloudRun;
  ++clouds.cloudCount;
  const int place = clouds.cloudCount;
  const Real sizeDraw = program.random.draw();
  clouds.cloudSize[place] = platform::to16(platform::floorToInt(sizeDraw * 30) + 5);
  const Real rowDraw = program.random.draw();
  const long row = platform::floorToInt(rowDraw * 80);
  if (clouds.cloudRun > 1) {
    // Later clouds of a run sit halfway between a fresh row and the previous cloud's row.
    const Real sum = static_cast<Real>(row + clouds.cloudY[place - 1]);
    clouds.cloudY[place] = platform::to16(platform::roundHalfEven(sum / 2));
  } else {
    clouds.cloudY[place] = platform::to16(row);
  }
  clouds.cloudX[place] = 0;
}

// Each cloud is a stack of horizontal spans whose half-widths follow a cosine over the rows
// 13/32 w to 19/32 w of its scale w. The cosine row is computed in extended precision with the
// single-precision constants, in exactly this order: the rounding of a span's ends to whole
// pixels depends on the last bits.
void drawClouds(shell::Program& program) {
  using platform::Real;
  using platform::roundHalfEven;
  using platform::single;
  CloudList& clouds = program.scenery.clouds;
  for (int i = 1; i <= clouds.cloudCount; ++i) {
    const int w = 5 * clouds.cloudSize[i];
    const Real realW = static_cast<Real>(w);
    const long top = roundHalfEven(clouds.cloudY[i] - realW / 2);
    const long first = roundHalfEven(static_cast<Real>(13 * w) / 32);
    const long last = roundHalfEven(static_cast<Real>(19 * w) / 32);
    const Real halfSpread = (realW * single(1.25f)) / 2;
    const Real x = clouds.cloudX[i];
    for (long j = first; j <= last; ++j) {
      const Real angle = (static_cast<Real>(j) / realW) * single(6.283056f);
      const Real a = static_cast<Real>(roundHalfEven((-realW * std::cos(angle)) / single(1.2f)));
      const Real left = (x - a) + halfSpread;
      const Real right = x + (a - halfSpread);
      const Real row = static_cast<Real>(top + j);
      program.screen.drawLine(left, row, right, row, cloudColour);
    }
    ++clouds.cloudX[i];
  }
}

}  // namespace scenery
