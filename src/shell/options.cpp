/*
 * Turns the command line into an Options value and checks that a run's files are distinct.
 * parseOptions walks the arguments once; a mistake leaves through badCommandLine and a request for
 * text through answer, and both end the process, so a returned Options has passed the checks made
 * here. fileClash is a separate step, as it also needs the parsed script, whose snaps name files
 * too; it returns a message and leaves the reaction to its caller.
 */
#include "shell/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/script.h"
#include "platform/pc/version.h"
#include "platform/system/files.h"
#include "settings/settings_file.h"
#include "shell/build_commit.h"

namespace shell {
namespace {

// Printed as an argument or through fputs, never as a format, so a percent sign here would come
// out as itself. The tests in parseOptions are written separately: an option added there must be
// added here by hand.
constexpr const char* usage =
    "usage: zoomrath [options]\n"
    "  --headless        run without a window (keys from --script, needed; no waiting)\n"
    "  --script FILE     take key presses from FILE (see README: script format)\n"
    "  --seed S          seed the random numbers as if started S seconds after midnight\n"
    "                    (0 to 86400)\n"
    "  --trace FILE      write one CSV line per game frame to FILE\n"
    "  --record FILE     write a script to FILE that replays this run\n"
    "  --scale N         window size: N times 320 x 240 (320 x 200 with --no-aspect)\n"
    "  --no-aspect       square pixels (320 x 200) instead of the 4:3 picture\n"
    "  --fullscreen      start in full screen (Alt+Enter toggles)\n"
    "  --no-vsync        show every picture at once instead of at the monitor's refresh\n"
    "  --present cpu|gpu build the enlarged picture on the processor, or on the graphics\n"
    "                    card (default: the card where it draws GL itself)\n"
    "  --pictures DIR    save Print Screen's pictures in DIR (made when needed)\n"
    "  --help            show this text\n"
    "  --version         show the version and the licence\n";

[[noreturn]] void badCommandLine(const std::string& what) {
  std::fprintf(stderr, "zoomrath: %s\n%s", what.c_str(), usage);
  std::exit(2);
}

// --help and --version: the text on standard output, status 0 once it is written; an answer that
// reaches no one (a full disk, a closed stream, a pipe whose reader has gone) is a lost output.
[[noreturn]] void answer(const std::string& text, bool outputClosed) {
  // Cleared so that the message below names an error from this write and not one left by an
  // earlier call.
  errno = 0;
  // The flush belongs to the test: standard output is usually buffered, so a full disk may show
  // only when the text leaves the buffer. With outputClosed set, nothing is written and errno has
  // no reason to give.
  if (!outputClosed && std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 &&
      std::ferror(stdout) == 0) {
    std::exit(0);
  }
  std::fprintf(stderr, "zoomrath: cannot write to standard output (%s)\n",
               outputClosed ? "it is closed" : std::strerror(errno));
  std::exit(2);
}

}  // namespace

std::string versionText() {
  std::string text = "zoomrath (Zoomrath Quarn II) ";
  text += pc::programVersion;
  text += '\n';
  if (const std::string_view commit = buildCommit(); !commit.empty()) {
    text += "built from commit ";
    text += commit;
    text += '\n';
  }
  text +=
      "Copyright (c) 2026 the Zoomrath Quarn II developers\n"
      "License: MIT <https://opensource.org/licenses/MIT>\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n";
  return text;
}

std::string fileClash(const Options& options, const host::Script& script) {
  struct RunFile {
    std::string role;
    std::string path;
    std::optional<sys::FileIdentity> identity;
    int scriptLine = 0;  // a snap's line in the script
  };
  // The settings file must stay first: the loop below knows it by index 0. An output not asked for
  // has an empty path, gets no identity and so clashes with nothing.
  std::vector<RunFile> files = {{"the settings file", settings::settingsFileName, {}},
                                {"the script", options.scriptPath, {}},
                                {"the trace", options.tracePath, {}},
                                {"the recording", options.recordPath, {}}};
  const std::size_t others = files.size();  // the files before the snaps
  for (const host::ScriptLine& line : script.lines) {
    if (line.kind == host::ScriptLine::Kind::Snap)
      files.push_back({"the snap", line.path, {}, line.number});
  }
  for (RunFile& file : files) {
    if (!file.path.empty()) file.identity = sys::fileIdentity(file.path);
  }
  // Snaps share one role, so two of them never clash: every clash has one of the run's other
  // files first, and a pass over those against the rest finds each (a pass over every pair would
  // take minutes for the hundreds of thousands of snaps a script may hold).
  for (std::size_t i = 0; i < others; ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      const RunFile& first = files[i];
      const RunFile& second = files[j];
      if (!first.identity || !second.identity || first.identity->shared ||
          first.role == second.role || !(*first.identity == *second.identity)) {
        continue;
      }
      // A snap is a line of the script, named as the script's other faults are.
      const int scriptLine = second.scriptLine != 0 ? second.scriptLine : first.scriptLine;
      const std::string where =
          scriptLine != 0 ? options.scriptPath + ": line " + std::to_string(scriptLine) + ": " : "";
      // The script is an input, so its clash with the settings file gets the general message below
      // instead of the one about an output.
      if (i == 0 && second.role != "the script") {
        return where + second.path +
               " is the settings file; writing it there would destroy the settings";
      }
      return where + first.role + " " + first.path + " and " + second.role + " " + second.path +
             " are the same file; each file of a run must be one of its own";
    }
  }
  return {};
}

// Whole arguments are compared, so a form such as --seed=5 is an unknown option. A repeated option
// keeps its last value: --seed 1 --seed 2 leaves 2.
Options parseOptions(int argc, char** argv, bool outputClosed) {
  Options options;
  options.outputClosed = outputClosed;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Steps i past the value, so that the loop does not read it as an option. Whatever follows is
    // taken: --script --headless makes "--headless" the script's path and leaves headless false.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) badCommandLine(std::string(arg) + " needs a value");
      return argv[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--script") {
      options.scriptPath = value();
    } else if (arg == "--seed") {
      options.seed = host::seedFromText(value());
      if (!options.seed) badCommandLine("--seed needs a number of seconds from 0 to 86400");
    } else if (arg == "--trace") {
      options.tracePath = value();
    } else if (arg == "--record") {
      options.recordPath = value();
    } else if (arg == "--scale") {
      const std::string text = value();
      char* end = nullptr;
      const long scale = std::strtol(text.c_str(), &end, 10);
      // Without digits end stays at the start; text after the number, as in 2x or 2.5, stops it
      // before the terminator. A number too large for long comes back as the type's limit, which
      // the range refuses, so the cast below fits.
      if (end == text.c_str() || *end != '\0' || scale < 1 || scale > 16) {
        badCommandLine("--scale needs a whole number from 1 to 16");
      }
      options.scale = static_cast<int>(scale);
    } else if (arg == "--no-aspect") {
      options.keepAspect = false;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--no-vsync") {
      options.vsync = false;
    } else if (arg == "--present") {
      options.present = value();
      if (options.present != "cpu" && options.present != "gpu") {
        badCommandLine("--present needs cpu or gpu");
      }
    } else if (arg == "--pictures") {
      options.picturesFolder = value();
      if (options.picturesFolder.empty()) badCommandLine("--pictures needs a folder");
    } else if (arg == "--help" || arg == "-h") {
      // Ends the process at once, so order counts: --help --bogus prints the help, while --bogus
      // --help is refused.
      answer(usage, outputClosed);
    } else if (arg == "--version") {
      answer(versionText(), outputClosed);
    } else {
      badCommandLine("unknown option " + std::string(arg));
    }
  }
  // Checked after the loop, so that --script may come before or after --headless.
  if (options.headless && options.scriptPath.empty()) {
    badCommandLine("--headless needs --script FILE: without a window the keys come from a script");
  }
  return options;
}

}  // namespace shell
