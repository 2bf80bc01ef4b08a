// Text in 8 x 8 cells: opaque glyphs, the line end, and the scrolling of rows 1-24.
#include <algorithm>
#include <string>

#include "platform/font.h"
#include "platform/screen.h"

namespace platform {

// An empty argument leaves that coordinate as it is. All three ranges are tested before the first
// store, and cursorFlag is only tested, not kept.
void Screen::setTextPosition(std::optional<int> row, std::optional<int> column,
                             std::optional<int> cursorFlag) {
  if (row && (*row < 1 || *row > textRows)) illegal();
  if (column && (*column < 1 || *column > textColumns)) illegal();
  if (cursorFlag && (*cursorFlag < 0 || *cursorFlag > 1)) illegal();
  if (row) cursor_.row = *row;
  if (column) cursor_.column = *column;
}

// Rows and columns count from 1, so row 2, column 3 starts at pixel (16, 8). Clear glyph bits
// write 0 over whatever the cell held, and the cursor is left for the caller to advance.
void Screen::drawCell(std::uint8_t character) {
  const Glyph& glyph = fontGlyphs[character];
  const int left = 8 * (cursor_.column - 1);
  const int top = 8 * (cursor_.row - 1);
  Page& page = pages_[activePage_];
  const auto ink = static_cast<std::uint8_t>(textColour_);
  for (int dy = 0; dy < 8; ++dy) {
    std::uint8_t* out = &page[(top + dy) * pageWidth + left];
    // Bit 7 of a glyph row is its leftmost pixel.
    for (int dx = 0; dx < 8; ++dx) out[dx] = (glyph[dy] & (0x80 >> dx)) ? ink : 0;
  }
}

void Screen::lineEnd() {
  cursor_.column = 1;
  if (cursor_.row < scrollingRows) {
    ++cursor_.row;
    return;
  }
  // On rows 24 and 25 the line end scrolls rows 1-24 up by one text row; row 25 stays.
  Page& page = pages_[activePage_];
  const int rowBytes = 8 * pageWidth;
  // The ranges overlap, which a forward copy allows because the destination starts before the
  // source.
  std::copy(page.begin() + rowBytes, page.begin() + scrollingRows * rowBytes, page.begin());
  std::fill(page.begin() + (scrollingRows - 1) * rowBytes, page.begin() + scrollingRows * rowBytes, 0);
  cursor_.row = scrollingRows;
}

void Screen::printText(std::string_view text, bool withLineEnd) {
  for (char c : text) {
    // The wrap waits for the next character, so text ending in the last column takes one line end,
    // not two.
    if (cursor_.column > textColumns) lineEnd();
    drawCell(static_cast<std::uint8_t>(c));
    ++cursor_.column;
  }
  if (withLineEnd) lineEnd();
}

void Screen::printNumber(int n) {
  // A sign position and a trailing space frame the digits: 5 prints as " 5 " and -5 as "-5 ".
  std::string text = n < 0 ? "-" : " ";
  text += std::to_string(n < 0 ? -static_cast<long>(n) : n);
  text += ' ';
  printText(text, true);
}

}  // namespace platform
