#pragma once
// One game: the start values, the frame loop and the closing lines.

namespace shell {
struct Program;
}

namespace play {

// Called by the main menu with page 0 active and page 1 visible; returns once the game has
// ended and its closing lines have been held on screen.
void playGame(shell::Program& program);

// The values every game starts from, the first page clear and the scenery's start. objectKind
// and the kinds' ammo carry over; nothing reads them before the first spawn.
void startGame(shell::Program& program);

// The closing screen for end state 1 (won) or 2 (lost), printed on page 0 made visible.
void showGameEnd(shell::Program& program, int endState);

// Keeps the closing lines readable: returns on the first press (which it consumes) or after
// `closingHoldRefreshes` refreshes, counted by the retrace so that scripted runs stay exact.
void holdClosingLines(shell::Program& program);
inline constexpr int closingHoldRefreshes = 210;  // three seconds at 70 refreshes a second

}  // namespace play
