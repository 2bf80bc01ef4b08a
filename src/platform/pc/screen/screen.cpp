/*
 * Keeps the picture in two stores and lets copyPage merely point both pages at one of them, so the
 * cost of a copy is put off until one page is drawn on. Each pixel operation here first asks
 * leftUndrawn whether to skip its pixels. It then reaches the active page through
 * pixelsForDrawing, which keeps the old pixels, or pixelsForRepaint, which may hand over stale
 * ones. setScreen, setColours and copyPage check their arguments before they change state, and a
 * failed check ends the program through illegal. waitRetrace renews the flag that leftUndrawn
 * reads.
 */
#include "platform/pc/screen/screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/pc/host_port.h"
#include "platform/pc/screen/fast/row_fill.h"

namespace pc {

const Palette defaultPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

Screen::Screen(HostPort* host, Failure& failure) : host_(host), failure_(failure) {}

// The check functions pass on the location their own default argument captured, so a bad page is
// reported at the line that called checkPage and not inside it.
void Screen::illegal(SourceLocation where) {
  failure_.fail(ErrorCode::IllegalFunctionCall, where);
  std::abort();  // a Failure never returns
}

void Screen::checkColour(int colour, SourceLocation where) {
  if (colour < 0 || colour > 15) illegal(where);
}

void Screen::checkPage(int page, SourceLocation where) {
  if (page < 0 || page >= pageCount) illegal(where);
}

void Screen::setScreen(std::optional<int> mode, std::optional<int> active,
                       std::optional<int> visible) {
  if (mode && *mode != graphicsMode) illegal();
  if (active) checkPage(*active);
  if (visible) checkPage(*visible);
  // Pages not given: entering the mode shows page 0 on page 0; otherwise an active page alone
  // makes the visible page the same one.
  int newActive = active.value_or(mode && !graphicsMode_ ? 0 : activePage_);
  // With both pages at 0 in the graphics mode, an active page of 1 alone gives 1 and 1, while a
  // visible page of 1 alone gives 0 and 1.
  int newVisible = visible.value_or(active ? *active : (mode && !graphicsMode_ ? 0 : visiblePage_));
  if (!graphicsMode_ && !mode) illegal();  // pages exist only in the graphics mode

  const bool entering = mode && !graphicsMode_;
  // Naming the mode again while in it does not come here, so the palette and cursor survive a
  // change of pages and only the text colour goes back to 15.
  if (entering) {
    graphicsMode_ = true;
    palette_ = defaultPalette;
    cursor_ = TextCursor{};
    textColour_ = 15;
  } else if (newActive == activePage_ && newVisible == visiblePage_) {
    return;  // the same mode and pages: nothing at all changes
  } else {
    textColour_ = 15;
  }
  activePage_ = newActive;
  visiblePage_ = newVisible;
}

void Screen::setColours(std::optional<int> foreground, std::optional<int> background) {
  if (foreground) checkColour(*foreground);
  if (background) checkColour(*background);
  if (foreground) textColour_ = *foreground;
  // Pixels of value 0 take the new colour without being redrawn. The entry is read from
  // defaultPalette, so background 0 brings the first default colour back whatever was set before.
  if (background) palette_[0] = defaultPalette[static_cast<std::size_t>(*background)];
}

// Needs both pages on one store, since it overwrites the other. The undrawn mark goes along
// because the copy lacks the same pixels as its source.
void Screen::unshareByCopy() {
  const int shared = storeOf_[activePage_];
  stores_[1 - shared] = stores_[shared];
  storeUndrawn_[1 - shared] = storeUndrawn_[shared];
  storeOf_[activePage_] = 1 - shared;
}

// The store taken still holds an older picture, so the caller must write every pixel of it.
void Screen::unshareByTurn() {
  storeOf_[activePage_] = 1 - storeOf_[activePage_];
  took(FastPath::storeTurn);
}

void Screen::clearPage() {
  // Set before the test below, because the cursor must go home even when the pixels are left
  // undrawn.
  cursor_ = TextCursor{};
  if (leftUndrawn()) return;
  std::memset(pixelsForRepaint(), 0, sizeof(Page));
}

// The four sides have one colour, so a box wholly on the page is its two rows and two columns.
void Screen::drawBox(int x1, int y1, int x2, int y2, int colour) {
  if (leftUndrawn()) return;
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // The direct writes below do not clip, so a box with any side off the page is drawn as four
  // lines instead.
  if (left >= 0 && right < pageWidth && top >= 0 && bottom < pageHeight) {
    std::uint8_t* const pixels = pixelsForDrawing();
    const auto value = static_cast<std::uint8_t>(colour);
    const auto length = static_cast<std::size_t>(right - left + 1);
    fillRow(pixels + top * pageWidth + left, length, value);
    fillRow(pixels + bottom * pageWidth + left, length, value);
    // The corner rows are already painted; for a box one or two rows high this loop does not run.
    for (int y = top + 1; y < bottom; ++y) {
      pixels[y * pageWidth + left] = value;
      pixels[y * pageWidth + right] = value;
    }
    return;
  }
  drawLine(x1, y1, x2, y1, colour);
  drawLine(x2, y1, x2, y2, colour);
  drawLine(x2, y2, x1, y2, colour);
  drawLine(x1, y2, x1, y1, colour);
}

void Screen::fillBox(int x1, int y1, int x2, int y2, int colour) {
  if (leftUndrawn()) return;
  // Clipping may leave nothing: columns 310 to 400 become 310 to 319, but 330 to 400 become 330 to
  // 319 and the box is dropped.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), pageWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), pageHeight - 1);
  if (left > right || top > bottom) return;
  const auto value = static_cast<std::uint8_t>(colour);
  if (left == 0 && right == pageWidth - 1) {  // whole rows are one stretch of the page
    // Only a fill of all 200 rows may take the repaint path; a shorter band must keep the pixels
    // above and below it.
    const bool wholePage = top == 0 && bottom == pageHeight - 1;
    std::uint8_t* const pixels = wholePage ? pixelsForRepaint() : pixelsForDrawing();
    std::memset(pixels + top * pageWidth, value,
                static_cast<std::size_t>((bottom - top + 1) * pageWidth));
    return;
  }
  std::uint8_t* const pixels = pixelsForDrawing();
  for (int y = top; y <= bottom; ++y) {
    fillRow(pixels + y * pageWidth + left, static_cast<std::size_t>(right - left + 1), value);
  }
}

void Screen::setPixel(int x, int y, int colour) {
  // Asked here because plot does not ask; plot itself ignores points off the page.
  if (leftUndrawn()) return;
  plot(x, y, colour);
}

void Screen::copyPage(int source, int destination) {
  checkPage(source);
  checkPage(destination);
  // The undrawn mark belongs to the store, so the destination takes over the source's along with
  // its pixels.
  if (source != destination) storeOf_[destination] = storeOf_[source];
}

void Screen::waitRetrace() {
  if (host_ == nullptr) return;
  host_->retrace();
  // Read once for each retrace, so the answer holds for all drawing up to the next one. Without a
  // host the flag keeps its initial false and everything is drawn.
  unseen_ = host_->drawingUnseen();
}

}  // namespace pc
