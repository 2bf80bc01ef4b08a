#pragma once
// Print Screen in the window: the picture shown, saved as a PNG file.

#include <string>

#include "platform/host/window/window_view.h"

namespace host {

// Writes the picture as zoomrath-NNN.png in `folder` (the current folder when empty; made when
// missing), never over an existing file: 1600 x 1200 as the window shows it, or 320 x 200 when
// `keepAspect` is off. False (with a message on standard error) when it could not be written.
bool saveScreenshot(const Picture& shown, const std::string& folder, bool keepAspect);

}  // namespace host
