/*
 * Ends the process with the status runBeforeExit settles on, and checks for a finished script
 * before playing due lines.
 */
#include "platform/host/headless_backend.h"

#include <cstdio>
#include <cstdlib>

namespace host {

void HeadlessBackend::exitProgram(int status) {
  const int ending = runBeforeExit(status);
  std::fflush(stdout);
  std::exit(ending);
}

void HeadlessBackend::deliverKeys(bool idle) {
  endIfScriptOver(player_, idle, outOfScriptStatus_);
  playDueLines(player_);
}

}  // namespace host
