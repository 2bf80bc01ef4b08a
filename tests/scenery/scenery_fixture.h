#pragma once
// The scenery of one game and the hill generator of the run, on a PC of its own in the
// graphics mode, page 0 active and clear.

#include "scenery/scenery_state.h"
#include "support/test_pc.h"

namespace scenery_testing {

struct SceneFixture {
  testing_support::TestPc machine;
  pc::Pc& pc = machine.pc;
  scenery::SceneryState scene;
  scenery::HillGenerator hillGenerator;
};

}  // namespace scenery_testing
