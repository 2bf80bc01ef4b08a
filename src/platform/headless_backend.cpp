/*
 * Plays the script against the refresh count that the base class keeps. Retraces and key polls
 * both lead to runDueLines, which resumes at next_ and carries out lines until a wait has not yet
 * elapsed or the script ends.
 */
#include "platform/headless_backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/png.h"
#include "platform/screen.h"

namespace platform {

HeadlessBackend::HeadlessBackend(Script script) : script_(std::move(script)) {}

void HeadlessBackend::exitProgram(int status) {
  runBeforeExit();
  std::fflush(stdout);
  std::exit(status);
}

void HeadlessBackend::runDueLines() {
  while (next_ < script_.lines.size() && refreshes() >= waitUntil_) {
    const ScriptLine& line = script_.lines[next_++];
    switch (line.kind) {
      case ScriptLine::Kind::Key:
        if (!enterPress(line.key)) ++dropped_;
        break;
      case ScriptLine::Kind::Wait:
        // The loop condition sees the new limit at once: a wait of 3 reached at refresh 10 holds
        // the next line until refresh 13.
        waitUntil_ = refreshes() + line.refreshes;
        break;
      case ScriptLine::Kind::Snap:
        if (snapshotsInMemory_) {
          snapshots_.push_back({line.path, screen()->visiblePage(), screen()->palette()});
        } else if (!writePng(line.path, pageWidth, pageHeight,
                      shownPicture(screen()->visiblePage(), screen()->palette()))) {
          std::fprintf(stderr, "zoomrath: cannot write %s\n", line.path.c_str());
        }
        break;
    }
  }
}

void HeadlessBackend::waitForRetrace() { runDueLines(); }

void HeadlessBackend::deliverKeys(bool idle) {
  if (idle && scriptDone() && buffer()->empty()) exitProgram(0);
  runDueLines();
}

}  // namespace platform
