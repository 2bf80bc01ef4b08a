#include "platform/host/headless_backend.h"

#include <cstdio>
#include <cstdlib>

namespace host {

void HeadlessBackend::exitProgram(int status) {
  const int ending = runBeforeExit(status);
  std::fflush(stdout);
  std::exit(ending);
}

void HeadlessBackend::runDueLines() {
  // Without a program there is nothing to press keys into or to snap.
  if (screen() == nullptr) return;
  player_.runDue(
      refreshes(), [this](pc::KeyText press) { return enterPress(press); }, *screen());
}

void HeadlessBackend::deliverKeys(bool idle) {
  if (idle && scriptDone() && buffer()->empty()) exitProgram(outOfScriptStatus_);
  runDueLines();
}

}  // namespace host
