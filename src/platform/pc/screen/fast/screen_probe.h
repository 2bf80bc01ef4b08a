#pragma once
// The display's insides as its tests see them: the fill that stands behind fillUnderPolyline,
// and how often each faster way to a picture has been taken. For tests only; nothing of the game
// includes it.
#include <cstdint>

#include "platform/pc/screen/fast/column_runs.h"
#include "platform/pc/screen/screen.h"

namespace pc {

class ScreenProbe {
 public:
  using FastPath = Screen::FastPath;

  static void fillUnderRuns(Screen& screen, const ColumnRuns& runs, int top, int bottom,
                            int colour) {
    screen.fillUnderRuns(runs, top, bottom, colour);
  }
  static std::uint64_t taken(const Screen& screen, FastPath path) {
    return screen.fastPathsTaken_[static_cast<std::size_t>(path)];
  }
};

}  // namespace pc
