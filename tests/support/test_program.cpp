/*
 * Gives a test its own folder, runs the built program there through the system's shell, and checks
 * the output for a fatal report. A test takes a folder from freshFolder, passes it to runZoomrath,
 * then looks at what was left with entriesOf and readFile. Files are read and written as binary,
 * so line ends compare byte for byte on every system.
 */
#include "support/test_program.h"
#include "support/in_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace testing_support {

void enterMenuMode(shell::Program& program) {
  program.pc.screen.setScreen(pc::graphicsMode, 0, 1);
}

int countColour(const pc::Screen& screen, int colour, int x1, int y1, int x2, int y2) {
  int count = 0;
  // Both corners count, so equal corners cover one pixel; reversed corners give 0.
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (screen.pixel(x, y) == colour) ++count;
    }
  }
  return count;
}

bool inDeathTestChild() {
  return !GTEST_FLAG_GET(internal_run_death_test).empty();
}

std::string freshFolder(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = name;
  // Outside a running test there is no test info, and the folder is called by the plain name.
  if (info != nullptr)
    leaf = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
  // Parameterized tests have slashes in their names; left in, "Suite/0" would become two nested
  // folders.
  for (char& c : leaf) {
    if (c == '/') c = '_';
  }
  const auto folder = std::filesystem::temp_directory_path() / ZOOMRATH_TEST_FILES / leaf;
  // A death test's own process works in the folder its parent prepared.
  if (!inDeathTestChild()) std::filesystem::remove_all(folder);
  // Makes missing parents too, and accepts a folder that is already there, as in a death test's
  // process.
  std::filesystem::create_directories(folder);
  return folder.string();
}

int runZoomrath(const std::string& folder, const std::string& arguments, std::string& output) {
#if defined(_WIN32)
  // cmd.exe runs the line; it starts with a word, so cmd keeps the quotes around the paths.
  const std::string command =
      "cd /d \"" + folder + "\" && \"" + ZOOMRATH_BINARY + "\" " + arguments + " <NUL 2>&1";
  FILE* pipe = _popen(command.c_str(), "rb");
#else
  // The && keeps the program from running in the wrong folder when cd fails.
  const std::string command =
      "cd '" + folder + "' && '" + ZOOMRATH_BINARY + "' " + arguments + " </dev/null 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
#endif
  output.clear();
  if (pipe == nullptr) return -1;
  std::array<char, 4096> chunk{};
  // Reads until the pipe ends, before closing it; appending by length keeps zero bytes.
  while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
    output.append(chunk.data(), n);
#if defined(_WIN32)
  return _pclose(pipe);
#else
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit status, which has to be taken out of it; a shell
  // ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order, so sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

namespace {

class FatalReportMatcher final : public ::testing::MatcherInterface<const std::string&> {
 public:
  FatalReportMatcher(std::string message, std::string next)
      : start_("\r\n" + std::move(message) + " in module ZOOMRATH at address "),
        next_(std::move(next)) {}

  bool MatchAndExplain(const std::string& output, ::testing::MatchResultListener*) const override {
    // The same words may occur earlier without an address, so a failed candidate moves the search
    // one character on.
    for (auto at = output.find(start_); at != std::string::npos; at = output.find(start_, at + 1)) {
      const std::string_view rest = std::string_view(output).substr(at + start_.size());
      // In "1A2B:003C\r\n" the colon is at 4, the line end at 9 and the following text at 11. The
      // length test comes first because the fixed positions rely on it. An empty next_ accepts
      // whatever follows.
      if (rest.size() >= 11 && rest[4] == ':' && rest.substr(9, 2) == "\r\n" &&
          isUpperHex(rest.substr(0, 4)) && isUpperHex(rest.substr(5, 4)) &&
          rest.substr(11, next_.size()) == next_) {
        return true;
      }
    }
    return false;
  }
  // Leaves out the leading line end, so the description stays on one line.
  void DescribeTo(std::ostream* os) const override {
    *os << "holds the report line \"" << start_.substr(2) << "SSSS:OOOO\" between line ends";
    if (!next_.empty()) *os << ", then \"" << next_ << "\"";
  }

 private:
  static bool isUpperHex(std::string_view digits) {
    for (char c : digits) {
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
  }
  std::string start_;
  std::string next_;
};

}  // namespace

::testing::Matcher<const std::string&> fatalReportOf(const std::string& message,
                                                     const std::string& next) {
  // The matcher takes ownership of the new object.
  return ::testing::MakeMatcher(new FatalReportMatcher(message, next));
}

}  // namespace testing_support
