#include "support/test_program.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

host::Script scriptFrom(const std::string& text) {
  std::string error;
  auto script = host::parseScript(text, error);
  if (!script) {
    ADD_FAILURE() << "bad test script: " << error;
    return {};
  }
  return *script;
}

void enterMenuMode(shell::Program& program) {
  program.pc.screen.setScreen(pc::graphicsMode, 0, 1);
}

int countColour(const pc::Screen& screen, int colour, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (screen.pixel(x, y) == colour) ++count;
    }
  }
  return count;
}

std::string freshFolder(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = name;
  if (info != nullptr) leaf = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
  for (char& c : leaf) {
    if (c == '/') c = '_';
  }
  const auto folder = std::filesystem::temp_directory_path() / "zoomrath-tests" / leaf;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

int runZoomrath(const std::string& folder, const std::string& arguments, std::string& output) {
  const std::string command = "cd '" + folder + "' && '" + ZOOMRATH_BINARY + "' " + arguments +
                              " </dev/null 2>&1";
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  std::array<char, 4096> chunk{};
  while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

}  // namespace testing_support
