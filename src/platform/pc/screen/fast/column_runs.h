#pragma once
// An outline as one run of rows per column of the page, the form in which the fill under it
// needs no search (fill_under_runs.cpp).
#include <array>
#include <cstdint>

#include "platform/pc/screen/screen.h"

namespace pc {

// Per column of the page, the rows first..last of one run of pixels; first == noRun where a
// column has none.
struct ColumnRuns {
  static constexpr std::uint8_t noRun = 255;
  std::array<std::uint8_t, pageWidth> first;
  std::array<std::uint8_t, pageWidth> last;
  ColumnRuns() {
    first.fill(noRun);
    last.fill(0);
  }
};

// Adds the pixels drawLine(x1, y1, x2, y2, ...) plots to the runs; false when a column's pixels
// would no longer be one run (the runs are then left part-way).
bool addLineRuns(ColumnRuns& runs, int x1, int y1, int x2, int y2);

}  // namespace pc
