#pragma once
// A game ready for play on a PC of its own: menu mode entered, the default
// key bindings and speed level 3 (9 pixels a frame), and a game started. Keys are pushed straight
// into the type-ahead buffer so that each frame's key step sees exactly what a test puts there.

#include <string>

#include "play/frame.h"
#include "play/game.h"
#include "play/kinds.h"
#include "support/default_settings.h"
#include "support/test_pc.h"

namespace play_testing {

inline void bindDefaultKeys(play::GameSettings& settings) {
  const auto table = testing_support::defaultSettingsTable();
  for (int slot = 1; slot <= play::keySlotCount; ++slot) {
    settings.boundKey[static_cast<std::size_t>(slot)] = table[slot];
  }
  settings.stepPerFrame = 9;
}

struct PlayFixture {
  PlayFixture() {
    bindDefaultKeys(game.settings);
    run.gamesStarted = 1;
    play::startGame(game, run.hillGenerator, pc);
  }

  void press(int code) { pc.keyboard.buffer().push(pc::pressOfCode(code)); }

  bool runFrame() { return play::runFrame(game, run, pc, trace); }

  // Puts an object of `kind` in play at `x`, at the kind's own height and with its ammunition.
  void placeObject(int kind, int x) {
    auto& object = play.object;
    const play::Kind& shape = play::kindTable[static_cast<std::size_t>(kind)];
    object.objectKind = static_cast<std::int16_t>(kind);
    object.objectX = static_cast<std::int16_t>(x);
    object.objectHeight = shape.startHeight;
    object.objectActive = 1;
    run.ammo[static_cast<std::size_t>(kind)] = shape.ammoMax;
  }

  testing_support::TestPc machine;
  pc::Pc& pc = machine.pc;
  play::Game game;
  play::PlayRun run;
  play::FrameTrace trace;
  play::PlayState& play = game.play;
};

}  // namespace play_testing
