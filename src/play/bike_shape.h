#pragma once
// The shapes the rider and the enemy cycles share. Points are given as offsets (dx, dy) from a
// picture's origin: screen column x + dx, screen row base - dy, so dy counts upward.

namespace pc {
class Screen;
}

namespace play {

// A dark grey disc with a light grey rim (radius 7) and a light grey ring of radius 2 round its
// centre (cx, cy), in screen pixels. A centre off the page leaves the disc unfilled.
void drawWheel(pc::Screen& screen, int cx, int cy);

// The bike's closed outline with the dot at (3, 14), in one colour, unfilled; the inside is
// reached by a fill from (25, 12).
void drawBikeOutline(pc::Screen& screen, int x, int base, int colour);

}  // namespace play
