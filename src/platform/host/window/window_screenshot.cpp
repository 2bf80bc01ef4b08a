// Print Screen: the first free zoomrath-NNN.png name, and the picture as the window shows it.
#include "platform/host/window/window_screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/host/picture_layout.h"
#include "platform/host/png.h"
#include "platform/pc/screen/screen.h"

namespace host {

// The whole PNG is built in memory before a name is sought, so each attempt offers the same
// finished bytes.
bool saveScreenshot(const Picture& shown, const std::string& folder, bool keepAspect,
                    sys::FileWriter& writer) {
  namespace fs = std::filesystem;
  std::error_code error;
  // create_directories also returns false when the folder already exists, so is_directory is asked
  // first; otherwise an existing folder would be reported as a failure.
  if (!folder.empty() && !fs::is_directory(folder, error) &&
      !fs::create_directories(folder, error)) {
    std::fprintf(stderr, "zoomrath: cannot make the folder %s for pictures (%s)\n", folder.c_str(),
                 error.message().c_str());
    return false;
  }
  const PictureMultiples multiples = screenshotMultiples(keepAspect);
  const auto picture = enlargedPicture(shownPicture(shown.pixels, shown.palette), pc::pageWidth,
                                       pc::pageHeight, multiples.x, multiples.y);
  const std::vector<std::uint8_t> file =
      pngFile(pc::pageWidth * multiples.x, pc::pageHeight * multiples.y, picture);
  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  // The search starts at 1 each time, so gaps are filled: with 001 and 003 present, the picture
  // becomes zoomrath-002.png.
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "zoomrath-%03d.png", n);
    const std::string path =
        folder.empty() ? std::string(name) : (fs::path(folder) / name).string();
    // The write itself tells whether the name is free, with no separate check beforehand. Only a
    // taken name moves on to the next number; a failed write ends the search, and its reason is
    // read from errno.
    switch (sys::writeNewFile(path, bytes, writer)) {
      case sys::NewFile::Written: return true;
      case sys::NewFile::Taken: continue;
      case sys::NewFile::Failed:
        std::fprintf(stderr, "zoomrath: cannot write the picture %s (%s)\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
  }
  // Reached only when all 999 names were taken.
  std::fprintf(stderr,
               "zoomrath: the names zoomrath-001.png to zoomrath-999.png are all taken in %s\n",
               folder.empty() ? "the current folder" : folder.c_str());
  return false;
}

}  // namespace host
