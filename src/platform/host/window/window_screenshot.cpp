// Print Screen: the first free zoomrath-NNN.png name, and the picture as the window shows it.
#include "platform/host/window/window_screenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/host/png.h"
#include "platform/pc/screen.h"

namespace host {

bool saveScreenshot(const Picture& shown) {
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "zoomrath-%03d.png", n);
    std::error_code error;
    if (std::filesystem::exists(name, error) || error) continue;
    if (!writePng(name, pc::pageWidth, pc::pageHeight, shownPicture(shown.pixels, shown.palette))) {
      std::fprintf(stderr, "zoomrath: cannot write the picture %s\n", name);
      return false;
    }
    return true;
  }
  std::fprintf(stderr, "zoomrath: zoomrath-001.png to zoomrath-999.png all exist\n");
  return false;
}

}  // namespace host
