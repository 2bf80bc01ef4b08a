// Print Screen as the player meets it in the pictures folder: names that are taken, whatever
// takes them, are passed over; nothing is written through a link or over a file; a picture that
// cannot be written leaves nothing and says so.
#include "platform/host/window/window_screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/failing_writer.h"
#include "support/in_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::entriesOf;
using testing_support::readFile;
using testing_support::writeFile;

host::Picture aPicture() {
  host::Picture picture;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = static_cast<std::uint8_t>(i % 7);
  }
  picture.palette = pc::defaultPalette;
  return picture;
}

bool isPng(const std::string& path) {
  return readFile(path).substr(0, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(Screenshot, TakenNamesArePassedOverAndNothingIsWrittenThroughThem) {
  testing_support::InFolder folder{"pictures", false};
  fs::create_directories("shots/zoomrath-003.png");
  fs::create_directory("elsewhere");
  writeFile("shots/zoomrath-004.png", "kept");
#if !defined(_WIN32)
  fs::create_symlink("missing/x.png", "shots/zoomrath-001.png");
  fs::create_symlink("../elsewhere/x.png", "shots/zoomrath-002.png");
#else
  writeFile("shots/zoomrath-001.png", "kept");
  writeFile("shots/zoomrath-002.png", "kept");
#endif
  sys::FileWriter writer;
  ASSERT_TRUE(host::saveScreenshot(aPicture(), "shots", false, writer));
  ASSERT_TRUE(host::saveScreenshot(aPicture(), "shots", false, writer));
  EXPECT_TRUE(isPng("shots/zoomrath-005.png"));
  EXPECT_TRUE(isPng("shots/zoomrath-006.png"));
  EXPECT_EQ(readFile("shots/zoomrath-004.png"), "kept");
  EXPECT_TRUE(entriesOf("elsewhere").empty()) << "a picture went out of the folder";
  EXPECT_FALSE(fs::exists("shots/missing"));
#if !defined(_WIN32)
  EXPECT_EQ(fs::read_symlink("shots/zoomrath-002.png"), "../elsewhere/x.png");
#endif
  EXPECT_EQ(entriesOf("shots").size(), 6u);
}

// A full disk, at the first write or part-way, or found at the flush.
TEST(Screenshot, APictureThatCannotBeWrittenLeavesNothing) {
  for (const auto& [name, failingWrite, failSync] :
       {std::tuple{"the first write", 1, false}, std::tuple{"part-way", 40, false},
        std::tuple{"the flush", 0, true}}) {
    testing_support::InFolder folder{"pictures", false};
    fs::create_directory("shots");
    writeFile("shots/zoomrath-001.png", "kept");
    testing_support::FailingWriter full(failingWrite, ENOSPC, failSync);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host::saveScreenshot(aPicture(), "shots", false, full)) << name;
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("cannot write the picture"), std::string::npos) << name << message;
    EXPECT_NE(message.find("zoomrath-002.png"), std::string::npos) << name << message;
    EXPECT_EQ(entriesOf("shots"), std::vector<std::string>{"zoomrath-001.png"}) << name;
    // The next press, with room again, takes the name the failed one left free.
    sys::FileWriter writer;
    EXPECT_TRUE(host::saveScreenshot(aPicture(), "shots", false, writer)) << name;
    EXPECT_TRUE(isPng("shots/zoomrath-002.png")) << name;
  }
}

}  // namespace
