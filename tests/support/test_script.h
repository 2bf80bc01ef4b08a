#pragma once
// A script given as text, for tests that feed a headless back end.

#include <gtest/gtest.h>

#include <string>

#include "platform/host/script.h"

namespace testing_support {

// A text the parser refuses fails the test and gives the empty script.
inline host::Script scriptFrom(const std::string& text) {
  std::string error;
  auto script = host::parseScript(text, error);
  if (!script) {
    ADD_FAILURE() << "bad test script: " << error;
    return {};
  }
  return *script;
}

}  // namespace testing_support
