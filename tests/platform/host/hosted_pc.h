#pragma once
// An emulated PC on a headless back end that plays a script, with no program listening: the back
// end's own rules (refresh counting, key delivery, the end of a script) seen from the PC.

#include <gtest/gtest.h>

#include <string>

#include "platform/host/headless_backend.h"
#include "support/test_pc.h"

namespace host_testing {

inline host::Script scriptOf(const std::string& text) {
  std::string error;
  auto script = host::parseScript(text, error);
  if (!script) {
    ADD_FAILURE() << "bad test script: " << error;
    return {};
  }
  return *script;
}

struct HostedPc final : host::BackendListener {
  explicit HostedPc(const std::string& script) : backend(scriptOf(script)) {}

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
