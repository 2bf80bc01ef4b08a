// Print Screen: the first free zoomrath-NNN.png name, and the picture as the window shows it.
#include "platform/host/window/window_screenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/host/picture_layout.h"
#include "platform/host/png.h"
#include "platform/pc/screen/screen.h"

namespace host {

bool saveScreenshot(const Picture& shown, const std::string& folder, bool keepAspect) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!folder.empty() && !fs::is_directory(folder, error) &&
      !fs::create_directories(folder, error)) {
    std::fprintf(stderr, "zoomrath: cannot make the folder %s for pictures (%s)\n", folder.c_str(),
                 error.message().c_str());
    return false;
  }
  const PictureMultiples multiples = screenshotMultiples(keepAspect);
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "zoomrath-%03d.png", n);
    const std::string path =
        folder.empty() ? std::string(name) : (fs::path(folder) / name).string();
    if (fs::exists(path, error) || error) continue;
    const auto picture = enlargedPicture(shownPicture(shown.pixels, shown.palette), pc::pageWidth,
                                         pc::pageHeight, multiples.x, multiples.y);
    if (!writePng(path, pc::pageWidth * multiples.x, pc::pageHeight * multiples.y, picture)) {
      std::fprintf(stderr, "zoomrath: cannot write the picture %s\n", path.c_str());
      return false;
    }
    return true;
  }
  std::fprintf(stderr, "zoomrath: zoomrath-001.png to zoomrath-999.png all exist in %s\n",
               folder.empty() ? "the current folder" : folder.c_str());
  return false;
}

}  // namespace host
