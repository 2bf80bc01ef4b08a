// A whole run of the built program, headless, checked through its frame trace: two games from
// the menu, with a shot, a jump and Escape in the first, and the start values in the second.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "play/frame_trace.h"
#include "support/default_settings.h"
#include "support/test_program.h"

namespace {

using Row = std::map<std::string, int>;

// Splits the trace into its header line, handed back through the parameter, and one map for each
// later line, keyed by the header's column names, so the checks do not depend on column order.
std::vector<Row> readTrace(const std::string& text, std::string& header) {
  std::istringstream in(text);
  std::getline(in, header);
  std::vector<std::string> names;
  {
    std::istringstream h(header);
    for (std::string name; std::getline(h, name, ',');) names.push_back(name);
  }
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    Row row;
    std::size_t i = 0;
    for (std::string value; std::getline(l, value, ',') && i < names.size(); ++i) {
      row[names[i]] = std::stoi(value);
    }
    // A row with too few values leaves i short of the header's count.
    EXPECT_EQ(i, names.size()) << line;
    rows.push_back(row);
  }
  return rows;
}

TEST(EndToEnd, TwoGamesThroughTheTrace) {
  const std::string folder = testing_support::freshFolder("run");
  testing_support::writeFile(folder + "/bike.ini", testing_support::defaultSettingsFile());
  testing_support::writeFile(folder + "/s.txt",
                             "key Down\nkey Down\nkey Enter\n"
                             "wait 150\nkey Space\nwait 30\nkey Up\nwait 60\nkey Escape\n"
                             "wait 20\nkey A\nwait 5\n"
                             "key Down\nkey Down\nkey Enter\nwait 10\nkey Escape\nwait 300\n");
  std::string output;
  const int status = testing_support::runZoomrath(
      folder, "--headless --script s.txt --seed 0 --trace t.csv", output);
  EXPECT_EQ(status, 0) << output;

  std::string header;
  const std::vector<Row> rows = readTrace(testing_support::readFile(folder + "/t.csv"), header);
  EXPECT_EQ(header, play::FrameTrace::header());
  ASSERT_FALSE(rows.empty());

  std::map<int, std::vector<Row>> games;
  // Rows keep their file order within each game, which the frame check below relies on.
  for (const Row& row : rows) games[row.at("game")].push_back(row);
  ASSERT_EQ(games.size(), 2u);

  for (auto& [game, frames] : games) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Frames count from 1 without a gap, so index i holds frame i + 1.
      ASSERT_EQ(frames[i].at("frame"), static_cast<int>(i) + 1) << "game " << game;
    }
    // The frame that Escape ends is traced too, and is the game's last row.
    EXPECT_EQ(frames.back().at("key"), 27) << "game " << game;
    const Row& first = frames.front();
    EXPECT_EQ(first.at("riderX"), 0);
    EXPECT_EQ(first.at("riderSpeed"), 5);
    EXPECT_EQ(first.at("score"), 0);
    EXPECT_EQ(first.at("health"), 15);
    EXPECT_EQ(first.at("shotActive"), 0);
    EXPECT_EQ(first.at("objectActive"), 0);
  }

  const std::vector<Row>& first = games[1];
  ASSERT_GE(first.size(), 200u);
  // Warm-up, then the first object, moved once in the frame of its spawn.
  for (int i = 0; i < 104; ++i) EXPECT_EQ(first[i].at("objectActive"), 0) << "frame " << i + 1;
  EXPECT_EQ(first[104].at("objectActive"), 1);
  // Kind 3 enters at 400 and the others at 320; the 9 pixels of the first move make that 391 or
  // 311.
  const int startX = first[104].at("objectKind") == 3 ? 400 : 320;
  EXPECT_EQ(first[104].at("objectX"), startX - 9);

  int shotFrame = -1;
  int jumpFrame = -1;
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Keeps the first row with each code, -1 until found: 32 is the shot, 200 the jump.
    if (first[i].at("key") == 32 && shotFrame < 0) shotFrame = static_cast<int>(i);
    if (first[i].at("key") == 200 && jumpFrame < 0) jumpFrame = static_cast<int>(i);
  }
  ASSERT_GE(shotFrame, 0);
  ASSERT_GT(jumpFrame, shotFrame);
  EXPECT_EQ(first[shotFrame].at("shotActive"), 1);
  EXPECT_EQ(first[shotFrame].at("shotX"), 85);
  // The rise starts at 11 and shrinks by one each frame, 11, 10, 9 and on to 0, then the same
  // steps lead down. Eleven steps add up to 66, held for two frames, and frame 23 lands on 0.
  const int heights[] = {11, 21, 30, 38, 45, 51, 56, 60, 63, 65, 66, 66,
                         65, 63, 60, 56, 51, 45, 38, 30, 21, 11, 0};
  // The frame of the key press is the first of the jump, so it already shows 11.
  for (int n = 0; n < 23; ++n) {
    EXPECT_EQ(first[jumpFrame + n].at("riderHeight"), heights[n]) << "jump frame " << n + 1;
  }
}

}  // namespace
