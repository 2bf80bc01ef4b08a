#pragma once
// An emulated PC on a headless back end that plays a script, with no program listening: the back
// end's own rules (refresh counting, key delivery, the end of a script) seen from the PC.

#include <string>

#include "platform/host/headless_backend.h"
#include "support/test_pc.h"
#include "support/test_script.h"

namespace host_testing {

struct HostedPc final : host::BackendListener {
  explicit HostedPc(const std::string& script) : backend(testing_support::scriptFrom(script)) {}

  void pressEntered(std::int64_t, pc::KeyText) override {}
  pc::KeyText controllerKey(host::ControllerButton) override { return {}; }
  bool beforeExit() override { return true; }

  host::HeadlessBackend backend;
  testing_support::StopOnFailure failure;
  pc::Pc pc{&backend, failure};
  // Last, so that the back end lets go before the rest is gone.
  host::Backend::Attachment attachment{backend, pc.screen, pc.keyboard.buffer(), *this};
};

}  // namespace host_testing
