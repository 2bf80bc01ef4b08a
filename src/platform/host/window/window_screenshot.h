#pragma once
// Print Screen in the window: the picture shown, saved as a PNG file.

#include <string>

#include "platform/host/window/window_view.h"
#include "platform/system/files.h"

namespace host {

// Writes the picture as zoomrath-NNN.png in `folder` (the current folder when empty; made when
// missing): 1600 x 1200 as the window shows it, or 320 x 200 when `keepAspect` is off. The file
// is always a new one under the first name that no folder entry has (a file, a folder or a link,
// a dangling one too, is passed over and never written through), so a picture never lands
// outside the folder or over another file. False (with a message on standard error) when it
// could not be written; nothing is then left behind. `writer` takes the bytes to the disk.
bool saveScreenshot(const Picture& shown, const std::string& folder, bool keepAspect,
                    sys::FileWriter& writer);

}  // namespace host
