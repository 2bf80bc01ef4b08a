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
  player_.runDue(refreshes(), [this](pc::KeyText press) { return enterPress(press); }, *screen());
}

void HeadlessBackend::deliverKeys(bool idle) {
  if (idle && scriptDone() && buffer()->empty()) exitProgram(outOfScriptStatus_);
  runDueLines();
}

}  // namespace host
