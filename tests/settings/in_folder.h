#pragma once
// Runs a test inside a fresh folder of its own, for code that works on "bike.ini" in the current
// directory; the previous directory comes back when the test ends.

#include <filesystem>
#include <string>

#include "support/test_program.h"

namespace testing_support {

class InFreshFolder {
 public:
  explicit InFreshFolder(const std::string& name = "settings")
      : previous_(std::filesystem::current_path()), folder_(freshFolder(name)) {
    std::filesystem::current_path(folder_);
  }
  ~InFreshFolder() { std::filesystem::current_path(previous_); }
  InFreshFolder(const InFreshFolder&) = delete;
  InFreshFolder& operator=(const InFreshFolder&) = delete;

  const std::string& path() const { return folder_; }

 private:
  std::filesystem::path previous_;
  std::string folder_;
};

// The fatal report's line as a death-test pattern; the address differs per failing place.
inline std::string reportPattern(const std::string& message) {
  return message + " in module ZOOMRATH at address [0-9A-F]{4}:[0-9A-F]{4}";
}

}  // namespace testing_support
