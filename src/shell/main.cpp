// The program's entry: the command line picks the back end; the game itself takes no arguments.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/host/headless_backend.h"
#include "platform/host/script.h"
#include "platform/system/files.h"
#include "settings/settings_file.h"
#include "shell/options.h"
#include "shell/program.h"
#include "shell/startup.h"
#if defined(ZOOMRATH_WINDOW)
#include "platform/host/window/run_in_window.h"
#elif defined(ZOOMRATH_PAGE)
#include "platform/host/web/page_backend.h"
#endif

namespace {

host::Script scriptOrExit(const std::string& path) {
  std::string error;
  auto script = host::loadScript(path, error);
  if (!script) {
    std::fprintf(stderr, "zoomrath: %s: %s\n", path.c_str(), error.c_str());
    std::exit(2);
  }
  return *script;
}

#if defined(ZOOMRATH_PAGE)
// The page plays a recording without its snaps (main, below). Until the check of the run's files,
// it keeps only the snaps that could name one of those files: the page's files are the program's
// own, in memory, with no link among them, so a file has one name there, and a snap of another
// name is another file. (Asking the file system about each of a recording's hundreds of
// thousands of snaps would hold the page for many seconds.)
void keepSnapsThatCouldClash(host::Script& script, const shell::Options& options) {
  auto leaf = [](std::string_view path) { return path.substr(path.find_last_of('/') + 1); };
  const std::string_view names[] = {leaf(settings::settingsFileName), leaf(options.scriptPath),
                                    leaf(options.tracePath), leaf(options.recordPath)};
  std::erase_if(script.lines, [&](const host::ScriptLine& line) {
    if (line.kind != host::ScriptLine::Kind::Snap) return false;
    const std::string_view name = leaf(line.path);
    if (name.empty() || name == "." || name == "..") return false;
    return std::find(std::begin(names), std::end(names), name) == std::end(names);
  });
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // Started from a command prompt, a GUI program writes where the player typed the command.
  sys::attachParentConsole();
  // Before any file is opened: none may take the number of a closed standard stream.
  const bool outputClosed = sys::openClosedStandardStreams();
  sys::reportBrokenPipes();
  shell::Options options = shell::parseOptions(argc, argv, outputClosed);
  host::Script script;
  if (!options.scriptPath.empty()) {
    script = scriptOrExit(options.scriptPath);
    if (script.seed && !options.seed) options.seed = script.seed;
    options.givenSettings = script.settings;
  }
  // The script has been read whole, so every file the run will touch is known before any is made.
#if defined(ZOOMRATH_PAGE)
  keepSnapsThatCouldClash(script, options);
#endif
  if (const std::string clash = shell::fileClash(options, script); !clash.empty()) {
    std::fprintf(stderr, "zoomrath: %s\n", clash.c_str());
    return 2;
  }

  auto play = [&options](host::Backend& backend) {
    shell::Program program(backend, options);
    return shell::runProgram(program);
  };
  if (options.headless) {
    host::HeadlessBackend backend(std::move(script));
    return play(backend);
  }
#if defined(ZOOMRATH_WINDOW)
  host::WindowSettings window;
  if (!options.scriptPath.empty()) window.replay = std::move(script);
  window.scale = options.scale;
  window.keepAspect = options.keepAspect;
  window.fullscreen = options.fullscreen;
  window.vsync = options.vsync;
  if (options.present == "cpu") window.presenting = host::Presenting::cpu;
  if (options.present == "gpu") window.presenting = host::Presenting::gpu;
  window.picturesFolder =
      options.picturesFolder.empty() ? sys::defaultPicturesFolder() : options.picturesFolder;
  return host::runInWindow(window, play);
#elif defined(ZOOMRATH_PAGE)
  host::PageSettings page;
  if (!options.scriptPath.empty()) {
    // The page shows a replay on its canvas and gives no snap's file to anyone: a snap would
    // only cost a PNG in the page's memory, and a recording of thousands in one refresh would
    // hold the page for seconds. Its replays play without them (they change nothing of a game).
    std::erase_if(script.lines, [](const host::ScriptLine& line) {
      return line.kind == host::ScriptLine::Kind::Snap;
    });
    page.replay = std::move(script);
  }
  page.recordPath = options.recordPath;
  return host::runInPage(page, play);
#else
  std::fprintf(stderr, "zoomrath: built without a window; run with --headless\n");
  return 2;
#endif
}
