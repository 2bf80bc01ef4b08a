#include "shell/program.h"

#include "shell/controller_keys.h"
#include "shell/fatal_stop.h"

namespace shell {

Program::Program(platform::Backend& backend, Options options)
    : backend(backend), options(std::move(options)), screen(&backend, *this), keyboard(backend) {
  backend.attach(screen, keyboard.buffer());
  backend.beforeExit = [this] { closeOutputs(); };
  backend.controllerKey = [this](platform::ControllerButton button) {
    return keyForButton(*this, button);
  };
}

Program::~Program() {
  backend.beforeExit = nullptr;
  backend.controllerKey = nullptr;
  backend.onPress = nullptr;
}

void Program::closeOutputs() {
  trace.close();
  recorder.finish(backend.refreshes());
}

void Program::fail(platform::ErrorCode code, platform::SourceLocation where) {
  fatalStop(*this, code, where);
}

}  // namespace shell
