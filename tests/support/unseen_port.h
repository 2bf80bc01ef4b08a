#pragma once
// A host for tests of drawing left undrawn: its retrace and poll do nothing, and drawing is unseen
// while the test says so, which the display learns at its next retrace.

#include "platform/pc/host_port.h"

namespace testing_support {

struct UnseenPort final : pc::HostPort {
  void retrace() override {}
  void poll() override {}
  bool drawingUnseen() const override { return unseen; }
  bool unseen = false;
};

}  // namespace testing_support
