#pragma once
// A fatal error's lines in a small window of the program's own, where the system shows no
// message box: SDL's box on X needs zenity or the X server's core fonts, and a desktop may have
// neither. Drawn with the PC's own font, so it needs nothing from the system but a window.

#include <string_view>

namespace host {

// Shows `text` (lines ended by line feeds) under `title` and returns once the player closes the
// window: Enter, Escape, Space, a mouse click or the close button. Returns at once when no
// window can be opened. Main thread only, with SDL's video initialised.
void showMessageWindow(std::string_view title, std::string_view text);

}  // namespace host
