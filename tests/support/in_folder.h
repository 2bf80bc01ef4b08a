#pragma once
// Runs a test inside a fresh folder of its own (holding the default bike.ini unless told
// otherwise), for code that works on files in the current directory; the previous directory
// comes back when the test ends.

#include <filesystem>
#include <string>

#include "support/default_settings.h"
#include "support/test_program.h"

namespace testing_support {

class InFolder {
 public:
  explicit InFolder(const std::string& name, bool withSettings = true)
      : previous_(std::filesystem::current_path()), folder_(freshFolder(name)) {
    std::filesystem::current_path(folder_);
    if (withSettings) writeFile("bike.ini", defaultSettingsFile());
  }
  ~InFolder() { std::filesystem::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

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
