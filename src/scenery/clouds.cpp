// White clouds: created at the left edge, alone or in runs, drifting right until they leave.
#include "scenery/clouds.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "platform/pc/numbers/random.h"
#include "platform/pc/numbers/rounding.h"
#include "platform/pc/screen/screen.h"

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

void clearClouds(CloudList& clouds) {
  for (int i = 1; i <= cloudMax; ++i) {
    clouds.cloudX[i] = 0;
    clouds.cloudY[i] = 0;
    clouds.cloudSize[i] = 0;
  }
  clouds.cloudCount = 0;
}

// Every cloud in the list moves exactly once: after a removal the cloud that moved into the
// freed place is visited next.
void moveClouds(CloudList& clouds) {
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
void spawnCloud(CloudList& clouds, pc::Random& random) {
  using pc::Real;

  long t = 0;
  if (clouds.cloudRun > 0) {
    // Within a run t is 0 with chance 4k/30 after k clouds; t uses the count before the run
    // may end below.
    const Real r = random.draw();
    t = pc::floorToInt((r / (4 * clouds.cloudRun)) * 30);
    const Real ending = random.draw();
    if (pc::floorToInt(ending * 6) == 0 || clouds.cloudRun == longestRun) {
      clouds.cloudRun = 0;
    }
  } else {
    const Real r = random.draw();
    t = pc::floorToInt(r * 30);
  }

  if (t != 0 || clouds.cloudCount >= cloudMax) {
    return;
  }
  ++clouds.cloudRun;
  ++clouds.cloudCount;
  const int place = clouds.cloudCount;
  const Real sizeDraw = random.draw();
  clouds.cloudSize[place] = pc::to16(pc::floorToInt(sizeDraw * 30) + 5);
  const Real rowDraw = random.draw();
  const long row = pc::floorToInt(rowDraw * 80);
  if (clouds.cloudRun > 1) {
    // Later clouds of a run sit halfway between a fresh row and the previous cloud's row.
    const Real sum = static_cast<Real>(row + clouds.cloudY[place - 1]);
    clouds.cloudY[place] = pc::to16(pc::roundHalfEven(sum / 2));
  } else {
    clouds.cloudY[place] = pc::to16(row);
  }
  clouds.cloudX[place] = 0;
}

namespace {

// Sizes a new cloud can be given; only other sizes (set by hand) take the slow path.
constexpr int smallestSize = 5;
constexpr int largestSize = 34;
constexpr int mostRows = 40;  // at most 33 rows (19/32 w - 13/32 w and both ends) for w up to 170

// The cosine rows of one cloud, evaluated in extended precision with the single-precision
// constants, in exactly this order: the rounding of a span's ends depends on the last bits.
long cosineRow(pc::Real realW, long j) {
  using pc::Real;
  using pc::single;
  const Real angle = (static_cast<Real>(j) / realW) * single(6.283056f);
  return pc::roundHalfEven((-realW * std::cos(angle)) / single(1.2f));
}

long firstRow(int w) {
  return pc::roundHalfEven(static_cast<pc::Real>(13 * w) / 32);
}
long lastRow(int w) {
  return pc::roundHalfEven(static_cast<pc::Real>(19 * w) / 32);
}

// The rows of a cloud depend only on its size, and a dozen clouds' cosines in extended precision
// cost more than the rest of a frame, so every size's rows are worked out once, on first use, by
// the very expression above.
struct CloudShape {
  long first = 0, last = 0;
  std::array<long, mostRows> rowA{};  // rowA[j - first]
};

const CloudShape& shapeOf(int size) {
  static const auto shapes = [] {
    std::array<CloudShape, largestSize - smallestSize + 1> table{};
    for (int size = smallestSize; size <= largestSize; ++size) {
      CloudShape& shape = table[static_cast<std::size_t>(size - smallestSize)];
      const int w = 5 * size;
      shape.first = firstRow(w);
      shape.last = lastRow(w);
      for (long j = shape.first; j <= shape.last; ++j) {
        shape.rowA[static_cast<std::size_t>(j - shape.first)] =
            cosineRow(static_cast<pc::Real>(w), j);
      }
    }
    return table;
  }();
  return shapes[static_cast<std::size_t>(size - smallestSize)];
}

// eighths / 8 rounded half to even. The ends of a span, (x - a) + 5/8 w and x + (a - 5/8 w) with
// whole x, a and w, are exact multiples of 1/8 in extended precision, so rounding them in whole
// eighths gives the same columns.
long roundEighths(long eighths) {
  long whole = eighths >> 3;  // floor, also for negative values
  const long rest = eighths & 7;
  if (rest > 4 || (rest == 4 && (whole & 1) != 0)) ++whole;
  return whole;
}

}  // namespace

// Each cloud is a stack of horizontal spans whose half-widths follow a cosine over the rows
// 13/32 w to 19/32 w of its scale w.
void drawClouds(CloudList& clouds, pc::Screen& screen) {
  using pc::Real;
  using pc::roundHalfEven;
  using pc::single;
  for (int i = 1; i <= clouds.cloudCount; ++i) {
    const int size = clouds.cloudSize[i];
    const int w = 5 * size;
    const Real realW = static_cast<Real>(w);
    const long top = roundHalfEven(clouds.cloudY[i] - realW / 2);
    const long x = clouds.cloudX[i];
    if (size >= smallestSize && size <= largestSize) {
      const CloudShape& shape = shapeOf(size);
      const long spread = 5L * w;  // (w * 1.25) / 2 in eighths
      std::array<pc::LevelLine, mostRows> rows;
      std::size_t count = 0;
      for (long j = shape.first; j <= shape.last; ++j) {
        const long a = shape.rowA[static_cast<std::size_t>(j - shape.first)];
        rows[count++] = {static_cast<int>(roundEighths(8 * (x - a) + spread)),
                         static_cast<int>(roundEighths(8 * (x + a) - spread)),
                         static_cast<int>(top + j)};
      }
      screen.drawLevelLines(std::span(rows.data(), count), cloudColour);
    } else {
      const Real halfSpread = (realW * single(1.25f)) / 2;
      const Real realX = static_cast<Real>(x);
      for (long j = firstRow(w); j <= lastRow(w); ++j) {
        const Real a = static_cast<Real>(cosineRow(realW, j));
        const Real row = static_cast<Real>(top + j);
        screen.drawLine((realX - a) + halfSpread, row, realX + (a - halfSpread), row, cloudColour);
      }
    }
    ++clouds.cloudX[i];
  }
}

}  // namespace scenery
