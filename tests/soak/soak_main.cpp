// The soak: a long headless run of whole games with random presses of every bindable key, to
// show that nothing crashes, nothing trips a sanitizer and memory stays flat.
//   zoomrath_soak FRAMES [SEED]
// Presses come from a back end of its own rather than a script file, because a fixed script
// cannot know when a game ends: in the menu (the only place that idles with no retrace, apart
// from the pause) it chooses "Play the Game"; in a game it presses a random bindable key now and
// then, only when no press is waiting, so that no stray press reaches the menu.
#if defined(_WIN32)
// psapi.h needs windows.h before it: a block of its own keeps the sorting away.
#include <windows.h>

#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/host/backend.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace {

#if defined(_WIN32)
PROCESS_MEMORY_COUNTERS memoryCounters() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}
long residentKilobytes() {
  return static_cast<long>(memoryCounters().WorkingSetSize / 1024);
}
long peakKilobytes() {
  return static_cast<long>(memoryCounters().PeakWorkingSetSize / 1024);
}
#else
long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}
long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}
#endif

class SoakBackend final : public host::Backend {
 public:
  SoakBackend(long frames, unsigned seed) : frames_(frames), random_(seed) {
    // Every code the key-name table names: 8, 9, 13, 27, 32..96, 123..126, F1-F10, the cursor
    // and editing keys, F11, F12. Escape ends a game early, which is part of the soak.
    const int extended[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68,  71,
                            72, 73, 75, 77, 79, 80, 81, 82, 83, 133, 134};
    for (int c : {8, 9, 13, 27}) keys_.push_back(pc::KeyText::character(std::uint8_t(c)));
    for (int c = 32; c <= 96; ++c) keys_.push_back(pc::KeyText::character(std::uint8_t(c)));
    for (int c = 123; c <= 126; ++c) keys_.push_back(pc::KeyText::character(std::uint8_t(c)));
    for (int s : extended) keys_.push_back(pc::KeyText::extended(std::uint8_t(s)));
  }

  void restoreDisplay() override {}
  void showFatalMessage(std::string_view) override {}
  [[noreturn]] void exitProgram(int status) override {
    const int ending = runBeforeExit(status);
    std::fflush(stdout);
    std::exit(ending);
  }

 protected:
  void waitForRetrace() override {
    ++retraces_;
    if (retraces_ == frames_ / 10) early_ = residentKilobytes();
    if (retraces_ >= frames_) finish();
    if (buffer()->empty() && std::uniform_int_distribution<int>(0, 5)(random_) == 0) {
      enterPress(keys_[std::uniform_int_distribution<std::size_t>(0, keys_.size() - 1)(random_)]);
    }
  }

  void deliverKeys(bool idle) override {
    if (!idle || !buffer()->empty()) return;
    // The menu with item 1 selected, or a pause: Down, Down, Enter starts a game from the menu,
    // and in a pause the first of them goes on with the game, the others are game presses.
    enterPress(pc::KeyText::extended(80));
    enterPress(pc::KeyText::extended(80));
    enterPress(pc::KeyText::character(13));
    ++menuVisits_;
  }

 private:
  [[noreturn]] void finish() {
    const long late = residentKilobytes();
    std::printf(
        "soak: %ld frames, %ld menu visits or pauses, resident %ld kB at 10%%, %ld kB at "
        "the end, peak %ld kB\n",
        retraces_, menuVisits_, early_, late, peakKilobytes());
    // Flat: the end may not hold more than a little over what the run held early on. Under
    // AddressSanitizer freed blocks wait in its quarantine, so resident memory grows with every
    // allocation whether or not anything leaks; there the leak checker at exit is the judge.
#if defined(__SANITIZE_ADDRESS__)
    const bool flat = true;
    std::printf("soak: memory not judged under AddressSanitizer\n");
#else
    const bool flat = late <= early_ + 1024;
    std::printf("soak: memory %s\n", flat ? "flat" : "GREW");
#endif
    exitProgram(flat && menuVisits_ > 1 ? 0 : 1);
  }

  long frames_;
  long retraces_ = 0;
  long early_ = 0;
  long menuVisits_ = 0;
  std::mt19937 random_;
  std::vector<pc::KeyText> keys_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zoomrath_soak FRAMES [SEED]\n");
    return 2;
  }
  const long frames = std::strtol(argv[1], nullptr, 10);
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
  SoakBackend backend(frames, seed);
  shell::Options options;
  options.seed = 43200.0;
  shell::Program program(backend, options);
  // The soak never reaches the settings screen, so the default settings file is only read.
  // Removed first: MinGW's libstdc++ 12 fails copy_file's overwrite_existing on a file that is
  // there.
  std::filesystem::remove("bike.ini");
  std::filesystem::copy_file(ZOOMRATH_SOURCE_DIR "/data/bike.ini", "bike.ini");
  shell::runProgram(program);
  std::printf("soak: the program ended before the frames were run\n");
  return 1;
}
