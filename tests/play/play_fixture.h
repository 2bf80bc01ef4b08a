#pragma once
// A program ready for play: menu mode entered, kind tables built, the default key bindings and
// speed level 3 (9 pixels a frame), and a game started. Keys are pushed straight into the
// type-ahead buffer so that each frame's key step sees exactly what a test puts there.

#include <string>

#include "play/frame.h"
#include "play/game.h"
#include "play/kinds.h"
#include "support/test_program.h"

namespace play_testing {

inline void bindDefaultKeys(shell::Program& program) {
  auto& table = program.settings.settingsTable;
  const std::int16_t defaults[] = {32, 200, 43, 45, 205, 203, 80, 3, 1};
  for (int slot = 1; slot <= 9; ++slot) table[slot] = defaults[slot - 1];
  program.settings.stepPerFrame = 9;
}

inline pc::KeyText keyTextOf(int code) {
  return code >= 128 ? pc::KeyText::extended(static_cast<std::uint8_t>(code - 128))
                     : pc::KeyText::character(static_cast<std::uint8_t>(code));
}

struct PlayFixture {
  explicit PlayFixture(const std::string& script = "") : t(script) {
    testing_support::enterMenuMode(program);
    play::initKindTable(program);
    bindDefaultKeys(program);
    program.gamesStarted = 1;
    play::startGame(program);
  }

  void press(int code) { program.pc.keyboard.buffer().push(keyTextOf(code)); }

  // Puts an object of `kind` in play at `x`, at the kind's own height and with its ammunition.
  void placeObject(int kind, int x) {
    auto& object = program.play.object;
    object.objectKind = static_cast<std::int16_t>(kind);
    object.objectX = static_cast<std::int16_t>(x);
    object.objectHeight = program.kindTable[kind].startHeight;
    object.objectActive = 1;
    program.kindTable[kind].ammo = program.kindTable[kind].ammoMax;
  }

  testing_support::TestProgram t;
  shell::Program& program = t.program;
  play::PlayState& play = program.play;
};

}  // namespace play_testing
