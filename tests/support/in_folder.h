#pragma once
// Runs a test inside a fresh folder of its own (holding the default bike.ini unless told
// otherwise), for code that works on files in the current directory; the previous directory
// comes back when the test ends.

#include <gtest/gtest.h>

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

// Matches output that holds the fatal report's lines for `message`: a line end, "<message> in
// module ZOOMRATH at address SSSS:OOOO" with upper-case hexadecimal digits (the address differs
// per failing place), a line end. A matcher rather than a regular expression, because the death
// tests' regular expressions on Windows have no character classes or counts. `next`, when
// given, is what must follow the report's last line end (the host's line on a file).
::testing::Matcher<const std::string&> fatalReportOf(const std::string& message,
                                                     const std::string& next = {});

}  // namespace testing_support
