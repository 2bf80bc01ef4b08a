#include "shell/fatal_stop.h"

#include <gtest/gtest.h>

namespace {

// A build on another system spells the source file's folders differently; the failing place and
// so its address are the same.
TEST(FatalStop, AddressDependsOnTheFileNameAndLineOnly) {
  const std::string address = shell::codeAddress("settings_save.cpp", 27);
  EXPECT_TRUE(address.size() == 9 && address[4] == ':') << address;
  for (const char* spelling :
       {"/home/a/zoomrath/src/settings/settings_save.cpp",
        "C:\\build\\src\\settings\\settings_save.cpp", "D:/src/settings\\settings_save.cpp",
        "../src/settings/settings_save.cpp"}) {
    EXPECT_EQ(shell::codeAddress(spelling, 27), address) << spelling;
  }
  EXPECT_NE(shell::codeAddress("settings_save.cpp", 28), address);
  EXPECT_NE(shell::codeAddress("settings_file.cpp", 27), address);
}

}  // namespace
