// The cost of one whole game frame, drawing and page copy included, at a busy moment (a cycle
// shooter in play and a shot in flight over a scenery that has been running for a while), beside
// the floor of the same machine in the same run: one full-page fillBox and one copyPage. The
// last line printed is the ratio of the two; the aim is a frame within 6 times the floor.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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

void BM_Floor(benchmark::State& state) {
  host::HeadlessBackend backend;
  shell::Program program(backend);
  program.pc.screen.setScreen(pc::graphicsMode, 0, 1);
  int colour = 0;
  for (auto _ : state) {
    program.pc.screen.fillBox(0, 0, 320, 200, colour);
    program.pc.screen.copyPage(0, 1);
    colour = (colour + 1) & 15;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Floor);

// Prints the usual table and remembers each benchmark's time per iteration for the ratio. With
// --benchmark_repetitions the medians are used, which a busy machine disturbs less.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        nanoseconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations) * 1e9;
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        medians_[name] = run.GetAdjustedRealTime() / perSecond * 1e9;
      }
    }
  }
  void printRatio() const {
    const bool useMedians = medians_.count("BM_WholeFrame") != 0 && medians_.count("BM_Floor") != 0;
    const auto& times = useMedians ? medians_ : nanoseconds_;
    const auto frame = times.find("BM_WholeFrame");
    const auto floor = times.find("BM_Floor");
    if (frame == times.end() || floor == times.end() || floor->second <= 0) return;
    std::printf("whole frame %.0f ns, floor %.0f ns, ratio %.2f%s (aim: at most 6)\n",
                frame->second, floor->second, frame->second / floor->second,
                useMedians ? " of the medians" : "");
  }

 private:
  std::map<std::string, double> nanoseconds_;
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio();
  benchmark::Shutdown();
  return 0;
}
