/*
 * Drives the settings screen with scripted key presses and checks the saved file, the table, the
 * step per frame and the picture. Started writes a given "bike.ini", loads it and enters the
 * menu's screen mode; runSettingsScreen then takes the keys that scriptOf turned into a script
 * until Enter or Escape closes the screen. The drawing tests call drawSettingsScreen directly and
 * compare the visible page with one built on a second program. The last test checks the table of
 * key names, whose gaps explain the jumps in the cycling cases.
 */
#include "settings/settings_screen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/screen/screen.h"
#include "settings/key_names.h"
#include "settings/settings_file.h"
#include "settings/settings_table.h"
#include "support/in_folder.h"
#include "support/test_program.h"

namespace {

using testing_support::readFile;
using testing_support::writeFile;

// Builds the exact text a save writes, one value a line: {8, 0} becomes "8\r\n0\r\n". It serves
// both as the file a program starts on and as the result expected from it.
std::string fileOf(const std::vector<int>& values) {
  std::string text;
  for (int v : values) text += std::to_string(v) + "\r\n";
  return text;
}

// One press a refresh, so that a long sequence never overflows the type-ahead buffer.
std::string scriptOf(const std::string& keys) {
  // Keys are split at white space: "Up Enter" gives "key Up", "wait 1", "key Enter", "wait 1",
  // each on its own line. A sequence spread over several string literals therefore needs a blank
  // at each seam, or two keys would run together into one.
  std::istringstream in(keys);
  std::string script;
  for (std::string key; in >> key;) script += "key " + key + "\nwait 1\n";
  return script;
}

// Element 0 holds slot 1, so slot k of the table is compared with element k - 1.
const std::vector<int> defaults = testing_support::defaultSlots();

// A program started in a fresh folder on the given "bike.ini", in the menu's screen mode.
struct Started {
  // Declared before the program, so the fresh folder exists when the program is built and outlives
  // it on destruction.
  testing_support::InFolder folder{"settings", false};
  testing_support::TestProgram t;
  Started(const std::string& file, const std::string& keys) : t(scriptOf(keys)) {
    // The file has to be there before initSettings reads it, as this folder starts without one.
    writeFile("bike.ini", file);
    settings::initSettings(t.program.settings, t.program);
    testing_support::enterMenuMode(t.program);
  }
  const settings::SettingsTable& table() const { return t.program.settings.settingsTable; }
};

struct CyclingCase {
  const char* name;
  // May hold fewer than nine values, and the slots left out load as 0. That is why {262} with one
  // press to the right is saved as 8 followed by eight zeros. A tenth value goes into the reset
  // request and is not saved.
  std::vector<int> file;  // slots 1.. of the file the program starts on
  const char* keys;       // ends with Enter, which writes the file
  std::vector<int> saved;
};

// Items: 1-7 keys (Down from 1), 8 speed (Up three times), 9 sound (Up twice), 10 reset (Up).
TEST(SettingsScreen, CyclingRulesShowInTheSavedFile) {
  // A key item moves to the next code that has a name and wraps between 262 and 8, so Right takes
  // 96 to 123 and 201 to 203. On the speed item Right lowers the level and Left raises it,
  // wrapping between 0 and 5: Right from 3 gives 2, Right from 0 gives 5. A level outside that
  // range becomes 5 on Right and 0 on Left, whichever side it was on.
  const std::vector<CyclingCase> cases = {
      {"nothing changed still saves", defaults, "Enter", defaults},
      {"Right on 262 passes the unnamed 0-7", {262}, "Right Enter", {8, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Left on 8 wraps to 262", {8}, "Left Enter", {262, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Left on jump gives home",
       defaults,
       "Down Left Enter",
       {32, 199, 43, 45, 205, 203, 80, 3, 1}},
      {"Right on jump gives page up",
       defaults,
       "Down Right Enter",
       {32, 201, 43, 45, 205, 203, 80, 3, 1}},
      {"Right twice on jump passes 202",
       defaults,
       "Down Right Right Enter",
       {32, 203, 43, 45, 205, 203, 80, 3, 1}},
      {"Right from grave accent", {96}, "Right Enter", {123, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Right from tilde", {126}, "Right Enter", {187, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Right from F11", {261}, "Right Enter", {262, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Right from space", {32}, "Right Enter", {33, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Right on unnamed 0",
       {32, 200, 43},
       "Down Down Down Right Enter",
       {32, 200, 43, 8, 0, 0, 0, 0, 0}},
      {"Left on unnamed 0",
       {32, 200, 43},
       "Down Down Down Left Enter",
       {32, 200, 43, 262, 0, 0, 0, 0, 0}},
      {"Down on 10 wraps to 1",
       defaults,
       "Up Down Right Enter",
       {33, 200, 43, 45, 205, 203, 80, 3, 1}},
      {"Up on 1 wraps to 10, Down to 9",
       defaults,
       "Up Up Down Down Up Up Left Enter",
       {32, 200, 43, 45, 205, 203, 80, 3, 0}},
      {"speed Right from Normal",
       defaults,
       "Up Up Up Right Enter",
       {32, 200, 43, 45, 205, 203, 80, 2, 1}},
      {"speed Right from Speed Demon",
       {1, 2, 3, 4, 5, 6, 7, 0, 1},
       "Up Up Up Right Enter",
       {1, 2, 3, 4, 5, 6, 7, 5, 1}},
      {"speed Left from Turtle",
       {1, 2, 3, 4, 5, 6, 7, 5, 1},
       "Up Up Up Left Enter",
       {1, 2, 3, 4, 5, 6, 7, 0, 1}},
      {"speed Left from Normal",
       defaults,
       "Up Up Up Left Enter",
       {32, 200, 43, 45, 205, 203, 80, 4, 1}},
      {"sound Left from Yes", defaults, "Up Up Left Enter", {32, 200, 43, 45, 205, 203, 80, 3, 0}},
      {"sound Right from No",
       {1, 2, 3, 4, 5, 6, 7, 3, 0},
       "Up Up Right Enter",
       {1, 2, 3, 4, 5, 6, 7, 3, 1}},
      {"two items may share a key",
       defaults,
       "Down Down Right Right Enter",
       {32, 200, 45, 45, 205, 203, 80, 3, 1}},
      {"other keys only redraw", defaults, "a A 7 F1 Home Enter", defaults},
      // Values only an edited file can hold: the first press brings them back into range.
      {"key above the limit, Left", {300}, "Left Enter", {262, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"key above the limit, Right", {300}, "Right Enter", {8, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"negative key, Right", {-7}, "Right Enter", {8, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"negative key, Left", {-32768}, "Left Enter", {262, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"lower-case letter's code, Right", {97}, "Right Enter", {123, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"speed above 5, Right",
       {1, 2, 3, 4, 5, 6, 7, 9, 1},
       "Up Up Up Right Enter",
       {1, 2, 3, 4, 5, 6, 7, 5, 1}},
      {"speed above 5, Left",
       {1, 2, 3, 4, 5, 6, 7, 32767, 1},
       "Up Up Up Left Enter",
       {1, 2, 3, 4, 5, 6, 7, 0, 1}},
      {"speed below 0, Left",
       {1, 2, 3, 4, 5, 6, 7, -3, 1},
       "Up Up Up Left Enter",
       {1, 2, 3, 4, 5, 6, 7, 0, 1}},
      {"speed below 0, Right",
       {1, 2, 3, 4, 5, 6, 7, -32768, 1},
       "Up Up Up Right Enter",
       {1, 2, 3, 4, 5, 6, 7, 5, 1}},
      {"sound flag 2, Right",
       {1, 2, 3, 4, 5, 6, 7, 3, 2},
       "Up Up Right Enter",
       {1, 2, 3, 4, 5, 6, 7, 3, 1}},
      {"reset request 7 turns to Yes", {1, 2, 3, 4, 5, 6, 7, 3, 1, 7}, "Up Right Enter", defaults},
      {"reset request 7 alone is no request",
       {1, 2, 3, 4, 5, 6, 7, 3, 1, 7},
       "Enter",
       {1, 2, 3, 4, 5, 6, 7, 3, 1}},
  };
  for (const CyclingCase& c : cases) {
    // Each case has its own folder and program, so no value or unread key carries over from the
    // case before.
    Started s(fileOf(c.file), c.keys);
    settings::runSettingsScreen(s.t.program.settings, s.t.program.pc);
    // The comparison covers the whole file, so it also shows that the items the keys did not touch
    // kept their values.
    EXPECT_EQ(readFile("bike.ini"), fileOf(c.saved)) << c.name;
  }
}

TEST(SettingsScreen, EscapeRestoresSlotsOneToNineButKeepsTheResetRequest) {
  // The blanks around 32 load without harm, but a save would write the line without them.
  // Comparing the bytes therefore detects even a save of unchanged values.
  const std::string file = " 32 \r\n200\r\n43\r\n45\r\n205\r\n203\r\n80\r\n3\r\n1\r\n";
  // Every item changed, then a cancel; the second opening confirms the kept reset request.
  Started s(file,
            "Right Down Right Down Right Down Right Down Right Down Right Down Right Down Right "
            "Down Right Down Right Escape");
  settings::runSettingsScreen(s.t.program.settings, s.t.program.pc);
  EXPECT_EQ(readFile("bike.ini"), file) << "nothing is written";
  // All ten items were changed before Escape, so every one of these slots held another value and
  // had to be put back.
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(s.table()[k], defaults[static_cast<std::size_t>(k - 1)]) << k;
  EXPECT_EQ(s.table()[10], 1);
  // Level 3 gives step 9. The press on the speed item had moved the level to 2, and the cancel
  // must not leave that level's step in force.
  EXPECT_EQ(s.t.program.settings.stepPerFrame, 9);
}

TEST(SettingsScreen, ConfirmedResetWritesDefaultsAndKeepsTheShownSpeed) {
  // Turtle, Right to Sleepy, then the reset request: the game goes on at Sleepy's step while the
  // table and the file get the default level.
  Started s(fileOf({65, 66, 67, 68, 69, 70, 71, 5, 0}), "Up Up Up Right Down Down Left Enter");
  settings::runSettingsScreen(s.t.program.settings, s.t.program.pc);
  EXPECT_EQ(readFile("bike.ini"), fileOf(defaults));
  // The request is used up by the confirmation; if it stayed at 1, the next Enter would reset the
  // settings again.
  EXPECT_EQ(s.table()[10], 0);
  EXPECT_EQ(s.table()[8], 3);
  // Right took the level from 5 to 4, whose step is 6. Deriving the step from the table after the
  // reset would give 9, the step of level 3.
  EXPECT_EQ(s.t.program.settings.stepPerFrame, 6);
}

TEST(SettingsScreen, ConfirmAppliesTheSpeedLevel) {
  // Three presses up from item 1 pass 10 and 9 and stop at 8, the speed. Three to the right then
  // lower the level from 3 to 0.
  Started s(fileOf(defaults), "Up Up Up Right Right Right Enter");  // Normal to Speed Demon
  settings::runSettingsScreen(s.t.program.settings, s.t.program.pc);
  EXPECT_EQ(s.t.program.settings.stepPerFrame, 22);
}

struct ExpectedLine {
  int row;
  int colour;
  std::string text;
};

// The picture shown, against one drawn here from the texts, rows and colours the screen must use.
TEST(SettingsScreen, DrawsTheLayoutWithTheHighlightedItem) {
  Started s(fileOf({32, 200, 43, 45, 205, 203, 80, 3, 1, 0}), "");
  // Text colour 2 is used by none of the expected lines, so a line drawn without setting its own
  // colour would show up in the comparison.
  s.t.program.pc.screen.setColours(2, 1);
  // Item 2 is the highlighted one, which is why the jump line below has colour 15 where the other
  // items have 7.
  settings::drawSettingsScreen(s.table(), 2, s.t.program.pc.screen);

  // Items 1 to 7 stand on rows 5 to 11, their number plus 4. Row 12 stays empty, so items 8 to 10
  // are on rows 13 to 15, their number plus 5.
  const std::vector<ExpectedLine> lines = {
      {3, 3, "Current Settings"},
      {5, 7, "<space> to shoot"},
      {6, 15, "\x18 to jump"},
      {7, 7, "+ to accelerate"},
      {8, 7, "- to decelerate"},
      {9, 7, "\x10 for >> speed burst"},
      {10, 7, "\x11 for << speed burst"},
      {11, 7, "P to pause"},
      {13, 7, "Speed: Normal"},
      {14, 7, "Sound: Yes"},
      {15, 7, "Reset Keys to Default: No"},
  };
  // The expected picture is drawn on a separate program in the same screen mode, so both use the
  // same font and box drawing and a difference comes from the layout, the texts or the colours.
  testing_support::TestProgram reference;
  pc::Screen& expected = reference.program.pc.screen;
  testing_support::enterMenuMode(reference.program);
  for (const ExpectedLine& line : lines) {
    expected.setColours(line.colour);
    expected.setTextPosition(line.row, 3);
    expected.printText(line.text, false);
  }
  expected.drawBox(5, 5, 315, 195, 15);

  const pc::Screen& shown = s.t.program.pc.screen;
  EXPECT_TRUE(shown.visiblePage() == expected.page(0));
  EXPECT_EQ(shown.palette()[0], pc::defaultPalette[1]) << "blue background";
  // All 64000 pixels of the drawing page must be 0 although the visible page holds the picture, so
  // whatever is drawn next starts on an empty page.
  EXPECT_EQ(testing_support::countColour(shown, 0), 320 * 200) << "drawing page cleared";
}

TEST(SettingsScreen, OutOfRangeValuesShowEmptyNames) {
  // Covers each way of having no name: 300 lies past the last key code, -1 lies below the first,
  // and 97 and 0 are valid codes without a name. The speed 9, the sound flag 2 and the reset
  // request -5 lie outside their own lists. The screen must check the range before it looks a name
  // up, as these values come straight from a file anyone can edit.
  Started s(fileOf({300, -1, 97, 0, 205, 203, 80, 9, 2, -5}), "");
  settings::drawSettingsScreen(s.table(), 1, s.t.program.pc.screen);

  testing_support::TestProgram reference;
  pc::Screen& expected = reference.program.pc.screen;
  testing_support::enterMenuMode(reference.program);
  // An empty name removes nothing else from the line: the blank before "to shoot" and the one
  // after "Speed:" are still drawn.
  const std::vector<ExpectedLine> lines = {
      {3, 3, "Current Settings"},
      {5, 15, " to shoot"},
      {6, 7, " to jump"},
      {7, 7, " to accelerate"},
      {8, 7, " to decelerate"},
      {9, 7, "\x10 for >> speed burst"},
      {10, 7, "\x11 for << speed burst"},
      {11, 7, "P to pause"},
      {13, 7, "Speed: "},
      {14, 7, "Sound: "},
      {15, 7, "Reset Keys to Default: "},
  };
  for (const ExpectedLine& line : lines) {
    expected.setColours(line.colour);
    expected.setTextPosition(line.row, 3);
    expected.printText(line.text, false);
  }
  expected.drawBox(5, 5, 315, 195, 15);
  EXPECT_TRUE(s.t.program.pc.screen.visiblePage() == expected.page(0));
}

// The screen steps over codes with an empty name, so adding or removing a name also changes which
// keys a player can choose and the results of the cycling cases.
TEST(KeyNames, NinetyFiveCodesHaveNames) {
  const auto& names = settings::keyNames();
  int named = 0;
  for (const std::string& name : names) named += name.empty() ? 0 : 1;
  EXPECT_EQ(named, 95);
  EXPECT_EQ(names[262], "<F12>");
  EXPECT_EQ(names[261], "<F11>");
  EXPECT_EQ(names[32], "<space>");
  EXPECT_EQ(names[33], "!");
  EXPECT_EQ(names[96], "`");
  // Code 208 is shown by a single character, 0x19, which is a down arrow in the PC character set.
  EXPECT_EQ(names[208], "\x19");
  // Lower-case letters have no names, which is why Right on 96 lands on 123. The gap at 202
  // likewise makes a second Right on the jump key go from 201 to 203.
  EXPECT_TRUE(names[97].empty());
  EXPECT_TRUE(names[202].empty());
}

}  // namespace
