/*
 * Plays a script against the refresh count, its presses going through enterPress so that the
 * buffer limit and the listener apply to them too.
 */
#include "platform/host/backend.h"

#include "platform/host/script_player.h"

namespace host {

void Backend::playDueLines(ScriptPlayer& player) {
  if (screen_ == nullptr) return;
  player.runDue(
      refreshes_, [this](pc::KeyText press) { return enterPress(press); }, *screen_);
}

void Backend::endIfScriptOver(const ScriptPlayer& player, bool idle, int status) {
  if (idle && player.done() && buffer_ != nullptr && buffer_->empty()) exitProgram(status);
}

}  // namespace host
