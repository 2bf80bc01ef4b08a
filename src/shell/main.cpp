// The program's entry: the command line picks the back end; the game itself takes no arguments.
#include <cstdio>
#include <cstdlib>

#include "platform/host/headless_backend.h"
#include "platform/host/script.h"
#include "platform/system/files.h"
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
  window.picturesFolder =
      options.picturesFolder.empty() ? sys::defaultPicturesFolder() : options.picturesFolder;
  return host::runInWindow(window, play);
#elif defined(ZOOMRATH_PAGE)
  host::PageSettings page;
  if (!options.scriptPath.empty()) page.replay = std::move(script);
  page.recordPath = options.recordPath;
  return host::runInPage(page, play);
#else
  std::fprintf(stderr, "zoomrath: built without a window; run with --headless\n");
  return 2;
#endif
}
