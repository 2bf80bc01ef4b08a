// The program's own message window: the lines in the PC's font, white on blue, twice the size
// of the 8 x 8 cells, on the window's own surface (no renderer is needed).
#include "platform/host/window/window_message.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pc/screen/font.h"

namespace host {

namespace {

constexpr int zoom = 2;
constexpr int cell = 8 * zoom;
constexpr int margin = cell;
constexpr std::size_t widestLine = 64;

// The lines to show: the text's own, broken at spaces where longer than widestLine, then a
// blank line and how to close the window.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    std::erase(line, '\r');
    while (line.size() > widestLine) {
      std::size_t cut = line.rfind(' ', widestLine);
      if (cut == std::string::npos || cut == 0) cut = widestLine;
      lines.push_back(line.substr(0, cut));
      line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(line);
  }
  lines.emplace_back();
  lines.emplace_back("Press Enter to close.");
  return lines;
}

void draw(SDL_Window* window, const std::vector<std::string>& lines) {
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
          const SDL_Rect dot{margin + static_cast<int>(column) * cell + x * zoom,
                             margin + static_cast<int>(row) * cell + y * zoom, zoom, zoom};
          SDL_FillRect(surface, &dot, white);
        }
      }
    }
  }
  SDL_UpdateWindowSurface(window);
}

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

void showMessageWindow(std::string_view title, std::string_view text) {
  const std::vector<std::string> lines = linesOf(text);
  std::size_t columns = 0;
  for (const std::string& line : lines) columns = std::max(columns, line.size());
  const int width = 2 * margin + static_cast<int>(columns) * cell;
  const int height = 2 * margin + static_cast<int>(lines.size()) * cell;
  const std::string name(title);
  SDL_Window* window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (window == nullptr) return;
  SDL_RaiseWindow(window);
  draw(window, lines);
  const Uint32 windowId = SDL_GetWindowID(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && !closes(event, windowId)) {
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      draw(window, lines);
    }
  }
  SDL_DestroyWindow(window);
}

}  // namespace host
