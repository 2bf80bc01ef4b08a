#pragma once
// The arithmetic of the back ends that show the picture (the desktop window, the web page), kept
// apart from SDL and the browser so that it can be tested: where the picture goes in the window,
// how large the desktop window opens, and when the retrace ticks fall.

#include <cstdint>

namespace host {

// The picture's height in window pixels at zoom 1: 240 when each pixel is 1.2 times as tall as
// wide (a 4:3 picture, as on a PC monitor), 200 with square pixels.
constexpr int logicalHeight(bool keepAspect) {
  return keepAspect ? 240 : 200;
}

// Print Screen's picture: every page pixel a sharp block of 5 x 6 (1600 x 1200, the 4:3 shape
// the window shows), or of 1 x 1 (320 x 200) with square pixels.
struct PictureMultiples {
  int x = 1, y = 1;
};
constexpr PictureMultiples screenshotMultiples(bool keepAspect) {
  return keepAspect ? PictureMultiples{5, 6} : PictureMultiples{1, 1};
}

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The picture in an output of the given size (in real pixels): centred, as large as the aspect
// allows, black bars elsewhere. The page is first enlarged nearest-neighbour by the whole
// multiples (at least 1) and that image then smoothly scaled to `destination`, so every page
// pixel covers the same number of output pixels give or take one smoothed edge.
struct PictureLayout {
  PixelRect destination;
  int multipleX = 1;
  int multipleY = 1;
};
PictureLayout layoutPicture(int outputWidth, int outputHeight, bool keepAspect);

// The largest window, in window pixels: an 8K monitor. A window's buffers grow with its area,
// and the X library gives up on sides near 32767, so a larger one is brought back to this.
constexpr int maxWindowWidth = 7680;
constexpr int maxWindowHeight = 4320;

// The window's zoom of the 320 x logicalHeight picture: `requested` when positive, else the
// largest whole multiple that fits in 80% of the desktop (at least 1); never larger than the
// largest window.
int chooseScale(int requested, int desktopWidth, int desktopHeight, bool keepAspect);

// `scale` brought down to the largest whole multiple whose window fits in the display's usable
// area (the desktop without its panels), at least 1; `scale` itself when it fits.
int fitScale(int scale, int usableWidth, int usableHeight, bool keepAspect);

// The retrace of a shown picture: a tick every 1/70.086 s (about 14.268 ms), the refresh rate of
// the PC's 320 x 200 mode, counted from an origin of our own and independent of the monitor. Times
// are nanoseconds since the origin.
std::int64_t retraceTickTime(std::int64_t tick);
// The first tick strictly after `elapsed`, as a time.
std::int64_t nextRetraceAfter(std::int64_t elapsed);
// How many ticks fall at or before `elapsed` (the origin's own tick included; 0 before it).
std::int64_t retraceTicksUpTo(std::int64_t elapsed);

}  // namespace host
