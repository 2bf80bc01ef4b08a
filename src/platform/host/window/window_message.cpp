// The program's own message window: the lines in the PC's font, white on blue, twice the size
// of the 8 x 8 cells (on a screen too small for that, their own size), on the window's own
// surface (no renderer is needed).
#include "platform/host/window/window_message.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pc/screen/font.h"

namespace host {

namespace {

// Counted in characters: a full line makes the window 2 * 16 + 64 * 16 = 1056 pixels wide.
constexpr std::size_t widestLine = 64;

// The lines of `text`, broken at spaces where longer than `columns`.
std::vector<std::string> linesOf(std::string_view text, std::size_t columns) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    std::erase(line, '\r');
    while (line.size() > columns) {
      std::size_t cut = line.rfind(' ', columns);
      if (cut == std::string::npos || cut == 0) cut = columns;
      lines.push_back(line.substr(0, cut));
      line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(line);
  }
  return lines;
}

MessageLayout laidOut(std::string_view text, int zoom, int areaWidth) {
  MessageLayout layout;
  layout.zoom = zoom;
  layout.cell = 8 * zoom;
  layout.margin = layout.cell;
  const int room = (areaWidth - 2 * layout.margin) / layout.cell;
  const std::size_t columns = std::clamp<std::size_t>(room > 0 ? room : 1, 1, widestLine);
  // The text, a blank line and how to close the window.
  layout.lines = linesOf(std::string(text) + "\n\nPress Enter to close.", columns);
  std::size_t widest = 0;
  for (const std::string& line : layout.lines) widest = std::max(widest, line.size());
  layout.width = 2 * layout.margin + static_cast<int>(widest) * layout.cell;
  layout.height = 2 * layout.margin + static_cast<int>(layout.lines.size()) * layout.cell;
  return layout;
}

void draw(SDL_Window* window, const MessageLayout& layout) {
  const std::vector<std::string>& lines = layout.lines;
  const int zoom = layout.zoom;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const Uint32 blue = SDL_MapRGB(surface->format, 0, 0, 170);
  const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
  SDL_FillRect(surface, nullptr, blue);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const pc::Glyph& glyph = pc::fontGlyphs[static_cast<unsigned char>(lines[row][column])];
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          if ((glyph[y] & (0x80 >> x)) == 0) continue;
          const SDL_Rect dot{layout.margin + static_cast<int>(column) * layout.cell + x * zoom,
                             layout.margin + static_cast<int>(row) * layout.cell + y * zoom, zoom,
                             zoom};
          SDL_FillRect(surface, &dot, white);
        }
      }
    }
  }
  SDL_UpdateWindowSurface(window);
}

// Only the window's close event is matched by id; a key press or mouse release counts whichever
// window it came from.
bool closes(const SDL_Event& event, Uint32 windowId) {
  switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_WINDOWEVENT:
      return event.window.windowID == windowId && event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE;
    }
    case SDL_MOUSEBUTTONUP: return true;
    default: return false;
  }
}

}  // namespace

MessageLayout messageLayout(std::string_view text, int areaWidth, int areaHeight) {
  MessageLayout layout = laidOut(text, 2, areaWidth);
  if (layout.width <= areaWidth && layout.height <= areaHeight) return layout;
  return laidOut(text, 1, areaWidth);
}

void showMessageWindow(std::string_view title, std::string_view text) {
  // The display's area that windows may take (the desktop without its panels), or at least its
  // whole size; a display that says neither is taken to be as small as any.
  SDL_Rect area{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) {
    if (SDL_GetDisplayBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) area = {0, 0, 640, 480};
  }
  const MessageLayout layout = messageLayout(text, area.w, area.h);
  const std::string name(title);
  SDL_Window* window =
      SDL_CreateWindow(name.c_str(), area.x + std::max(0, (area.w - layout.width) / 2),
                       area.y + std::max(0, (area.h - layout.height) / 2), layout.width,
                       layout.height, SDL_WINDOW_SHOWN);
  if (window == nullptr) return;
  SDL_RaiseWindow(window);
  draw(window, layout);
  const Uint32 windowId = SDL_GetWindowID(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && !closes(event, windowId)) {
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      draw(window, layout);
    }
  }
  SDL_DestroyWindow(window);
}

}  // namespace host
