// Recording a run and replaying it, through the built program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Settings with the jump key on Space, so that Up does nothing in a game.
constexpr char otherSettings[] = "32\r\n32\r\n43\r\n45\r\n205\r\n203\r\n80\r\n0\r\n0\r\n";

// A recording is a sealed run: it carries the settings it started with and replays on them,
// whatever settings file the viewer has, without reading or writing it; a recording made before
// the settings line existed still plays on the viewer's file.
TEST(Recording, AReplayRunsOnTheRecordedSettingsAndLeavesTheViewersFileAlone) {
  // A game with jumps; then the settings screen, where the jump key moves on and is confirmed,
  // and a second game on the changed settings.
  const std::string play =
      "seed 4242\nkey Down\nkey Down\nkey Enter\nwait 150\nkey Up\nwait 40\nkey Up\nwait 60\n"
      "key Escape\nwait 300\nkey x\nwait 5\nkey Down\nkey Enter\nwait 5\nkey Down\nwait 1\n"
      "key Right\nwait 1\nkey Enter\nwait 5\nkey Down\nkey Down\nkey Enter\nwait 150\nkey Up\n"
      "wait 60\nkey Escape\nwait 300\nkey x\nwait 5\nkey Escape\nkey x\n";
  const struct {
    const char* name;
    std::string recordedWith;  // the settings file the recording was made with
    std::string viewerHas;     // empty: the viewer has none
    bool withoutSettingsLine;  // a recording of a version before the line
  } cases[] = {
      {"the viewer's file differs", testing_support::defaultSettingsFile(), otherSettings, false},
      {"the viewer has none", testing_support::defaultSettingsFile(), "", false},
      {"the recorded run's file differs", otherSettings, testing_support::defaultSettingsFile(),
       false},
      {"a reset requested by a tenth line", std::string(otherSettings) + "1\r\n",
       testing_support::defaultSettingsFile(), false},
      {"a recording without the line", otherSettings, otherSettings, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string recorded = testing_support::freshFolder("sealed-recorded");
    const std::string viewer = testing_support::freshFolder("sealed-viewer");
    writeFile(recorded + "/bike.ini", c.recordedWith);
    writeFile(recorded + "/play.txt", play);
    std::string output;
    ASSERT_EQ(
        runZoomrath(recorded, "--headless --script play.txt --trace first.csv --record rec.txt",
                    output),
        0)
        << output;
    std::string recording = readFile(recorded + "/rec.txt");
    const auto settingsLine = recording.find("\nsettings ");
    ASSERT_NE(settingsLine, std::string::npos) << recording;
    if (c.withoutSettingsLine) {
      recording.erase(settingsLine, recording.find('\n', settingsLine + 1) - settingsLine);
    }
    writeFile(viewer + "/rec.txt", recording);
    if (!c.viewerHas.empty()) writeFile(viewer + "/bike.ini", c.viewerHas);

    ASSERT_EQ(runZoomrath(viewer, "--headless --script rec.txt --trace second.csv", output), 0)
        << output;
    EXPECT_EQ(readFile(recorded + "/first.csv"), readFile(viewer + "/second.csv"));
    EXPECT_NE(readFile(recorded + "/bike.ini"), c.recordedWith)
        << "the recorded run saved its settings";
    if (c.withoutSettingsLine) continue;
    EXPECT_EQ(readFile(viewer + "/bike.ini"), c.viewerHas) << "the viewer's settings are untouched";
    const std::vector<std::string> left =
        c.viewerHas.empty() ? std::vector<std::string>{"rec.txt", "second.csv"}
                            : std::vector<std::string>{"bike.ini", "rec.txt", "second.csv"};
    EXPECT_EQ(testing_support::entriesOf(viewer), left);
  }
}

}  // namespace
