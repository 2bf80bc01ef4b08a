/*
 * Gives the back end and the emulated PC one object to call: presses go on to the recorder, button
 * queries to the key bindings, and failures to fatalStop, which also needs to know whether
 * standard output is closed.
 */
#include "shell/program.h"

#include <cstdio>

#include "shell/controller_keys.h"
#include "shell/fatal_stop.h"

namespace shell {

Program::Program(host::Backend& backend, const Options& options)
    : backend(backend),
      options(runOptionsOf(options)),
      pc(&backend, *this),
      attachment_(backend, pc.screen, pc.keyboard.buffer(), *this) {}

void Program::pressEntered(std::int64_t refresh, pc::KeyText press) {
  if (recorder.enabled()) recorder.press(refresh, press);
}

pc::KeyText Program::controllerKey(host::ControllerButton button) {
  // The null pointer tells keyForButton that no game is running.
  return keyForButton(gameRunning ? &game.settings : nullptr, button);
}

bool Program::closeOutputs() {
  if (trace.enabled()) {
    trace.close();
    if (trace.failed())
      std::fprintf(stderr, "zoomrath: cannot write the trace file %s\n", options.tracePath.c_str());
  }
  if (recorder.enabled()) {
    recorder.finish(backend.refreshes());
    if (recorder.failed()) {
      std::fprintf(stderr, "zoomrath: cannot write the recording %s\n", options.recordPath.c_str());
    }
  }
  // Asked outside the enabled tests, so that a later call with nothing left to close still answers
  // for an earlier failure.
  return !trace.failed() && !recorder.failed();
}

void Program::fail(pc::ErrorCode code, pc::SourceLocation where) {
  fatalStop(backend, options.outputClosed, code, where);
}

void Program::failOn(pc::ErrorCode code, pc::FileUse use, std::string_view fileName,
                     pc::SourceLocation where) {
  fatalStop(backend, options.outputClosed, code, where, {use, fileName});
}

}  // namespace shell
