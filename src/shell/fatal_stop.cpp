#include "shell/fatal_stop.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/host/backend.h"
#include "platform/system/files.h"

namespace shell {

// A code address for a place in the sources: the segment from the file's name, the offset from
// the line, so that every failing place reports an address of its own and the same one each run.
// Only the name counts, not the folders before it (whose separator and spelling differ between
// systems and builds), so the same place gives the same address on every system. Failing places
// are in code that all systems share; the per-system file services report how they failed and
// leave the failing to their callers.
std::string codeAddress(std::string_view file, std::uint_least32_t line) {
  if (const auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) {
    file = file.substr(slash + 1);
  }
  std::uint32_t hash = 2166136261u;
  for (char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const unsigned segment = ((hash >> 16) ^ hash) & 0xFFFFu;
  const unsigned offset = line & 0xFFFFu;
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
  return text;
}

std::string fatalReport(pc::ErrorCode code, pc::SourceLocation where) {
  std::string report = "\r\n";
  report += pc::messageOf(code);
  report += " in module ";
  report += moduleName;
  report += " at address ";
  report += codeAddress(where.file_name(), where.line());
  report += "\r\n";
  return report;
}

void fatalStop(host::Backend& backend, bool outputClosed, pc::ErrorCode code,
               pc::SourceLocation where, FileInQuestion file) {
  const std::string gameReport = fatalReport(code, where);
  const std::string advice =
      file.name.empty() ? std::string() : backend.fileAdvice(code, file.use, file.name);
  const std::string report = gameReport + (advice.empty() ? "" : "zoomrath: " + advice + "\r\n");
  std::fwrite(report.data(), 1, report.size(), stdout);
  if (sys::consoleIsTerminal()) {
    std::fputs("\r\nHit any key to return to system", stdout);
    std::fflush(stdout);
    sys::waitForConsoleKey();
    std::fputs("\r\n", stdout);
  } else {
    // A report that reached no one on standard output goes to standard error as well.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || outputClosed) {
      std::fwrite(report.data(), 1, report.size(), stderr);
    }
    // Started from a desktop, nobody reads the console: say it where the player looks.
    std::string shown = gameReport.substr(2, gameReport.size() - 4);
    if (!advice.empty()) shown += "\n\n" + advice;
    backend.showFatalMessage(shown);
  }
  std::fflush(stdout);
  backend.exitProgram(1);
  std::abort();  // exitProgram never returns
}

}  // namespace shell
