#include "play/key_step.h"

#include "play/rider.h"
#include "play/shot.h"
#include "shell/program.h"

namespace play {

namespace {

constexpr pc::KeyCode escapeCode = 27;

void act(shell::Program& program, int slot) {
  switch (slot) {
    case 1: startShot(program); break;
    case 2: startJump(program); break;
    case 3: speedUp(program); break;
    case 4: slowDown(program); break;
    case 5: burstForward(program); break;
    case 6: burstBack(program); break;
    case 7: pauseGame(program); break;
    default: break;
  }
}

}  // namespace

int keyStep(shell::Program& program) {
  const pc::KeyText text = pc::upperCased(program.pc.keyboard.readKey());
  if (text.empty()) return -1;
  // A held key fills the buffer with repeats; dropping the one behind keeps a game to one
  // action per frame.
  program.pc.keyboard.readKey();
  const pc::KeyCode code = pc::keyCodeOf(text);
  if (code == escapeCode) {
    program.play.session.endState = 2;
    return code;
  }
  const settings::SettingsTable& table = program.settings.settingsTable;
  for (int slot = 1; slot <= settings::keySlotCount; ++slot) {
    if (table[slot] == code) {
      act(program, slot);
      break;
    }
  }
  return code;
}

void pauseGame(shell::Program& program) { program.pc.keyboard.waitAnyKey(); }

}  // namespace play
