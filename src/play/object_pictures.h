#pragma once
// The pictures of the five roadside object kinds, placed at objectX and the base line
// roadRow - objectHeight of the object in play.

#include "play/play_state.h"

namespace pc {
class Screen;
}

namespace play {

// Draws the picture of the object's kind (1 tire, 2 rock, 3 hawk, 4 cycle, 5 cycle shooter) at
// its place; any other kind draws nothing. Changes nothing but the active page.
void drawObject(const CurrentObject& object, pc::Screen& screen);

}  // namespace play
