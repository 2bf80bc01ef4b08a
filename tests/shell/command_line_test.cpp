// The built program's answers to hostile or careless command lines, scripts and outputs.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/in_folder.h"
#include "support/test_program.h"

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

TEST(CommandLine, OutputFilesAreMadeOnlyOnceTheSettingsAreRead) {
  testing_support::InFolder folder{"settings", false};
  writeFile("s.txt", quickScript);
  std::string output;
  EXPECT_EQ(runZoomrath(folder.path(), "--headless --script s.txt --trace t.csv --record r.txt", output), 1)
      << output;
  EXPECT_FALSE(fs::exists("t.csv"));
  EXPECT_FALSE(fs::exists("r.txt"));
}

// A test run must never pass on a missing output.
TEST(CommandLine, EveryWriteErrorOfAnOutputEndsWithStatusTwo) {
  const RunCase cases[] = {
#if !defined(_WIN32)
      {"trace", "--headless --script s.txt --trace /dev/full", 2,
       "cannot write the trace file /dev/full"},
      {"recording", "--headless --script s.txt --record /dev/full", 2,
       "cannot write the recording /dev/full"},
      {"snap", "--headless --script snap.txt", 2, "cannot write the snap /dev/full"},
#endif
      {"snap into a missing folder", "--headless --script missing.txt", 2,
       "cannot write the snap no/such/folder.png"},
  };
  for (const RunCase& c : cases) {
    testing_support::InFolder folder{"settings"};
    writeFile("s.txt", quickScript);
    writeFile("snap.txt", "wait 1\nsnap /dev/full\n");
    writeFile("missing.txt", "wait 1\nsnap no/such/folder.png\nsnap fine.png\n");
    expectRuns(folder.path(), c);
  }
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
int runRedirected(const std::string& folder, const std::string& arguments, const std::string& redirections) {
  const std::string command = "cd '" + folder + "' && '" + ZOOMRATH_BINARY + "' " + arguments + " " +
                              redirections;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With a standard stream closed, the files the program opens must not take its number: the
// program's messages would land in them.
TEST(CommandLine, ClosedStandardStreamsKeepMessagesOutOfTheOutputs) {
  for (const char* redirections : {"</dev/null >&- 2>&-", "</dev/null >/dev/null 2>&-",
                                   "<&- >&- 2>/dev/null"}) {
    testing_support::InFolder folder{"settings"};
    // The first snap fails and says so on standard error.
    writeFile("s.txt", "seed 100\nwait 1\nsnap no/such/folder.png\nkey Enter\nwait 30\nkey Escape\n");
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
        << redirections << ": the recording replays\n" << output;
    EXPECT_EQ(readFile("again.csv"), readFile("t.csv")) << redirections;
  }
}

TEST(CommandLine, AFatalReportGoesToStandardErrorWhenStandardOutputWasClosed) {
  testing_support::InFolder folder{"settings", false};
  writeFile("s.txt", quickScript);
  EXPECT_EQ(runRedirected(folder.path(), "--headless --script s.txt", "</dev/null >&- 2>report.txt"), 1);
  EXPECT_NE(readFile("report.txt").find("File not found in module ZOOMRATH"), std::string::npos)
      << readFile("report.txt");
}
#endif

}  // namespace
