#pragma once
// The desktop window and its drawing (SDL), used by the window back end from the main thread
// only. SDL's types are only named here, so that this header needs no SDL.

#include <cstdint>

#include "platform/host/picture_layout.h"
#include "platform/host/window/picture_builder.h"
#include "platform/host/window/run_in_window.h"
#include "platform/host/window/x11_window.h"
#include "platform/pc/screen/screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

inline constexpr char windowTitle[] = "Zoomrath Quarn II";

// What the window shows: the visible page and the palette it is seen through.
struct Picture {
  pc::Page pixels{};
  pc::Palette palette{};
};

class WindowView {
 public:
  explicit WindowView(const WindowSettings& settings);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Open and shown to the player.
  bool isOpen() const { return window_ != nullptr && shown_; }
  // Opens the window at the size the settings ask for; false (SDL_GetError tells why) when the
  // desktop refuses.
  // Creates the window and its renderer hidden: making a GL context can take a good part of the
  // start-up time, so it is done while the game thread starts, and show() then only maps it.
  bool open();
  void show();
  bool isCreated() const { return window_ != nullptr; }
  void close();
  void toggleFullscreen();
  // The screen changed its size: a full screen made without a window manager follows it.
  void followScreen();
  // A window made larger than the largest (by a window manager that ignores the limit, or with
  // none) is brought back to it.
  void keepWithinLimits();
  // After a lost rendering device every texture must be made anew.
  void dropTextures();
  // Draws the picture letterboxed into the whole window and presents it (waiting for the
  // monitor's refresh when vsync is on).
  void present(const Picture& picture);

 private:
  // Builds the picture at the size of its place in the window (within the largest texture)
  // into the texture that is drawn; false when the renderer refuses the texture.
  bool fillPicture(const Picture& picture, const PictureLayout& layout);

  const WindowSettings& settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  PictureBuilder builder_;
  bool fullscreen_ = false;
  WindowedPlace windowed_;  // where the window goes back to from full screen
  bool shown_ = false;
  // The picture's texture stays within this on each side, and within what the renderer allows;
  // beyond it the renderer's smooth scaling does the rest of the enlarging.
  int maxTextureSide_ = 4096;
};

}  // namespace host
