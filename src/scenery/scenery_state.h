#pragma once
// Everything behind the action. Scenery reads nothing of play; play runs the scenery at its
// places in the frame and writes its values into the trace.

#include <array>
#include <cstdint>

#include "platform/pc/screen/screen.h"

namespace scenery {

constexpr int cloudMax = 12;
constexpr int hillPointCount = 34;

struct SkyCycle {
  std::int16_t sunHeight = 100;
  std::int16_t sunState = 1;  // 1 rising, 0 waiting at the top, -1 setting, 2 waiting below
  std::int16_t sunTimer = 0;
  std::int16_t moonHeight = 39;
  std::int16_t moonState = 2;
  std::int16_t moonTimer = -10;
};

// Places 1..cloudCount hold the clouds, oldest first; place 0 is always 0.
struct CloudList {
  std::array<std::int16_t, cloudMax + 1> cloudX{};
  std::array<std::int16_t, cloudMax + 1> cloudY{};
  std::array<std::int16_t, cloudMax + 1> cloudSize{};
  std::int16_t cloudCount = 0;
  std::int16_t cloudRun = 0;
};

// Rebuilt at every game start.
struct HillProfile {
  std::array<std::int16_t, hillPointCount> point{};
  std::int16_t hillOffset = 0;
};

// The hill generator carries over from one game to the next; zero at program start.
struct HillGenerator {
  std::int16_t hillLevel = 0;
  std::int16_t hillNextLevel = 0;
  std::int16_t hillRun = 0;
};

// The size of the drawing surface, which the hills and the ground span; set at each game's start.
struct DrawingSurface {
  std::int16_t screenWidth = 320;
  std::int16_t screenHeight = 200;
};

struct StarField {
  std::int16_t starsOn = 0;
  std::int16_t starCount = 0;
  std::int16_t starTimer = 0;
};

// What a game resets at its start.
struct SceneryState {
  SkyCycle sky;
  CloudList clouds;
  HillProfile hills;
  StarField stars;
  DrawingSurface surface;
};

}  // namespace scenery
