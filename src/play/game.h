#pragma once
// One game: the start values, the frame loop and the closing lines.

#include "play/frame_trace.h"
#include "play/play_state.h"

namespace pc {
struct Pc;
class Screen;
}  // namespace pc

namespace play {

// Called by the main menu with page 0 active and page 1 visible and game.settings handed over:
// numbers the game, starts it and runs its frames until the loop is left. Returns the end state,
// 1 won or 2 lost; the closing lines are the caller's (closeGame).
int playGame(Game& game, PlayRun& run, pc::Pc& pc, FrameTrace& trace);

// The values every game starts from, the first page clear and the scenery's start. objectKind
// and the kinds' ammo carry over; nothing reads them before the first spawn.
void startGame(Game& game, scenery::HillGenerator& hillGenerator, pc::Pc& pc);

// The closing lines of a game that ended in `endState`: shown, then held (holdClosingLines).
void closeGame(int endState, pc::Pc& pc);

// The closing screen for end state 1 (won) or 2 (lost), printed on page 0 made visible.
void showGameEnd(pc::Screen& screen, int endState);

// Keeps the closing lines readable: returns on the first press (which it consumes) or after
// `closingHoldRefreshes` refreshes, counted by the retrace so that scripted runs stay exact.
void holdClosingLines(pc::Pc& pc);
inline constexpr int closingHoldRefreshes = 210;  // three seconds at 70 refreshes a second

}  // namespace play
