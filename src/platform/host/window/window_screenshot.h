#pragma once
// Print Screen in the window: the picture shown, saved as a PNG file.

#include "platform/host/window/window_view.h"

namespace host {

// Writes the picture as zoomrath-NNN.png in the current folder, never over an existing file.
// False (with a message on standard error) when the picture could not be written.
bool saveScreenshot(const Picture& shown);

}  // namespace host
