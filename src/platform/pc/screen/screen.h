#pragma once
// The 320 x 200, 16-colour display with two pages: every picture of the game is drawn here, on
// the active page, and shown by copying it onto the visible page. Pixels are one byte each (0-15);
// the palette maps them to colours. A back end only reads visiblePage() and palette(), afresh for
// each picture: where a page's pixels lie in memory changes as pages are copied and drawn on.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pc/failure.h"
#include "platform/pc/numbers/rounding.h"

namespace pc {

class HostPort;
class OutlineShape;
struct ColumnRuns;
class ScreenProbe;

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

constexpr int pageWidth = 320;
constexpr int pageHeight = 200;
constexpr int pageCount = 2;
constexpr int textRows = 25;
constexpr int textColumns = 40;
constexpr int scrollingRows = 24;

// The only mode the game selects: BIOS mode 0Dh, 320 x 200 in 16 colours.
constexpr int graphicsMode = 0x0D;

using Page = std::array<std::uint8_t, pageWidth * pageHeight>;
using Palette = std::array<Rgb, 16>;

// The EGA's default 16-colour set for its 200-line modes.
extern const Palette defaultPalette;

// A point of the page: column x, row y.
struct PagePoint {
  int x;
  int y;
};

// A figure's points as offsets from its origin, rows downward.
struct ShapePoint {
  int dx;
  int dy;
  bool operator==(const ShapePoint&) const = default;
};
struct ShapeStroke {
  ShapePoint from;
  ShapePoint to;
  bool operator==(const ShapeStroke&) const = default;
};

// Columns x1 to x2, in either order, of row y.
struct LevelLine {
  int x1;
  int x2;
  int y;
};

struct TextCursor {
  int row = 1;     // 1-25
  int column = 1;  // 1-40
};

class Screen {
 public:
  // `host` paces waitRetrace and may be null for pure drawing (tests, benchmarks): the retrace
  // then returns at once. `failure` ends the program on calls the display cannot honour.
  Screen(HostPort* host, Failure& failure);

  // Selects the mode and the pages; arguments left out keep their current setting.
  void setScreen(std::optional<int> mode, std::optional<int> active = std::nullopt,
                 std::optional<int> visible = std::nullopt);
  // Foreground becomes the text colour; background sets palette entry 0 to that default colour.
  void setColours(std::optional<int> foreground, std::optional<int> background = std::nullopt);
  void clearPage();
  void drawLine(int x1, int y1, int x2, int y2, int colour);
  // Real end points, rounded half to even.
  void drawLine(Real x1, Real y1, Real x2, Real y2, int colour);
  // drawLine(x1, y, x2, y, colour) for each of the lines.
  void drawLevelLines(std::span<const LevelLine> lines, int colour);
  void drawBox(int x1, int y1, int x2, int y2, int colour);
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  void setPixel(int x, int y, int colour);
  // Horizontal radius: radius rounded half to even; vertical radius scaled by 213/256.
  void drawCircle(int x, int y, float radius, int colour);
  void floodFill(int x, int y, int fillColour, int borderColour);
  // drawCircle(x, y, radius, rimColour), then floodFill(x + seedDx, y, fillColour, rimColour).
  void drawFilledCircle(int x, int y, float radius, int rimColour, int fillColour, int seedDx = 0);
  // The strokes drawn with drawLine and the dots with setPixel, in the colour and moved to the
  // origin (x, y), then floodFill(x + seed.dx, y + seed.dy, fillColour, borderColour).
  void drawOutlineShape(std::span<const ShapeStroke> strokes, std::span<const ShapePoint> dots,
                        ShapePoint seed, int x, int y, int colour, int fillColour,
                        int borderColour);
  // drawLine from each point to the next in the colour, then floodFill(0, bottom, colour,
  // colour): with row bottom + 1 of the colour, the band under a line across the page.
  void fillUnderPolyline(std::span<const PagePoint> points, int bottom, int colour);
  // Rows 1-25, columns 1-40; the cursor flag (0 or 1) has no visible effect in this mode.
  void setTextPosition(std::optional<int> row, std::optional<int> column = std::nullopt,
                       std::optional<int> cursorFlag = std::nullopt);
  // Characters are code page 437 bytes.
  void printText(std::string_view text, bool lineEnd);
  // " 7 ", "-1 " ... followed by a line end.
  void printNumber(int n);
  void copyPage(int source, int destination);
  void waitRetrace();

  // Reading the display.
  bool inGraphicsMode() const { return graphicsMode_; }
  int activePage() const { return activePage_; }
  int visiblePageNumber() const { return visiblePage_; }
  const Page& page(int n) const { return stores_[storeOf_[n]]; }
  const Page& activePixels() const { return page(activePage_); }
  const Page& visiblePage() const { return page(visiblePage_); }
  const Palette& palette() const { return palette_; }
  TextCursor textCursor() const { return cursor_; }
  int textColour() const { return textColour_; }
  std::uint8_t pixel(int x, int y) const { return activePixels()[y * pageWidth + x]; }

 private:
  friend class ScreenProbe;  // the tests' view of what follows (screen_probe.h)

  // The ways to a picture faster than the plain rule's, each counted when taken.
  enum class FastPath {
    bandFill,       // fillUnderOutline column by column instead of floodFill
    bandRuns,       // fillUnderPolyline from the outline's runs, no pixel of the band read
    shapeMasked,    // drawOutlineShape's masks over an inside free of both colours
    shapeRuns,      // drawOutlineShape's inside painted run by run
    shapeReached,   // drawOutlineShape's fill walking the runs of the inside worked out once
    circleRim,      // drawCircle's rim from the points of the radius worked out once
    storeTurn,      // a repaint of a shared page taking the other store, no pixel copied
    coloursUnread,  // a proof that reads no pixel, since the rows' colours rule the colour out
    count
  };
  void took(FastPath path) { ++fastPathsTaken_[static_cast<std::size_t>(path)]; }

  // False only when no pixel of rows firstRow..lastRow of the active page has the colour; true
  // says nothing.
  bool mayHold(int colour, int firstRow = 0, int lastRow = pageHeight - 1) const {
    return (coloursOfRows(firstRow, lastRow) & colourBit(colour)) != 0;
  }
  // The same picture as floodFill(0, bottom, colour, colour) under an outline of the colour
  // that lies in rows top to bottom across the whole page and is closed below by row
  // bottom + 1; faster when each column crosses the outline once. Any other picture gets
  // floodFill itself.
  void fillUnderOutline(int top, int bottom, int colour);
  // The same picture as plotting every run in the colour followed by fillUnderOutline(top,
  // bottom, colour); faster when nothing else of the colour lies in rows top to bottom, since
  // the runs then tell where the fill's outline lies in each column.
  void fillUnderRuns(const ColumnRuns& runs, int top, int bottom, int colour);
  void drawOutlineShape(const OutlineShape& shape, int x, int y, int colour, int fillColour,
                        int borderColour);
  // The figure worked out as a shape, from the last few figures drawn.
  const OutlineShape& shapeOf(std::span<const ShapeStroke> strokes,
                              std::span<const ShapePoint> dots, ShapePoint seed);
  [[noreturn]] void illegal(SourceLocation where = SourceLocation::current());
  void checkColour(int colour, SourceLocation where = SourceLocation::current());
  void checkPage(int page, SourceLocation where = SourceLocation::current());
  void plot(int x, int y, int colour) {
    if (x >= 0 && x < pageWidth && y >= 0 && y < pageHeight) {
      drawnPixels(colourBit(colour), y, y)[y * pageWidth + x] = static_cast<std::uint8_t>(colour);
    }
  }
  static std::uint16_t colourBit(int colour) { return static_cast<std::uint16_t>(1u << colour); }
  // The colours rows firstRow..lastRow (cut to the page) of the active page may hold.
  std::uint16_t coloursOfRows(int firstRow, int lastRow) const {
    const RowColours& rows = coloursIn_[storeOf_[activePage_]];
    std::uint16_t held = 0;
    for (int row = std::max(firstRow, 0), end = std::min(lastRow, pageHeight - 1); row <= end;
         ++row) {
      held |= rows[static_cast<std::size_t>(row)];
    }
    return held;
  }
  // The active page, whose rows firstRow..lastRow (cut to the page) are to be drawn on in the
  // given colours; made its own store first if it shares one with the other page. The only way
  // to change pixels but a whole repaint, so that the colours kept per row never miss one.
  Page& drawnPage(std::uint16_t colours, int firstRow = 0, int lastRow = pageHeight - 1) {
    if (storeOf_[0] == storeOf_[1]) ownStore(true);
    const int store = storeOf_[activePage_];
    RowColours& rows = coloursIn_[store];
    for (int row = std::max(firstRow, 0), end = std::min(lastRow, pageHeight - 1); row <= end;
         ++row) {
      rows[static_cast<std::size_t>(row)] |= colours;
    }
    return stores_[store];
  }
  std::uint8_t* drawnPixels(std::uint16_t colours, int firstRow = 0, int lastRow = pageHeight - 1) {
    return drawnPage(colours, firstRow, lastRow).data();
  }
  // The active page to paint whole in one colour, every old pixel unread: its own store, left
  // as it was.
  std::uint8_t* repaintedPixels(int colour) {
    if (storeOf_[0] == storeOf_[1]) {
      ownStore(false);
      took(FastPath::storeTurn);
    }
    const int store = storeOf_[activePage_];
    coloursIn_[store].fill(colourBit(colour));
    return stores_[store].data();
  }
  void ownStore(bool keepPixels);
  // The circle of radius r as a shape of its rim's dots seeded seedDx right of its centre.
  const OutlineShape& circleShape(int r, int seedDx);
  void lineEnd();
  void drawCell(std::uint8_t character);

  HostPort* host_;
  Failure& failure_;
  // A copy of a page is the other page taking the same store; the copy of its pixels is made
  // only when one of the two is drawn on, and not at all when it is painted whole: a frame's
  // copy onto the visible page followed by the next frame's sky over the whole active page
  // becomes a turn of the stores.
  static_assert(pageCount == 2);
  std::array<Page, pageCount> stores_{};
  std::array<int, pageCount> storeOf_{0, 1};
  // Per store and row, a bit for every colour the row may hold (never one too few), so that a
  // proof that needs a colour to be absent can often skip reading the pixels.
  using RowColours = std::array<std::uint16_t, pageHeight>;
  std::array<RowColours, pageCount> coloursIn_ = [] {
    std::array<RowColours, pageCount> blank;
    for (RowColours& rows : blank) rows.fill(colourBit(0));
    return blank;
  }();
  Palette palette_ = defaultPalette;
  bool graphicsMode_ = false;
  int activePage_ = 0;
  int visiblePage_ = 0;
  TextCursor cursor_;
  int textColour_ = 15;
  // The filled circles drawn so far as shapes, by radius and seed.
  std::map<std::pair<int, int>, std::shared_ptr<const OutlineShape>> circleShapes_;
  // The figures drawn last as shapes, the latest first.
  std::vector<std::shared_ptr<const OutlineShape>> figureShapes_;
  std::array<std::uint64_t, static_cast<std::size_t>(FastPath::count)> fastPathsTaken_{};
};

}  // namespace pc
