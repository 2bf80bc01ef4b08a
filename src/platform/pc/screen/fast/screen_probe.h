#pragma once
// The display's insides as its tests see them: the rows' kept colours, the fills that stand
// behind the plain operations, and how often each faster way to a picture has been taken. For
// tests only; nothing of the game includes it.
#include <cstdint>

#include "platform/pc/screen/fast/column_runs.h"
#include "platform/pc/screen/fast/outline_shape.h"
#include "platform/pc/screen/screen.h"

namespace pc {

class ScreenProbe {
 public:
  using FastPath = Screen::FastPath;

  static bool mayHold(const Screen& screen, int colour, int firstRow = 0,
                      int lastRow = pageHeight - 1) {
    return screen.mayHold(colour, firstRow, lastRow);
  }
  // A bit for every colour the row of the page may hold.
  static std::uint16_t rowColours(const Screen& screen, int page, int row) {
    return screen
        .coloursIn_[static_cast<std::size_t>(screen.storeOf_[page])][static_cast<std::size_t>(row)];
  }
  static void fillUnderOutline(Screen& screen, int top, int bottom, int colour) {
    screen.fillUnderOutline(top, bottom, colour);
  }
  static void fillUnderRuns(Screen& screen, const ColumnRuns& runs, int top, int bottom,
                            int colour) {
    screen.fillUnderRuns(runs, top, bottom, colour);
  }
  static void drawOutlineShape(Screen& screen, const OutlineShape& shape, int x, int y, int colour,
                               int fillColour, int borderColour) {
    screen.drawOutlineShape(shape, x, y, colour, fillColour, borderColour);
  }
  static std::uint64_t taken(const Screen& screen, FastPath path) {
    return screen.fastPathsTaken_[static_cast<std::size_t>(path)];
  }
};

}  // namespace pc
