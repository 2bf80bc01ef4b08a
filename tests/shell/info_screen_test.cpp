/*
 * Checks how long text is broken into lines and how the info screen looks once it is drawn. Line
 * breaking is compared as plain strings, while text on the screen is read back from the pixels by
 * matching 8 by 8 cells against the font, so that position, colour and wording are tested
 * together. The tests that draw enter the menu mode and clear the page first, since leftover
 * pixels would be read as text.
 */
#include "shell/info_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/screen/font.h"
#include "support/test_program.h"

namespace {

using testing_support::TestProgram;
using Lines = std::vector<std::string>;

struct WrapCase {
  const char* what;
  std::string text;
  Lines lines;
};

// A line that breaks at a blank keeps the blank at its end, and the next line starts with it
// again: at width 38, 19 a's, a blank and 19 b's become two lines of 20 characters, 40 in all from
// a text of 39. A word cut at the width repeats nothing, so 50 x's give 38 and 12.
TEST(PrintWrapped, LineBreaking) {
  const std::string a19(19, 'a');
  const std::string b19(19, 'b');
  const std::string x(50, 'x');
  const std::vector<WrapCase> cases = {
      {"empty text: one empty line", "", {""}},
      {"38 characters fit", std::string(38, 'c'), {std::string(38, 'c')}},
      {"39 characters, blank at 20: the blank is printed twice",
       a19 + " " + b19,
       {a19 + " ", " " + b19}},
      {"the last blank at or before 38 wins; one at 39 is not considered",
       std::string(10, 'a') + " " + std::string(27, 'b') + " cc",
       {std::string(10, 'a') + " ", " " + std::string(27, 'b') + " cc"}},
      {"a word too long for a line is broken at the width", x, {x.substr(0, 38), x.substr(38)}},
      {"a long word after a leading blank is broken the same way",
       " " + x,
       {" " + x.substr(0, 37), x.substr(37)}},
      {"a long word after a break", "ab " + x, {"ab ", " " + x.substr(0, 37), x.substr(37)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::wrapLines(c.text, 38), c.lines) << c.what;
  }
  // Each line must take at least one character even at width 0, or the rest of the text would
  // never get shorter; 100 characters thus give 100 lines.
  EXPECT_EQ(shell::wrapLines(std::string(100, 'z'), 0).size(), 100u) << "width below 1 still ends";
}

// The text in row `row`, columns `first` to `last`, read back from the active page in `colour`;
// '?' marks a cell that is no glyph in that colour.
std::string readRow(const pc::Screen& screen, int row, int first, int last, int colour) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    pc::Glyph cell{};
    bool clean = true;
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        // Rows and columns count from 1 but pixels from 0: row 3, column 2 starts at x 8, y 16.
        const int value = screen.pixel(8 * (column - 1) + dx, 8 * (row - 1) + dy);
        if (value == colour) {
          // The leftmost pixel is the highest bit, as in the font's rows: dx 0 sets 0x80 and dx 7
          // sets 0x01.
          cell[dy] = static_cast<std::uint8_t>(cell[dy] | (0x80 >> dx));
        } else if (value != 0) {
          // One pixel in a third colour spoils the cell, even where the others form a glyph.
          clean = false;
        }
      }
    }
    char found = '?';
    for (int c = 32; c < 127 && clean; ++c) {
      if (pc::fontGlyphs[c] == cell) {
        found = static_cast<char>(c);
        break;
      }
    }
    text += found;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct RowCase {
  int row;
  int colour;
  std::string text;  // from column 2, trailing blanks left out
};

TEST(InfoScreen, RowsBreaksColoursAndFrame) {
  const std::vector<RowCase> rows = {
      {2, 15, ""},
      {3, 15, "   The Incredible Zoomrath Quarn 2"},
      {4, 3, "           by Tolvarend"},
      {5, 7, ""},
      {6, 7, ""},
      {7, 7, "   Human spies have found out that"},
      {8, 7, " the aliens have rebuilt their forces"},
      {9, 7, " and are planning to attack again."},
      {10, 7, " The Incredible Zoomrath must go to"},
      {11, 7, " the alien world and stop them."},
      {12, 7, ""},
      {13, 7, "   The object of the game is to jump"},
      {14, 7, " over rocks and tires and to destroy"},
      {15, 7, " enemy bikes and remote jets. When"},
      {16, 7, " your score reaches 50 you win. Watch"},
      {17, 7, " out for remote jets because they"},
      {18, 7, " shoot lasers at you!"},
  };
  TestProgram t{"key Escape\n"};
  testing_support::enterMenuMode(t.program);
  t.program.pc.screen.clearPage();
  shell::showInfoScreen(t.program.pc);
  const auto& screen = t.program.pc.screen;
  // Row 1 holds nothing but the frame's top side.
  for (const auto& r : rows) {
    // Text in another colour reads as question marks, so this checks the colour too; an empty row
    // passes whatever colour is listed for it.
    EXPECT_EQ(readRow(screen, r.row, 2, 39, r.colour), r.text) << "row " << r.row;
  }
  for (int row = 19; row <= 24; ++row) {
    EXPECT_EQ(readRow(screen, row, 2, 39, 7), "") << "row " << row;
  }
  // The frame: every pixel of the rectangle's sides, inside the outer cells.
  EXPECT_EQ(testing_support::countColour(screen, 15, 5, 5, 315, 5), 311);
  // Both ends count, so x 5 to 315 is 311 pixels and y 5 to 195 is 191. The upright sides lie in
  // columns 1 and 40, which is why the rows above are read from column 2 to 39.
  EXPECT_EQ(testing_support::countColour(screen, 15, 5, 195, 315, 195), 311);
  EXPECT_EQ(testing_support::countColour(screen, 15, 5, 5, 5, 195), 191);
  EXPECT_EQ(testing_support::countColour(screen, 15, 315, 5, 315, 195), 191);
  EXPECT_EQ(screen.page(1), screen.page(0)) << "shown by page copy";
  EXPECT_EQ(screen.palette()[0], pc::defaultPalette[1]);
  EXPECT_EQ(screen.textColour(), 7);
  EXPECT_EQ(screen.textCursor().row, 19);
  EXPECT_EQ(screen.textCursor().column, 1);
}

TEST(PrintWrapped, PrintsFromTheCurrentRowAtWrapColumn) {
  TestProgram t;
  testing_support::enterMenuMode(t.program);
  t.program.pc.screen.clearPage();
  const shell::TextWrap wrap{39, 2};
  // Column 30 must have no effect: only the row is taken from the cursor, and each line starts at
  // column 2.
  t.program.pc.screen.setTextPosition(5, 30);
  shell::printWrapped(t.program.pc.screen, wrap, std::string(19, 'a') + " " + std::string(19, 'b'));
  const auto& screen = t.program.pc.screen;
  EXPECT_EQ(readRow(screen, 5, 1, 40, 15), " " + std::string(19, 'a'));
  // Two blanks lead here: the untouched column 1, then the blank repeated from the break.
  EXPECT_EQ(readRow(screen, 6, 1, 40, 15), "  " + std::string(19, 'b'));
  EXPECT_EQ(screen.textCursor().row, 7);
  EXPECT_EQ(screen.textCursor().column, 1);

  shell::printWrapped(t.program.pc.screen, wrap, "");
  EXPECT_EQ(screen.textCursor().row, 8) << "the empty text prints a line end";
  EXPECT_EQ(readRow(screen, 7, 1, 40, 15), "");
}

}  // namespace
