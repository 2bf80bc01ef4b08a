// Recording a run and replaying it, through the built program.
#include <gtest/gtest.h>

#include "support/in_folder.h"
#include "support/test_program.h"

namespace {

using testing_support::readFile;
using testing_support::runZoomrath;
using testing_support::writeFile;

TEST(Recording, AReplayedGameGivesTheSameTrace) {
  const std::string folder = testing_support::freshFolder("record");
  writeFile(folder + "/bike.ini", testing_support::defaultSettingsFile());
  // A game with jumps, shots, bursts, a pause and presses that land in one frame.
  writeFile(folder + "/play.txt",
            "seed 31337.25\nkey Down\nkey Down\nkey Enter\n"
            "wait 120\nkey Up\nwait 40\nkey Space\nwait 3\nkey Right\nkey Right\n"
            "wait 30\nkey P\nwait 50\nkey x\nwait 20\nkey +\nkey Left\nwait 200\nkey Up\n"
            "wait 15\nkey Space\nwait 400\nkey Escape\nwait 300\nkey Escape\nkey x\n");
  std::string output;
  ASSERT_EQ(runZoomrath(folder, "--headless --script play.txt --trace first.csv --record rec.txt",
                        output),
            0)
      << output;
  const std::string recording = readFile(folder + "/rec.txt");
  // The version that made it, in a comment line that every version skips, then the seed.
  EXPECT_EQ(recording.rfind("# recorded by zoomrath ", 0), 0u) << recording;
  EXPECT_NE(recording.find("\nseed 31337.25\n"), std::string::npos) << recording;
  ASSERT_EQ(runZoomrath(folder, "--headless --script rec.txt --trace second.csv", output), 0)
      << output;
  const std::string first = readFile(folder + "/first.csv");
  EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 500);
  EXPECT_EQ(first, readFile(folder + "/second.csv"));
}

}  // namespace
