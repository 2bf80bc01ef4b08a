// The built program's answers to hostile or careless command lines, scripts and outputs.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "support/in_folder.h"
#include "support/test_program.h"
#if !defined(_WIN32)
#include "support/held_lock.h"
#endif

namespace {

namespace fs = std::filesystem;
using testing_support::defaultSettingsFile;
using testing_support::readFile;
using testing_support::runZoomrath;
using testing_support::writeFile;

// A script that ends at the main menu at once.
constexpr char quickScript[] = "wait 1\n";

struct RunCase {
  const char* name;
  std::string arguments;
  int status;
  std::string message;  // part of what the program writes; empty: nothing is checked
};

void expectRuns(const std::string& folder, const RunCase& c) {
  std::string output;
  EXPECT_EQ(runZoomrath(folder, c.arguments, output), c.status) << c.name << "\n" << output;
  EXPECT_NE(output.find(c.message), std::string::npos) << c.name << "\n" << output;
}

// No output may land on the settings file, whatever path leads there; the refusal comes before
// anything is written, and the settings survive byte for byte.
TEST(CommandLine, OutputsOnTheSettingsFileAreRefused) {
  const std::string refusal = "is the settings file";
  const RunCase cases[] = {
    {"trace", "--headless --script s.txt --trace bike.ini", 2, refusal},
    {"recording", "--headless --script s.txt --record ./bike.ini", 2, refusal},
#if !defined(_WIN32)
    {"through a link", "--headless --script s.txt --trace link.csv", 2, refusal},
#endif
    {"a hard link", "--headless --script s.txt --record other-name", 2, refusal},
    {"through the folder's path", "--headless --script s.txt --trace ../@/bike.ini", 2, refusal},
    {"a script's snap", "--headless --script snap.txt", 2, refusal},
    {"other names are written", "--headless --script s.txt --trace t.csv --record r.txt", 0, ""},
  };
  for (RunCase c : cases) {
    testing_support::InFolder folder{"settings"};
    if (const auto at = c.arguments.find('@'); at != std::string::npos) {
      c.arguments.replace(at, 1, fs::path(folder.path()).filename().string());
    }
    writeFile("s.txt", quickScript);
    writeFile("snap.txt", "wait 1\nsnap first.png\nsnap bike.ini\n");
#if !defined(_WIN32)
    fs::create_symlink("bike.ini", "link.csv");
#endif
    fs::create_hard_link("bike.ini", "other-name");
    expectRuns(folder.path(), c);
    EXPECT_EQ(readFile("bike.ini"), defaultSettingsFile()) << c.name;
    EXPECT_FALSE(fs::exists("first.png")) << c.name << ": nothing is written before the refusal";
  }
}

// No file of a run may be another: an output over the script or over another output would
// destroy it. The refusal comes before anything is written, so the script survives.
TEST(CommandLine, FilesOfARunThatAreOneFileAreRefused) {
  const std::string refusal = "are the same file";
  const RunCase cases[] = {
    {"trace over the script", "--headless --script keep.txt --trace keep.txt", 2,
     "the script keep.txt and the trace keep.txt are the same file"},
    {"recording over the script", "--headless --script keep.txt --record ./keep.txt", 2, refusal},
    {"trace and recording, one new file", "--headless --script keep.txt --trace x --record x", 2,
     "the trace x and the recording x are the same file"},
    {"one new file, two spellings", "--headless --script keep.txt --trace x --record ../@/x", 2,
     refusal},
    {"a snap over the trace", "--headless --script snap-trace.txt --trace tr.csv", 2,
     "the trace tr.csv and the snap tr.csv are the same file"},
    {"a snap over its own script", "--headless --script snap-self.txt", 2,
     "the script snap-self.txt and the snap snap-self.txt"},
    {"a snap over the recording", "--headless --script snap-trace.txt --record ./tr.csv", 2,
     refusal},
#if !defined(_WIN32)
    {"a dangling link to another output",
     "--headless --script keep.txt --trace dangling --record new.txt", 2, refusal},
    {"a hard link of the script", "--headless --script keep.txt --record keep-link", 2, refusal},
    {"outputs may share the null device",
     "--headless --script keep.txt --trace /dev/null --record /dev/null", 0, ""},
#endif
    {"a snap may repeat its name", "--headless --script snap-twice.txt", 0, ""},
  };
  for (RunCase c : cases) {
    testing_support::InFolder folder{"one-file"};
    if (const auto at = c.arguments.find('@'); at != std::string::npos) {
      c.arguments.replace(at, 1, fs::path(folder.path()).filename().string());
    }
    const std::string scripts[][2] = {
        {"keep.txt", quickScript},
        {"snap-trace.txt", "wait 1\nsnap first.png\nsnap tr.csv\n"},
        {"snap-self.txt", "wait 1\nsnap first.png\nsnap snap-self.txt\n"},
        {"snap-twice.txt", "wait 1\nsnap a.png\nwait 1\nsnap ./a.png\n"}};
    for (const auto& [name, text] : scripts) writeFile(name, text);
#if !defined(_WIN32)
    fs::create_symlink("new.txt", "dangling");
    fs::create_hard_link("keep.txt", "keep-link");
#endif
    expectRuns(folder.path(), c);
    for (const auto& [name, text] : scripts) EXPECT_EQ(readFile(name), text) << c.name;
    EXPECT_EQ(readFile("bike.ini"), defaultSettingsFile()) << c.name;
    if (c.status == 2) {
      for (const char* made : {"first.png", "x", "tr.csv", "new.txt"}) {
        EXPECT_FALSE(fs::exists(made)) << c.name << ": nothing is written before the refusal";
      }
    }
  }
}

TEST(CommandLine, OutputFilesAreMadeOnlyOnceTheSettingsAreRead) {
  testing_support::InFolder folder{"settings", false};
  writeFile("s.txt", quickScript);
  std::string output;
  EXPECT_EQ(
      runZoomrath(folder.path(), "--headless --script s.txt --trace t.csv --record r.txt", output),
      1)
      << output;
  EXPECT_FALSE(fs::exists("t.csv"));
  EXPECT_FALSE(fs::exists("r.txt"));
}

// A test run must never pass on a missing output, however the run ends: a fatal stop too, before
// or after the output was lost (2 wins over the fatal stop's 1, whose report is still given).
TEST(CommandLine, EveryWriteErrorOfAnOutputEndsWithStatusTwo) {
  struct Output {
    const char* name;
    std::string arguments;
    std::string scriptLine;  // before the ending's keys
    std::string message;
  };
  const Output outputs[] = {
#if !defined(_WIN32)
    {"trace", "--trace /dev/full", "", "cannot write the trace file /dev/full"},
    {"recording", "--record /dev/full", "", "cannot write the recording /dev/full"},
    {"snap", "", "snap /dev/full\n", "cannot write the snap /dev/full"},
#endif
    {"snap into a missing folder", "", "snap no/such/folder.png\nsnap fine.png\n",
     "cannot write the snap no/such/folder.png"},
  };
  // A game of 300 frames writes more trace than one piece holds, so the trace is lost before the
  // run ends.
  const std::string game =
      "key Down\nkey Down\nkey Enter\nwait 300\nkey Escape\nwait 20\nkey x\nwait 5\n";
  const std::string saveSettings =
      "key Down\nkey Enter\nwait 5\nkey Enter\nwait 5\nkey Escape\nkey x\n";
  struct Ending {
    const char* name;
    std::string keys;
    bool fatal;  // the settings file is locked: the settings screen's save ends in a fatal stop
  };
  const Ending endings[] = {
    {"a script that runs out", "", false},
    {"Escape and the farewell key", "key Escape\nwait 5\nkey x\n", false},
    {"Quit and the farewell key", "key Up\nkey Enter\nwait 5\nkey x\n", false},
#if !defined(_WIN32)
    {"a fatal stop after the output was lost", game + saveSettings, true},
    {"a fatal stop before the output is closed", saveSettings, true},
#endif
  };
  for (const Output& output : outputs) {
    for (const Ending& ending : endings) {
      testing_support::InFolder folder{"settings"};
      writeFile("s.txt", "wait 1\n" + output.scriptLine + "wait 1\n" + ending.keys);
      const RunCase c{ending.name, "--headless --script s.txt " + output.arguments, 2,
                      output.message};
      SCOPED_TRACE(output.name);
#if !defined(_WIN32)
      std::optional<testing_support::HeldLock> lock;
      if (ending.fatal) lock.emplace("bike.ini");
#endif
      std::string said;
      EXPECT_EQ(runZoomrath(folder.path(), c.arguments, said), c.status) << c.name << "\n" << said;
      EXPECT_NE(said.find(c.message), std::string::npos) << c.name << "\n" << said;
      if (ending.fatal) {
        EXPECT_NE(said.find("Permission denied in module ZOOMRATH"), std::string::npos)
            << c.name << ": the fatal report\n"
            << said;
      }
    }
  }
}

// Folders and files named in any language, as a player unpacks and types them: every path the
// program is given, relative or absolute, reaches the file whole (on Windows through UTF-8 as the
// program's code page).
TEST(CommandLine, FileNamesInAnyLanguageAreTheFilesTheyName) {
  testing_support::InFolder folder{"names"};
  // The narrow texts are UTF-8; folders are made from them as such on every system.
  auto utf8Path = [](const std::string& name) {
    return fs::path(std::u8string(name.begin(), name.end()));
  };
  const std::string cyrillic = "Игра";
  const std::string japanese = "日本語";
  fs::create_directory(utf8Path(cyrillic));
  fs::create_directory(utf8Path(japanese));
  const std::string script = japanese + "/台本.txt";
  writeFile(script, "seed 300\nkey Down\nkey Down\nkey Enter\nwait 120\nkey Up\nwait 30\nsnap " +
                        japanese +
                        "/絵.png\nkey Escape\nwait 300\nkey x\nwait 5\nkey Escape\nkey x\n");
  const std::string absolute = folder.path() + "/" + cyrillic + "/記録-ж.txt";
  std::string output;
  ASSERT_EQ(runZoomrath(folder.path(),
                        "--headless --script \"" + script + "\" --trace \"" + cyrillic +
                            "/след.csv\" --record \"" + absolute + "\"",
                        output),
            0)
      << output;
  EXPECT_EQ(readFile(japanese + "/絵.png").substr(1, 3), "PNG");
  const std::string trace = readFile(cyrillic + "/след.csv");
  EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 100);
  ASSERT_EQ(runZoomrath(folder.path(),
                        "--headless --script \"" + absolute + "\" --trace \"r-ж.csv\"", output),
            0)
      << output;
  EXPECT_EQ(readFile("r-ж.csv"), trace);
  EXPECT_EQ(runZoomrath(folder.path(), "--headless --script \"нет-" + japanese + ".txt\"", output),
            2);
  EXPECT_NE(output.find("нет-" + japanese + ".txt: cannot read the script"), std::string::npos)
      << output;
}

TEST(CommandLine, BadScriptsSeedsAndOptionsAreRefused) {
  const RunCase cases[] = {
#if !defined(_WIN32)
    {"endless script", "--headless --script /dev/zero", 2, "at most 64 MiB"},
#endif
    {"folder as script", "--headless --script .", 2, ".: a folder, not a script"},
    {"huge wait", "--headless --script huge-wait.txt", 2, "huge-wait.txt: line 2: 'wait' needs"},
    {"overlong line", "--headless --script long-line.txt", 2, "line 1: longer than 4096 bytes"},
    {"NaN seed", "--headless --script s.txt --seed nan", 2, "--seed needs a number of seconds"},
    {"infinite seed", "--headless --script s.txt --seed inf", 2, "--seed needs"},
    {"overflowing seed", "--headless --script s.txt --seed 1e999", 2, "--seed needs"},
    {"negative seed", "--headless --script s.txt --seed -1", 2, "--seed needs"},
    {"seed past midnight", "--headless --script s.txt --seed 86400.5", 2, "--seed needs"},
    {"script's NaN seed", "--headless --script nan-seed.txt", 2, "line 1: 'seed' needs"},
    {"headless without a script", "--headless", 2, "--headless needs --script"},
#if !defined(_WIN32)  // quoted for a POSIX shell
    {"blank before a seed", "--headless --script s.txt --seed ' 5'", 0, ""},
    {"blank after a seed", "--headless --script s.txt --seed '86400 '", 0, ""},
#endif
  };
  for (const RunCase& c : cases) {
    testing_support::InFolder folder{"settings"};
    writeFile("s.txt", quickScript);
    writeFile("huge-wait.txt", "wait 1\nwait 9223372036854775807\n");
    writeFile("long-line.txt", "# " + std::string(5000, 'x') + "\nwait 1\n");
    writeFile("nan-seed.txt", "seed nan\nwait 1\n");
    expectRuns(folder.path(), c);
  }
}

// --version and --help answer without a settings file, on standard output, with status 0;
// --version the GNU way: the name and version first, the version after the line's last space.
TEST(CommandLine, VersionAndHelpAnswerWithoutSettings) {
  const std::string folder = testing_support::freshFolder("version");
  std::string output;
  ASSERT_EQ(runZoomrath(folder, "--version", output), 0) << output;
  std::string first = output.substr(0, output.find('\n'));
  if (!first.empty() && first.back() == '\r') first.pop_back();  // a text-mode stream on Windows
  EXPECT_EQ(first, std::string("zoomrath (Zoomrath Quarn II) ") + ZOOMRATH_VERSION) << output;
  EXPECT_NE(output.find("Copyright (c) 2026 the Zoomrath Quarn II developers"), std::string::npos);
  EXPECT_NE(output.find("License: MIT"), std::string::npos) << output;
  ASSERT_EQ(runZoomrath(folder, "--help", output), 0) << output;
  EXPECT_NE(output.find("--version"), std::string::npos) << output;
  EXPECT_TRUE(testing_support::entriesOf(folder).empty());
}

#if !defined(_WIN32)  // redirections of a POSIX shell
// Runs the program with the given redirections of its own; returns the exit status.
int runRedirected(const std::string& folder, const std::string& arguments,
                  const std::string& redirections) {
  const std::string command =
      "cd '" + folder + "' && '" + ZOOMRATH_BINARY + "' " + arguments + " " + redirections;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With a standard stream closed, the files the program opens must not take its number: the
// program's messages would land in them.
TEST(CommandLine, ClosedStandardStreamsKeepMessagesOutOfTheOutputs) {
  for (const char* redirections :
       {"</dev/null >&- 2>&-", "</dev/null >/dev/null 2>&-", "<&- >&- 2>/dev/null"}) {
    testing_support::InFolder folder{"settings"};
    // The first snap fails and says so on standard error.
    writeFile("s.txt",
              "seed 100\nwait 1\nsnap no/such/folder.png\nkey Enter\nwait 30\nkey Escape\n");
    EXPECT_EQ(runRedirected(folder.path(), "--headless --script s.txt --record r.txt --trace t.csv",
                            redirections),
              2)
        << redirections;
    // Every message starts with the program's name and a colon (the recording's first line
    // names the program too, as its maker).
    const std::string recording = readFile("r.txt");
    EXPECT_EQ(recording.find("zoomrath:"), std::string::npos) << redirections << "\n" << recording;
    EXPECT_EQ(readFile("t.csv").find("zoomrath"), std::string::npos) << redirections;
    std::string output;
    EXPECT_EQ(runZoomrath(folder.path(), "--headless --script r.txt --trace again.csv", output), 0)
        << redirections << ": the recording replays\n"
        << output;
    EXPECT_EQ(readFile("again.csv"), readFile("t.csv")) << redirections;
  }
}

// --help and --version whose answer reaches no one: a full device, a closed stream.
TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAFailure) {
  for (const char* option : {"--help", "--version"}) {
    for (const char* redirections : {">/dev/full 2>said.txt", ">&- 2>said.txt"}) {
      testing_support::InFolder folder{"answers", false};
      EXPECT_EQ(runRedirected(folder.path(), option, redirections), 2)
          << option << " " << redirections;
      EXPECT_NE(readFile("said.txt").find("zoomrath: cannot write to standard output"),
                std::string::npos)
          << option << " " << redirections << "\n"
          << readFile("said.txt");
    }
  }
}

// An output into a pipe whose reader has gone (`| head -c 100`) is a write error as any other:
// status 2 and the file named, not an end by a signal. Forty games of 300 frames each (Escape in
// the last) make a trace of some 800 KB, far more than a pipe holds, so its writes go on after
// the reader has gone.
TEST(CommandLine, APipeWhoseReaderHasGoneIsAWriteError) {
  testing_support::InFolder folder{"settings"};
  std::string script = "seed 5\n";
  for (int k = 0; k < 40; ++k) {
    script += "key Down\nkey Down\nkey Enter\nwait 300\nkey Escape\nwait 20\nkey x\nwait 5\n";
  }
  writeFile("s.txt", script);
  const std::string command = "cd '" + folder.path() + "' && { '" + ZOOMRATH_BINARY +
                              "' --headless --script s.txt --trace /dev/stdout 2>said.txt; echo "
                              "$? >status.txt; } | head -c 100 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readFile("status.txt"), "2\n");
  EXPECT_NE(readFile("said.txt").find("zoomrath: cannot write the trace file /dev/stdout"),
            std::string::npos)
      << readFile("said.txt");
}

TEST(CommandLine, AFatalReportGoesToStandardErrorWhenStandardOutputWasClosed) {
  testing_support::InFolder folder{"settings", false};
  writeFile("s.txt", quickScript);
  EXPECT_EQ(
      runRedirected(folder.path(), "--headless --script s.txt", "</dev/null >&- 2>report.txt"), 1);
  EXPECT_NE(readFile("report.txt").find("File not found in module ZOOMRATH"), std::string::npos)
      << readFile("report.txt");
}
#endif

}  // namespace
