// The cost of one whole game frame, drawing and page copy included, at a busy moment (a cycle
// shooter in play and a shot in flight over a scenery that has been running for a while), beside
// the floor of the same machine: a page's bytes filled whole and copied, as memset and memcpy.
// BM_FrameAgainstFloor times the two in turn, in short stretches within each repetition, so that
// whatever speeds the machine up or slows it down (its clock, its other work) falls on both
// alike; the last line printed gives both times and their ratio. The aim is a frame within 4
// times the floor.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/headless_backend.h"
#include "play/frame.h"
#include "play/game.h"
#include "play/kinds.h"
#include "scenery/hills.h"
#include "settings/settings_table.h"
#include "shell/program.h"

namespace {

// Everything a frame reads or changes, so that every iteration runs the same frame.
struct FrameStart {
  play::Game game;
  play::PlayRun run;
  std::uint32_t random = 0;

  void take(const shell::Program& program) {
    game = program.game;
    run = program.run;
    random = program.pc.random.state();
  }
  void restore(shell::Program& program) const {
    program.game = game;
    program.run = run;
    program.pc.random.setState(random);
  }
};

bool runFrame(shell::Program& program) {
  return play::runFrame(program.game, program.run, program.pc, program.trace);
}

void prepareBusyFrame(shell::Program& program, FrameStart& start) {
  program.pc.screen.setScreen(pc::graphicsMode, 0, 1);
  settings::loadDefaultSettings(program.settings.settingsTable);
  settings::applySpeedLevel(program.settings);
  program.game.settings.stepPerFrame = program.settings.stepPerFrame;
  ++program.run.gamesStarted;
  play::startGame(program.game, program.run.hillGenerator, program.pc);
  // Long enough for the sun, clouds, hills and stars to be under way.
  for (int frame = 0; frame < 400; ++frame) runFrame(program);
  program.game.play.health = 15;
  program.game.play.session.endState = 0;
  auto& object = program.game.play.object;
  object.objectKind = 5;
  object.objectX = 200;
  object.objectHeight = 0;
  object.objectActive = 1;
  // High enough to pass over the cycle shooter, so the shot stays in flight.
  program.game.play.shot = {100, 40, 1};
  start.take(program);
}

// A program at the busy moment, and the state to put back before each iteration.
struct BusyFrame {
  BusyFrame() { prepareBusyFrame(program, start); }
  host::HeadlessBackend backend;
  shell::Program program{backend};
  FrameStart start;
};

void BM_WholeFrame(benchmark::State& state) {
  BusyFrame busy;
  for (auto _ : state) {
    busy.start.restore(busy.program);
    benchmark::DoNotOptimize(runFrame(busy.program));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WholeFrame);

// The hill band alone, over the sky it is drawn on in a frame: its lines and its fill.
void BM_HillBand(benchmark::State& state) {
  BusyFrame busy;
  shell::Program& program = busy.program;
  for (auto _ : state) {
    busy.start.restore(program);
    program.pc.screen.fillBox(0, 100, 319, 194, 9);
    scenery::drawHills(program.game.scenery.hills, program.run.hillGenerator,
                       program.game.scenery.surface, program.pc);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HillBand);

// The floor: the machine's cost of filling a page's bytes whole and copying them onto another
// page's, on plain arrays. It stands outside Screen on purpose: the display copies a page only
// when it must, so its own fill and copy would no longer be the fixed measure of the machine
// that the frame is held against.
struct FloorPage {
  void step() {
    std::memset(pages[0].data(), colour, pages[0].size());
    benchmark::ClobberMemory();  // so that the copy cannot be folded into a second fill
    std::memcpy(pages[1].data(), pages[0].data(), pages[1].size());
    colour = (colour + 1) & 15;
  }
  std::array<pc::Page, 2> pages{};
  int colour = 0;
};

void BM_Floor(benchmark::State& state) {
  FloorPage floor;
  for (auto _ : state) {
    floor.step();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Floor);

// Each iteration is a stretch of frames and then one of floors, each timed by itself; the
// counters are the time of one of each and their ratio.
void BM_FrameAgainstFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int stretch = 16;
  BusyFrame busy;
  FloorPage floor;
  Clock::duration frames{}, floors{};
  std::int64_t stretches = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < stretch; ++i) {
      busy.start.restore(busy.program);
      benchmark::DoNotOptimize(runFrame(busy.program));
      benchmark::ClobberMemory();
    }
    const Clock::time_point middle = Clock::now();
    for (int i = 0; i < stretch; ++i) {
      floor.step();
      benchmark::ClobberMemory();
    }
    frames += middle - start;
    floors += Clock::now() - middle;
    ++stretches;
  }
  const double count = static_cast<double>(stretches) * stretch;
  const double frameNs = std::chrono::duration<double, std::nano>(frames).count() / count;
  const double floorNs = std::chrono::duration<double, std::nano>(floors).count() / count;
  state.counters["frame_ns"] = frameNs;
  state.counters["floor_ns"] = floorNs;
  state.counters["ratio"] = floorNs > 0 ? frameNs / floorNs : 0;
}
BENCHMARK(BM_FrameAgainstFloor);

// Prints the usual table and then the frame against its floor. With --benchmark_repetitions the
// medians over the repetitions are used, which a busy machine disturbs less.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using benchmark::ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_name.function_name != "BM_FrameAgainstFloor") continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      if (median) useMedian_ = true;
      if (median || !useMedian_) {
        frame_ = run.counters.at("frame_ns");
        floor_ = run.counters.at("floor_ns");
        ratio_ = run.counters.at("ratio");
      }
    }
  }
  void printRatio() const {
    if (ratio_ <= 0) return;
    std::printf("frame %.0f ns, floor %.0f ns, ratio %.2f%s (measured in turn; aim: at most 4)\n",
                frame_, floor_, ratio_, useMedian_ ? ", medians of the repetitions" : "");
  }

 private:
  double frame_ = 0, floor_ = 0, ratio_ = 0;
  bool useMedian_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Plain text: the last line is read by tools/measure.sh.
  RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio();
  benchmark::Shutdown();
  return 0;
}
