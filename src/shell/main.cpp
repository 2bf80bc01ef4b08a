// The program's entry: the command line picks the back end; the game itself takes no arguments.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/host/headless_backend.h"
#include "platform/host/script.h"
#include "shell/options.h"
#include "shell/program.h"
#ifdef ZOOMRATH_WINDOW
#include "platform/host/window/window_backend.h"
#endif

namespace {

host::Script loadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "zoomrath: cannot read the script %s\n", path.c_str());
    std::exit(2);
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto script = host::parseScript(text.str(), error);
  if (!script) {
    std::fprintf(stderr, "zoomrath: %s: %s\n", path.c_str(), error.c_str());
    std::exit(2);
  }
  return *script;
}

}  // namespace

int main(int argc, char** argv) {
  shell::Options options = shell::parseOptions(argc, argv);
  host::Script script;
  if (!options.scriptPath.empty()) {
    script = loadScript(options.scriptPath);
    if (script.seed && !options.seed) options.seed = script.seed;
  }

  if (options.headless) {
    host::HeadlessBackend backend(std::move(script));
    shell::Program program(backend, options);
    return shell::runProgram(program);
  }
#ifdef ZOOMRATH_WINDOW
  host::WindowSettings window;
  if (!options.scriptPath.empty()) window.replay = std::move(script);
  window.scale = options.scale;
  window.keepAspect = options.keepAspect;
  window.fullscreen = options.fullscreen;
  window.vsync = options.vsync;
  return host::runInWindow(window, [&options](host::Backend& backend) {
    shell::Program program(backend, options);
    return shell::runProgram(program);
  });
#else
  std::fprintf(stderr, "zoomrath: built without a window; run with --headless\n");
  return 2;
#endif
}
