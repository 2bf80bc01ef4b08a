#pragma once
// Runs a test inside a fresh folder holding the default bike.ini, and goes back afterwards.

#include <filesystem>
#include <string>

#include "support/test_program.h"

namespace testing_support {

inline constexpr char defaultSettingsFile[] = "32\r\n200\r\n43\r\n45\r\n205\r\n203\r\n80\r\n3\r\n1\r\n";

class InFolder {
 public:
  explicit InFolder(const std::string& name, bool withSettings = true)
      : previous_(std::filesystem::current_path()), folder_(freshFolder(name)) {
    std::filesystem::current_path(folder_);
    if (withSettings) writeFile("bike.ini", defaultSettingsFile);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

  const std::string& path() const { return folder_; }

 private:
  std::filesystem::path previous_;
  std::string folder_;
};

}  // namespace testing_support
