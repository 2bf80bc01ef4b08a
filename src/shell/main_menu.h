#pragma once
// The main menu and the farewell screen.

namespace shell {

struct Program;

// Runs until Quit or Escape, and returns after the farewell screen.
void runMainMenu(Program& program);
// The title, the four items and the tire cursor on the active page, for the item selected.
void drawMainMenu(Program& program, int menuSelection);
void showFarewell(Program& program);

}  // namespace shell
