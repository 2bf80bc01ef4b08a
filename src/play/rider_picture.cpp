#include "play/rider_picture.h"

#include "play/bike_shape.h"
#include "shell/program.h"

namespace play {

namespace {
constexpr int bodyColour = 4;
constexpr int eyeColour = 1;
}  // namespace

void drawRider(shell::Program& program) {
  pc::Screen& screen = program.pc.screen;
  const int x = program.play.rider.riderX;
  const int base = 195 - program.play.rider.riderHeight;
  drawBikeOutline(screen, x, base, bodyColour);
  screen.floodFill(x + 25, base - 12, bodyColour, bodyColour);
  drawWheel(screen, x + 10, base - 7);
  drawWheel(screen, x + 40, base - 7);
  screen.setPixel(x + 28, base - 27, eyeColour);
  screen.setPixel(x + 25, base - 27, eyeColour);
}

}  // namespace play
