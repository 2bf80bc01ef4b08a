#pragma once
// A fatal error's lines in a small window of the program's own, where the system shows no
// message box: SDL's box on X needs zenity or the X server's core fonts, and a desktop may have
// neither. Drawn with the PC's own font, so it needs nothing from the system but a window.

#include <string>
#include <string_view>
#include <vector>

namespace host {

// How the message window lays a text out: its lines, each at most 64 cells, and the window's
// size in pixels with a margin of one cell around them; a cell is the font's 8 x 8 dots, each
// `zoom` pixels square.
struct MessageLayout {
  int zoom = 2;
  int cell = 16;
  int margin = 16;
  std::vector<std::string> lines;
  int width = 0;
  int height = 0;
};

// The layout of `text` for a display area of the given size: the lines broken at spaces (a word
// longer than a line at the line's end) so that the window is no wider than the area, with the
// dots two pixels square where the window then fits the area, else one.
MessageLayout messageLayout(std::string_view text, int areaWidth, int areaHeight);

// Shows `text` (lines ended by line feeds) under `title`, in a window inside the display's usable
// area (messageLayout), and returns once the player closes the window: Enter, Escape, Space, a
// mouse click or the close button. Returns at once when no window can be opened. Main thread only,
// with SDL's video initialised.
void showMessageWindow(std::string_view title, std::string_view text);

}  // namespace host
