#pragma once
// The score line and the health bar at the top of the scene, drawn over the scenery each frame.

#include <cstdint>

namespace pc {
class Screen;
}

namespace play {

// One white box in a green frame per health point, from x = 159 rightwards, rows 11 to 21;
// a health of 0 or less draws nothing.
void drawHealthBar(std::int16_t health, pc::Screen& screen);
// "Score  " and the score as printNumber writes it, from row 1, column 21.
void printScoreLine(std::int16_t score, pc::Screen& screen);

}  // namespace play
