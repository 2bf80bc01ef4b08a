#pragma once
// The 320 x 200, 16-colour display with two pages: every picture of the game is drawn here, on
// the active page, and shown by copying it onto the visible page. Pixels are one byte each (0-15);
// the palette maps them to colours. A back end only reads visiblePage() and palette(), afresh for
// each picture: where a page's pixels lie in memory changes as pages are copied and drawn on.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/pc/failure.h"
#include "platform/pc/numbers/rounding.h"

namespace pc {

class HostPort;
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
};
struct ShapeStroke {
  ShapePoint from;
  ShapePoint to;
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
  // colour): with row bottom + 1 of the colour, all below a line across the page.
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
  // Whether page n holds every pixel its operations drew: false once one was left undrawn while
  // the host said drawing was unseen (HostPort::drawingUnseen), until the page is painted whole
  // (clearPage, fillBox of the page) with drawing seen, or is given a drawn page's copy.
  bool pageDrawn(int n) const { return !storeUndrawn_[storeOf_[n]]; }

 private:
  friend class ScreenProbe;  // the tests' view of what follows (fast/screen_probe.h)

  // The ways to a picture faster than the plain rule's, each counted when taken.
  enum class FastPath {
    fillFromRuns,  // fillUnderPolyline painting down from the outline's runs, no search
    storeTurn,     // a page painted whole taking the other store, no pixel copied
    count
  };
  void took(FastPath path) { ++fastPathsTaken_[static_cast<std::size_t>(path)]; }

  // At the start of every operation that changes pixels, after its checks: true when drawing is
  // unseen, and the operation is to leave its pixels undrawn and return. The active page is then
  // given a store of its own (its old pixels not copied) and noted as undrawn.
  bool leftUndrawn() {
    if (!unseen_) [[likely]]
      return false;
    if (storeOf_[0] == storeOf_[1]) storeOf_[activePage_] = 1 - storeOf_[activePage_];
    storeUndrawn_[storeOf_[activePage_]] = true;
    return true;
  }

  // The same picture as plotting every run in the colour followed by floodFill(0, bottom,
  // colour, colour); faster when nothing else of the colour lies in rows top to bottom and each
  // column holds a run touching its neighbours', since the runs then tell where the fill stops.
  void fillUnderRuns(const ColumnRuns& runs, int top, int bottom, int colour);
  [[noreturn]] void illegal(SourceLocation where = SourceLocation::current());
  void checkColour(int colour, SourceLocation where = SourceLocation::current());
  void checkPage(int page, SourceLocation where = SourceLocation::current());
  void plot(int x, int y, int colour) {
    if (x >= 0 && x < pageWidth && y >= 0 && y < pageHeight) {
      pixelsForDrawing()[y * pageWidth + x] = static_cast<std::uint8_t>(colour);
    }
  }
  // The active page, to be drawn on: given a store of its own first, holding its pixels, if it
  // shares one with the other page. Every change of pixels but a whole repaint goes through here.
  Page& pageForDrawing() {
    if (storeOf_[0] == storeOf_[1]) unshareByCopy();
    return stores_[storeOf_[activePage_]];
  }
  std::uint8_t* pixelsForDrawing() { return pageForDrawing().data(); }
  // The active page, to be painted whole with every old pixel unread: given the other store,
  // left as it was, if it shares one.
  std::uint8_t* pixelsForRepaint() {
    if (storeOf_[0] == storeOf_[1]) unshareByTurn();
    storeUndrawn_[storeOf_[activePage_]] = false;
    return stores_[storeOf_[activePage_]].data();
  }
  // The active page takes the store the pages do not share, with a copy of the shared pixels
  // (unshareByCopy) or as that store happens to be (unshareByTurn).
  void unshareByCopy();
  void unshareByTurn();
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
  Palette palette_ = defaultPalette;
  bool graphicsMode_ = false;
  int activePage_ = 0;
  int visiblePage_ = 0;
  TextCursor cursor_;
  int textColour_ = 15;
  std::array<std::uint64_t, static_cast<std::size_t>(FastPath::count)> fastPathsTaken_{};
  // Drawing is unseen until the next retrace (leftUndrawn); each store's pixels lack some an
  // operation left undrawn. Whatever their pixels, the stores' other effects (the text cursor,
  // colours, pages, palette and the checks that stop the program) are those of drawing seen.
  bool unseen_ = false;
  std::array<bool, pageCount> storeUndrawn_{};
};

}  // namespace pc
