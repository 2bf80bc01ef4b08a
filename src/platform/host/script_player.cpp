/*
 * Steps through a script's lines in order as the refreshes pass, handing on presses, holding at
 * waits and taking snaps. The position and the end of the current wait stay in the player, so each
 * call resumes where the last one stopped.
 */
#include "platform/host/script_player.h"

#include <cstdio>

#include "platform/host/png.h"

namespace host {

void ScriptPlayer::runDue(std::int64_t refresh, const std::function<bool(pc::KeyText)>& enter,
                          const pc::Screen& screen) {
  while (next_ < script_.lines.size() && refresh >= waitUntil_) {
    const ScriptLine& line = script_.lines[next_++];
    switch (line.kind) {
      case ScriptLine::Kind::Key:
        if (!enter(line.key)) ++dropped_;
        break;
      // Counted from this call's refresh: a wait of 5 met at refresh 100 holds the following lines
      // until 105.
      case ScriptLine::Kind::Wait: waitUntil_ = refresh + line.refreshes; break;
      case ScriptLine::Kind::Snap:
        if (snapshotsInMemory_) {
          snapshots_.push_back({line.path, screen.visiblePage(), screen.palette()});
        } else if (!writePng(line.path, pc::pageWidth, pc::pageHeight,
                             shownPicture(screen.visiblePage(), screen.palette()))) {
          std::fprintf(stderr, "zoomrath: cannot write the snap %s\n", line.path.c_str());
          snapFailed_ = true;
        }
        break;
    }
  }
}

}  // namespace host
