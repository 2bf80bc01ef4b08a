#include "shell/main_menu.h"

#include <array>
#include <string_view>

#include "play/bike_shape.h"
#include "play/game.h"
#include "settings/settings_screen.h"
#include "shell/info_screen.h"
#include "shell/program.h"

namespace shell {
namespace {

constexpr int menuColumn = 14;
constexpr int menuRowBase = 9;
constexpr int menuCursorX = 6 * menuColumn;
constexpr int itemCount = quitItem;

// By MenuItem (index 0 unused).
constexpr std::array<std::string_view, itemCount + 1> itemTexts = {
    "", "How to Play / Info", "Game Settings", "Play the Game", "Quit"};

void showAndClear(pc::Screen& screen) {
  screen.copyPage(0, 1);
  screen.clearPage();
}

// Polls until a press comes and returns its code. Every press is consumed, known or not.
pc::KeyCode nextKeyCode(pc::Keyboard& keyboard) {
  while (true) {
    const pc::KeyText text = pc::upperCased(keyboard.readKey());
    if (!text.empty()) return pc::keyCodeOf(text);
  }
}

// A game with the settings handed over, and the controller's buttons pressing the game's keys
// while its frames run.
void playFromMenu(Program& program) {
  program.game.settings = gameSettingsOf(program.settings);
  program.gameRunning = true;
  program.backend.gameStarted();
  const int endState = play::playGame(program.game, program.run, program.pc, program.trace);
  program.gameRunning = false;
  program.backend.gameEnded(gameEndOf(endState, program.game.play));
  play::closeGame(endState, program.pc);
}

}  // namespace

host::GameEnd gameEndOf(int endState, const play::PlayState& play) {
  host::GameEnd end;
  // A game given up ends at the key step, before the object step could take the last health.
  if (endState == 1) {
    end.outcome = host::GameOutcome::won;
  } else if (play.health == play::losingHealth) {
    end.outcome = host::GameOutcome::lost;
  }
  end.score = play.score;
  end.frames = play.session.frameNumber;
  return end;
}

play::GameSettings gameSettingsOf(const settings::Settings& settings) {
  play::GameSettings handed;
  // The settings table's slots 1 to 7 are the game's key slots, in the same order.
  static_assert(settings::keySlotCount == play::keySlotCount);
  for (int slot = 1; slot <= play::keySlotCount; ++slot) {
    handed.boundKey[static_cast<std::size_t>(slot)] = settings.settingsTable[slot];
  }
  handed.stepPerFrame = settings.stepPerFrame;
  return handed;
}

void drawMainMenu(pc::Screen& screen, int menuSelection) {
  screen.setColours(1);
  screen.setTextPosition(7, menuColumn);
  screen.printText("Zoomrath Quarn II", true);
  const int menuCursorY = (menuSelection + menuRowBase) * 8 + 2;
  screen.setColours(15);
  for (int n = 1; n <= itemCount; ++n) {
    screen.setTextPosition(menuRowBase + n, menuColumn);
    screen.printText(itemTexts[static_cast<std::size_t>(n)], true);
  }
  // The tire cursor; the second fill finds the hub already dark grey and changes nothing.
  const int cx = menuCursorX + 8;
  const int cy = menuCursorY - 7;
  play::drawWheel(screen, cx, cy);
  screen.floodFill(cx, cy, 8, 7);
}

void runMainMenu(Program& program) {
  pc::Screen& screen = program.pc.screen;
  while (true) {
    screen.setScreen(pc::graphicsMode, 0, 1);
    screen.setColours(std::nullopt, 0);
    int menuSelection = infoItem;
    drawMainMenu(screen, menuSelection);
    showAndClear(screen);

    bool chosen = false;
    while (!chosen) {
      switch (nextKeyCode(program.pc.keyboard)) {
        case pc::escapeCode:
          menuSelection = quitItem;
          chosen = true;
          continue;
        case pc::enterCode: chosen = true; continue;
        case pc::upCode:
          if (--menuSelection < infoItem) menuSelection = quitItem;
          break;
        case pc::downCode:
          if (++menuSelection > quitItem) menuSelection = infoItem;
          break;
        default: break;
      }
      drawMainMenu(screen, menuSelection);
      showAndClear(screen);
    }

    switch (menuSelection) {
      case infoItem: showInfoScreen(program.pc); break;
      case settingsItem: settings::runSettingsScreen(program.settings, program.pc); break;
      case playItem: playFromMenu(program); break;
      default: showFarewell(program.pc); return;
    }
    screen.clearPage();
  }
}

void showFarewell(pc::Pc& pc) {
  pc::Screen& screen = pc.screen;
  screen.printText("", true);
  screen.printText("Thanks for playing!", true);
  screen.printText("", true);
  screen.printText("Press any key to quit.", true);
  screen.copyPage(0, 1);
  pc.keyboard.waitAnyKey();
}

}  // namespace shell
