/*
 * Checks which key press each controller button turns into. Its first argument tells keyForButton
 * where the player is: a pointer to the game's settings during a game, null in the screens. In a
 * game most of the expected keys follow the settings table, while the screens use a fixed set. An
 * empty KeyText in either table of cases means that the button gives no press.
 */
#include "shell/controller_keys.h"

#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "support/default_settings.h"
#include "support/test_program.h"

namespace {

using host::ControllerButton;
using pc::KeyText;

TEST(ControllerKeys, InAGameButtonsPressTheBoundKeys) {
  testing_support::TestProgram t;
  auto& table = t.program.settings.settingsTable;
  // The table is filled and edited before gameSettingsOf runs, since the game's settings are taken
  // from it there.
  table = testing_support::defaultSettingsTable();
  table[4] = 'Q';  // a rebound key moves its button with it
  table[6] = 0;    // an unbound slot gives no press
  // As the menu starts a game.
  const play::GameSettings game = shell::gameSettingsOf(t.program.settings);
  // The 'Q' comes back at LeftShoulder, and the emptied slot leaves DpadLeft without a key, though
  // the same button gives 75 in the screens.
  const struct {
    ControllerButton button;
    KeyText key;
  } cases[] = {
      {ControllerButton::A, KeyText::extended(72)},
      {ControllerButton::X, KeyText::character(32)},
      {ControllerButton::DpadRight, KeyText::extended(77)},
      {ControllerButton::DpadLeft, {}},
      {ControllerButton::LeftShoulder, KeyText::character('Q')},
      {ControllerButton::RightShoulder, KeyText::character('+')},
      {ControllerButton::Start, KeyText::character('P')},
      {ControllerButton::Back, KeyText::character(27)},
      {ControllerButton::DpadUp, {}},
      {ControllerButton::B, {}},
  };
  for (const auto& c : cases) {
    // The table rows have no names, so a failure prints the button's number.
    EXPECT_EQ(shell::keyForButton(&game, c.button), c.key) << static_cast<int>(c.button);
  }
}

TEST(ControllerKeys, InTheScreensButtonsMoveAndChoose) {
  const struct {
    ControllerButton button;
    KeyText key;
  } cases[] = {
      {ControllerButton::DpadUp, KeyText::extended(72)},
      {ControllerButton::DpadDown, KeyText::extended(80)},
      {ControllerButton::DpadLeft, KeyText::extended(75)},
      {ControllerButton::DpadRight, KeyText::extended(77)},
      {ControllerButton::A, KeyText::character(13)},
      {ControllerButton::Start, KeyText::character(13)},
      {ControllerButton::Back, KeyText::character(27)},
      {ControllerButton::X, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::keyForButton(nullptr, c.button), c.key) << static_cast<int>(c.button);
  }
}

}  // namespace
