/*
 * Drives the whole program with key scripts and judges the main menu by pictures taken on the way.
 * A snap line keeps the page and palette, from which the tests read the selected item or single
 * pixels. Most scripts end with Escape and one more key, because the farewell waits for a press
 * before the program returns. A script that runs out earlier ends the process instead.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "shell/startup.h"
#include "support/in_folder.h"
#include "support/test_program.h"

namespace {

using testing_support::InFolder;
using testing_support::TestProgram;

// The tire cursor's centre is dark grey; for item n it lies at (92, 8 * (n + 9) - 5).
int selectedItem(const pc::Page& page) {
  // Stays 0 when no item has the cursor, so a picture without a menu cannot pass for item 1.
  int found = 0;
  for (int n = 1; n <= 4; ++n) {
    // Item 1 is probed at y 75 and item 4 at y 99, one text row of 8 pixels apart.
    if (page[(8 * (n + 9) - 5) * pc::pageWidth + 92] == 8) {
      EXPECT_EQ(found, 0) << "two cursors";
      found = n;
    }
  }
  return found;
}

// Runs the whole program on a script whose snap lines keep their pictures in memory.
struct MenuRun {
  // The folder is entered before the program object is built and left after it is destroyed, which
  // the order of the members decides. Snapshots must be switched to memory before the run, as the
  // whole script is played inside this constructor.
  explicit MenuRun(const std::string& script) : folder("menu"), t(script) {
    t.backend.keepSnapshotsInMemory();
    status = shell::runProgram(t.program);
  }
  int item(std::size_t snap) const { return selectedItem(t.backend.snapshots().at(snap).page); }
  InFolder folder;
  TestProgram t;
  int status = -1;
};

// The cursor goes from 1 up to 4, down to 1, three down to 4, down to 1, and up to 4 again by
// Alt+F1.
TEST(MainMenu, UpAndDownWrapAroundTheFourItems) {
  MenuRun run(
      "wait 1\nsnap start\n"
      "key Up\nwait 1\nsnap up\n"
      "key Down\nwait 1\nsnap down\n"
      "key Down\nkey Down\nkey Down\nwait 1\nsnap four\n"
      "key Down\nwait 1\nsnap wrapped\n"
      "key Alt+F1\nwait 1\nsnap altF1\n"  // Alt+F1 codes like Up
      "key Escape\nkey x\n");
  EXPECT_EQ(run.status, 0);
  const int expected[] = {1, 4, 1, 4, 1, 4};
  ASSERT_EQ(run.t.backend.snapshots().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(run.item(i), expected[i]) << run.t.backend.snapshots()[i].name;
  }
  EXPECT_TRUE(run.t.backend.scriptDone());
}

// Starting from item 2 makes a key that resets the selection show up, which it would not from item
// 1.
TEST(MainMenu, OtherKeysRedrawTheSamePicture) {
  MenuRun run(
      "key Down\nwait 1\nsnap before\nkey q\nkey F5\nkey Ctrl+Left\nwait 1\nsnap after\n"
      "key Escape\nkey x\n");
  const auto& snaps = run.t.backend.snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_EQ(run.item(0), 2);
  EXPECT_EQ(snaps[0].page, snaps[1].page);
}

TEST(MainMenu, TheMenuPicture) {
  MenuRun run("wait 1\nsnap menu\nkey Escape\nkey x\n");
  const auto& menu = run.t.backend.snapshots().at(0);
  EXPECT_EQ(menu.palette[0], (pc::Rgb{0, 0, 0}));
  auto colourAt = [&](int x, int y) { return menu.page[y * pc::pageWidth + x]; };
  auto cellHas = [&](int row, int column, int colour) {
    for (int y = 8 * (row - 1); y < 8 * row; ++y) {
      for (int x = 8 * (column - 1); x < 8 * column; ++x) {
        if (colourAt(x, y) == colour) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(cellHas(7, 14, 1));  // the title in blue from column 14
  EXPECT_FALSE(cellHas(7, 13, 1));
  EXPECT_TRUE(cellHas(10, 14, 15));  // the items in white
  EXPECT_TRUE(cellHas(13, 14, 15));
  // Item n stands in text row n + 9, so row 14 would be a fifth item.
  EXPECT_FALSE(cellHas(14, 14, 15));
  // The cursor disc: x 85-99, y 69-81, rim light grey, hub ring light grey, inside dark grey.
  EXPECT_EQ(colourAt(85, 75), 7);
  EXPECT_EQ(colourAt(99, 75), 7);
  EXPECT_EQ(colourAt(92, 69), 7);
  EXPECT_EQ(colourAt(92, 81), 7);
  EXPECT_EQ(colourAt(90, 75), 7);
  EXPECT_EQ(colourAt(88, 75), 8);
  // The pixels just outside the disc on either side must be background, which fixes its width at
  // 15.
  EXPECT_EQ(colourAt(100, 75), 0);
  EXPECT_EQ(colourAt(84, 75), 0);
}

TEST(MainMenu, EscapeShowsTheFarewellAndEndsAfterOneMorePress) {
  MenuRun run("key Down\nkey Escape\nwait 3\nsnap farewell\nkey Up\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.t.backend.scriptDone());
  const auto& farewell = run.t.backend.snapshots().at(0);
  // Counts white pixels in five text rows of 8 pixel lines each, so index 1 covers y 8 to 15.
  int white[5] = {};
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 320; ++x) white[y / 8] += farewell.page[y * 320 + x] == 15;
  }
  EXPECT_EQ(white[0], 0);
  EXPECT_GT(white[1], 0);  // "Thanks for playing!"
  EXPECT_EQ(white[2], 0);
  EXPECT_GT(white[3], 0);  // "Press any key to quit."
  EXPECT_EQ(white[4], 0);
}

// Up from item 1 wraps to item 4, Enter picks it, and Space answers the farewell.
TEST(MainMenu, QuitByEnterOnTheLastItem) {
  MenuRun run("key Up\nkey Enter\nkey Space\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.t.backend.scriptDone());
}

TEST(MainMenu, ComesBackWithItemOneAfterAScreen) {
  // Item 2 opens the settings screen, which Escape leaves.
  MenuRun run("key Down\nkey Enter\nwait 2\nkey Escape\nwait 2\nsnap back\nkey Escape\nkey x\n");
  EXPECT_EQ(run.item(0), 1);
  EXPECT_EQ(run.t.backend.snapshots().at(0).palette[0], (pc::Rgb{0, 0, 0}));
}

// The program exits here rather than returning, so it has to run in the death test's child
// process. MenuRun would run it in its constructor, inside the test process itself, so the folder
// and program are set up by hand.
TEST(MainMenuDeathTest, AScriptThatRunsOutWhileTheMenuWaitsEndsTheProgram) {
  InFolder folder("menu");
  TestProgram t("key Down\nwait 5\n");
  EXPECT_EXIT(shell::runProgram(t.program),
              ::testing::ExitedWithCode(testing_support::outOfScriptStatus), "");
}

}  // namespace
