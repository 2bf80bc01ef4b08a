#pragma once
// The fill's rule carried out one pixel at a time, for holding the faster fills to it.

#include "platform/pc/screen/screen.h"

namespace testing_support {

// Runs of non-border pixels spread up and down; a run that already had the fill colour
// everywhere spreads no further.
void plainFill(pc::Page& page, int x, int y, int fillColour, int borderColour);

}  // namespace testing_support
