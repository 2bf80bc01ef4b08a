#include "shell/fatal_stop.h"

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "shell/program.h"

namespace shell {
namespace {

// A code address for a place in the sources: the segment from the file's name, the offset from
// the line, so that every failing place reports an address of its own and the same one each run.
std::string addressOf(std::source_location where) {
  std::string_view file = where.file_name();
  if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) {
    file = file.substr(slash + 1);
  }
  std::uint32_t hash = 2166136261u;
  for (char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const unsigned segment = ((hash >> 16) ^ hash) & 0xFFFFu;
  const unsigned offset = where.line() & 0xFFFFu;
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
  return text;
}

bool bothOnTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

// Raw, unechoed input; type-ahead thrown away; one key read; the terminal restored.
void waitForTerminalKey() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  tcflush(STDIN_FILENO, TCIFLUSH);
  char key = 0;
  [[maybe_unused]] const auto n = read(STDIN_FILENO, &key, 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace

std::string fatalReport(pc::ErrorCode code, std::source_location where) {
  std::string report = "\r\n";
  report += pc::messageOf(code);
  report += " in module ";
  report += moduleName;
  report += " at address ";
  report += addressOf(where);
  report += "\r\n";
  return report;
}

void fatalStop(Program& program, pc::ErrorCode code, std::source_location where) {
  const std::string report = fatalReport(code, where);
  std::fwrite(report.data(), 1, report.size(), stdout);
  if (bothOnTerminal()) {
    std::fputs("\r\nHit any key to return to system", stdout);
    std::fflush(stdout);
    waitForTerminalKey();
    std::fputs("\r\n", stdout);
  } else {
    std::fflush(stdout);
    // Started from a desktop, nobody reads the console: say it where the player looks.
    program.backend.showFatalMessage(report.substr(2, report.size() - 4));
  }
  std::fflush(stdout);
  program.backend.exitProgram(1);
  std::abort();  // exitProgram never returns
}

}  // namespace shell
