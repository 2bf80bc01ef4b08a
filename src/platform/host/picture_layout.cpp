/*
 * Works out, in whole numbers, where the picture sits in an output, which window zoom suits a
 * desktop, and when retrace ticks fall. The functions share no state. ticksBefore and
 * retraceTickTime convert between time and tick number, both rounding down, and the two retrace
 * queries step from that estimate to the exact tick.
 */
#include "platform/host/picture_layout.h"

#include <algorithm>

#include "platform/pc/screen/screen.h"

namespace host {

namespace {

// 70.086 Hz as a fraction: 70086 ticks every 10^12 ns. Splitting at whole periods of that
// fraction keeps the products inside 64 bits for any run length.
constexpr std::int64_t ticksPerCycle = 70086;
constexpr std::int64_t nsPerCycle = 1'000'000'000'000;

// The remainder's product stays near 7 x 10^16. Rounding can leave the result one short: 14268184
// ns, the time of tick 1, gives 0.
std::int64_t ticksBefore(std::int64_t elapsed) {
  return elapsed / nsPerCycle * ticksPerCycle + elapsed % nsPerCycle * ticksPerCycle / nsPerCycle;
}

}  // namespace

std::int64_t retraceTickTime(std::int64_t tick) {
  return tick / ticksPerCycle * nsPerCycle + tick % ticksPerCycle * nsPerCycle / ticksPerCycle;
}

std::int64_t nextRetraceAfter(std::int64_t elapsed) {
  if (elapsed < 0) return 0;
  // The estimate is never too high, so stepping up is enough; 14268184 ends at tick 2, 28536369
  // ns.
  std::int64_t tick = ticksBefore(elapsed);
  while (retraceTickTime(tick) <= elapsed) ++tick;
  return retraceTickTime(tick);
}

std::int64_t retraceTicksUpTo(std::int64_t elapsed) {
  if (elapsed < 0) return 0;
  std::int64_t tick = ticksBefore(elapsed);
  while (tick > 0 && retraceTickTime(tick) > elapsed) --tick;
  while (retraceTickTime(tick + 1) <= elapsed) ++tick;
  // Ticks are numbered from 0, so an elapsed time of 0 gives 1.
  return tick + 1;
}

PictureLayout layoutPicture(int outputWidth, int outputHeight, bool keepAspect) {
  const int height = logicalHeight(keepAspect);
  PictureLayout layout;
  PixelRect& d = layout.destination;
  if (outputWidth <= 0 || outputHeight <= 0) return layout;
  // Widths and heights are compared by cross-multiplying, so the side that limits is exact and
  // only the other one is rounded.
  if (static_cast<std::int64_t>(outputWidth) * height >=
      static_cast<std::int64_t>(outputHeight) * pc::pageWidth) {
    // An output of 1920 x 1080 with the aspect kept comes here: (1080 x 640 + 240) / 480 gives
    // width 1440, rounded to nearest, then x 240 and multiples 4 and 5.
    d.height = outputHeight;
    d.width = static_cast<int>(
        (static_cast<std::int64_t>(outputHeight) * pc::pageWidth * 2 + height) / (2 * height));
  } else {
    d.width = outputWidth;
    d.height =
        static_cast<int>((static_cast<std::int64_t>(outputWidth) * height * 2 + pc::pageWidth) /
                         (2 * pc::pageWidth));
  }
  d.width = std::clamp(d.width, 1, outputWidth);
  d.height = std::clamp(d.height, 1, outputHeight);
  d.x = (outputWidth - d.width) / 2;
  d.y = (outputHeight - d.height) / 2;
  layout.multipleX = std::max(1, d.width / pc::pageWidth);
  layout.multipleY = std::max(1, d.height / pc::pageHeight);
  return layout;
}

int chooseScale(int requested, int desktopWidth, int desktopHeight, bool keepAspect) {
  const int largest =
      std::min(maxWindowWidth / pc::pageWidth, maxWindowHeight / logicalHeight(keepAspect));
  if (requested > 0) return std::min(requested, largest);
  // A desktop of 1920 x 1080 with the aspect kept gives 1536 / 320 = 4 and 864 / 240 = 3, so zoom
  // 3.
  const int byWidth = desktopWidth * 4 / 5 / pc::pageWidth;
  const int byHeight = desktopHeight * 4 / 5 / logicalHeight(keepAspect);
  return std::clamp(std::min(byWidth, byHeight), 1, largest);
}

int fitScale(int scale, int usableWidth, int usableHeight, bool keepAspect) {
  // Without a usable area there is nothing to fit to, so the scale stands.
  if (usableWidth <= 0 || usableHeight <= 0) return scale;
  const int fitting =
      std::min(usableWidth / pc::pageWidth, usableHeight / logicalHeight(keepAspect));
  return std::min(scale, std::max(fitting, 1));
}

}  // namespace host
