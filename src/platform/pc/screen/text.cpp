// Text in 8 x 8 cells: opaque glyphs, the line end, and the scrolling of rows 1-24.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/pc/screen/font.h"
#include "platform/pc/screen/screen.h"

namespace pc {

void Screen::setTextPosition(std::optional<int> row, std::optional<int> column,
                             std::optional<int> cursorFlag) {
  if (row && (*row < 1 || *row > textRows)) illegal();
  if (column && (*column < 1 || *column > textColumns)) illegal();
  if (cursorFlag && (*cursorFlag < 0 || *cursorFlag > 1)) illegal();
  if (row) cursor_.row = *row;
  if (column) cursor_.column = *column;
}

namespace {

using RowMask = std::array<std::uint8_t, 8>;

// For each glyph row byte, its eight pixels as 0xFF where the bit is set and 0 elsewhere, so that
// a row of a cell is written as one eight-byte word.
constexpr std::array<RowMask, 256> rowMasks = [] {
  std::array<RowMask, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int dx = 0; dx < 8; ++dx) {
      masks[static_cast<std::size_t>(bits)][static_cast<std::size_t>(dx)] =
          (bits & (0x80 >> dx)) != 0 ? 0xFF : 0;
    }
  }
  return masks;
}();

}  // namespace

void Screen::drawCell(std::uint8_t character) {
  if (leftUndrawn()) return;
  const Glyph& glyph = fontGlyphs[character];
  const int left = 8 * (cursor_.column - 1);
  const int top = 8 * (cursor_.row - 1);
  // A cell's pixels are the text colour or 0.
  Page& page = pageForDrawing();
  const std::uint64_t ink = 0x0101010101010101ull * static_cast<std::uint8_t>(textColour_);
  for (int dy = 0; dy < 8; ++dy) {
    std::uint64_t mask;
    std::memcpy(&mask, rowMasks[glyph[static_cast<std::size_t>(dy)]].data(), sizeof mask);
    const std::uint64_t row = mask & ink;
    std::memcpy(&page[static_cast<std::size_t>((top + dy) * pageWidth + left)], &row, sizeof row);
  }
}

void Screen::lineEnd() {
  cursor_.column = 1;
  if (cursor_.row < scrollingRows) {
    ++cursor_.row;
    return;
  }
  // On rows 24 and 25 the line end scrolls rows 1-24 up by one text row; row 25 stays.
  cursor_.row = scrollingRows;
  if (leftUndrawn()) return;
  const int rowBytes = 8 * pageWidth;
  Page& page = pageForDrawing();
  std::copy(page.begin() + rowBytes, page.begin() + scrollingRows * rowBytes, page.begin());
  std::fill(page.begin() + (scrollingRows - 1) * rowBytes, page.begin() + scrollingRows * rowBytes,
            0);
}

void Screen::printText(std::string_view text, bool withLineEnd) {
  for (char c : text) {
    if (cursor_.column > textColumns) lineEnd();
    drawCell(static_cast<std::uint8_t>(c));
    ++cursor_.column;
  }
  if (withLineEnd) lineEnd();
}

void Screen::printNumber(int n) {
  std::string text = n < 0 ? "-" : " ";
  text += std::to_string(n < 0 ? -static_cast<long>(n) : n);
  text += ' ';
  printText(text, true);
}

}  // namespace pc
