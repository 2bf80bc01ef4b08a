#pragma once
// An emulated PC of its own for tests of operations that draw, read keys or draw random numbers:
// no host, so the retrace returns at once and only presses put into the buffer are read.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pc/pc.h"

namespace testing_support {

// An error the machine cannot honour ends the test process with the error's message on
// standard error, for death tests to match.
struct StopOnFailure final : pc::Failure {
  [[noreturn]] void fail(pc::ErrorCode code, pc::SourceLocation) override {
    std::fprintf(stderr, "%s\n", std::string(pc::messageOf(code)).c_str());
    std::exit(1);
  }
};

// Pixels of colour `colour` on the active page within the box (inclusive), for picture checks.
int countColour(const pc::Screen& screen, int colour, int x1 = 0, int y1 = 0, int x2 = 319,
                int y2 = 199);

struct TestPc {
  TestPc() { pc.screen.setScreen(pc::graphicsMode, 0, 1); }
  TestPc(const TestPc&) = delete;
  TestPc& operator=(const TestPc&) = delete;

  StopOnFailure failure;
  pc::Pc pc{nullptr, failure};
};

}  // namespace testing_support
