#include "platform/host/script.h"

#include <gtest/gtest.h>

#include "platform/host/hosted_pc.h"

namespace {

TEST(Script, ParsesEveryKindOfLine) {
  std::string error;
  const auto script = host::parseScript(
      "seed 43200.5\n# a comment\n\n  key Up  \nkey a\nkey Ctrl+Left\nwait 12\nsnap out.png\r\n",
      error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(script->seed);
  EXPECT_EQ(*script->seed, 43200.5);
  ASSERT_EQ(script->lines.size(), 5u);
  EXPECT_EQ(script->lines[0].key, pc::KeyText::extended(72));
  EXPECT_EQ(script->lines[1].key, pc::KeyText::character('a'));
  EXPECT_EQ(script->lines[2].key, pc::KeyText::extended(115));
  EXPECT_EQ(script->lines[3].kind, host::ScriptLine::Kind::Wait);
  EXPECT_EQ(script->lines[3].refreshes, 12);
  EXPECT_EQ(script->lines[4].path, "out.png");
}

// A recording opens with a comment naming the version that made it: the seed after it is still
// the first command, for this version and any other.
TEST(Script, CommentsBeforeTheSeedLeaveItTheFirstLine) {
  std::string error;
  const auto script =
      host::parseScript("# recorded by zoomrath 9.9.9\n\n#\nseed 5\nkey Up\n", error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(script->seed);
  EXPECT_EQ(*script->seed, 5.0);
  EXPECT_EQ(script->lines.size(), 1u);
}

TEST(Script, RejectsBadLinesWithTheirNumber) {
  const std::string badSettings =
      "'settings' needs nine whole numbers from -32768 to 32767 (a tenth for the reset request)";
  const std::string settingsTooLate = "'settings' may only come before every key, wait and snap";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"key Up\nkey Nowhere\n", "line 2: unknown key 'Nowhere'"},
      {"wait -1\n", "line 1: 'wait' needs a count of refreshes from 0 to 2147483647"},
      {"wait 3x\n", "line 1: 'wait' needs a count of refreshes from 0 to 2147483647"},
      {"wait 1\nwait 2147483648\n",
       "line 2: 'wait' needs a count of refreshes from 0 to 2147483647"},
      {"wait 9223372036854775808\n",
       "line 1: 'wait' needs a count of refreshes from 0 to 2147483647"},
      {"seed inf\n", "line 1: 'seed' needs a number of seconds from 0 to 86400"},
      {"# fine\nkey Up\n# " + std::string(4095, 'x') + "\n", "line 3: longer than 4096 bytes"},
      {"key Up\nseed 5\n", "line 2: 'seed' may only be the first line"},
      {"jump\n", "line 1: 'jump' needs an argument"},
      {"press Up\n", "line 1: unknown command 'press'"},
      {"seed 1\nsettings 1 2 3 4 5 6 7 8\n", "line 2: " + badSettings},
      {"settings 1 2 3 4 5 6 7 8 9 0 1\n", "line 1: " + badSettings},
      {"settings 32 200 43 45 205 203 80 3 32768\n", "line 1: " + badSettings},
      {"settings 32 200 43 45 205 203 80 -32769 1\n", "line 1: " + badSettings},
      {"settings 32 200 43 45 205 203 80 3 1.5\n", "line 1: " + badSettings},
      {"settings 32 200 43 45 205 203 80 3 +1\n", "line 1: " + badSettings},
      {"settings 32 200 43 45 205 203 80 3 1x\n", "line 1: " + badSettings},
      {"key Up\nsettings 32 200 43 45 205 203 80 3 1\n", "line 2: " + settingsTooLate},
      {"wait 0\nsettings 32 200 43 45 205 203 80 3 1\n", "line 2: " + settingsTooLate},
      {"settings 32 200 43 45 205 203 80 3 1\nsettings 32 200 43 45 205 203 80 3 1\n",
       "line 2: " + settingsTooLate},
      {"settings 32 200 43 45 205 203 80 3 1\nseed 5\n",
       "line 2: 'seed' may only be the first line"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(host::parseScript(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// A line may hold 4096 bytes, whichever way it ends: a line feed, a carriage return and a line
// feed (a script saved on Windows), the end of the file, or a carriage return there.
TEST(Script, TheLineEndCountsNotAgainstTheLongestLine) {
  for (const std::string ending : {"\n", "\r\n", "", "\r"}) {
    for (const std::size_t length : {4095u, 4096u, 4097u}) {
      const std::string line = "# " + std::string(length - 2, 'x');
      const std::string text = "key Up\n" + line + ending;
      std::string error;
      const auto script = host::parseScript(text, error);
      const std::string name = std::to_string(length) + " bytes and " +
                               (ending.empty()   ? "the end"
                                : ending == "\n" ? "LF"
                                : ending == "\r" ? "CR"
                                                 : "CRLF");
      if (length <= host::maxScriptLineBytes) {
        EXPECT_TRUE(script) << name << ": " << error;
      } else {
        EXPECT_FALSE(script) << name;
        EXPECT_EQ(error, "line 2: longer than 4096 bytes") << name;
      }
    }
  }
}

// A settings line holds whatever a slot can: a hand-edited file gives slots values outside
// their ranges, and a run started on them must replay.
TEST(Script, ASettingsLineGivesSlotsOneToTen) {
  const struct {
    std::string text;
    host::ScriptSettings slots;
  } cases[] = {
      {"seed 5\nsettings 32 200 43 45 205 203 80 3 1\nkey Up\n",
       {32, 200, 43, 45, 205, 203, 80, 3, 1, 0}},
      {"settings\t-32768 32767 0 0 0 0 0 9 -1   1 \n", {-32768, 32767, 0, 0, 0, 0, 0, 9, -1, 1}},
      {"# first\n\nsettings 1 2 3 4 5 6 7 8 9\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto script = host::parseScript(c.text, error);
    ASSERT_TRUE(script) << c.text << error;
    ASSERT_TRUE(script->settings) << c.text;
    EXPECT_EQ(*script->settings, c.slots) << c.text;
  }
  std::string error;
  EXPECT_FALSE(host::parseScript("seed 5\nkey Up\n", error)->settings) << "a recording of before";
}

TEST(Script, TheLongestWaitAndLineAreAccepted) {
  std::string error;
  const auto script =
      host::parseScript("wait 2147483647\nsnap " + std::string(4091, 'p') + "\n", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->lines[0].refreshes, host::maxWaitRefreshes);
}

// The seed is a time of day in seconds, as --seed and a script's seed line give it.
TEST(Script, SeedsAreFiniteTimesOfDay) {
  const struct {
    const char* text;
    std::optional<double> seed;
  } cases[] = {
      {"0", 0.0},         {"43200.5", 43200.5}, {" 5", 5.0},
      {"5 ", 5.0},        {"\t7\t", 7.0},       {"+12", 12.0},
      {"86400", 86400.0}, {"1e2", 100.0},       {"86399.9922", 86399.9922},
      {"86400.001", {}},  {"-1", {}},           {"-0", {}},
      {"nan", {}},        {"inf", {}},          {"-inf", {}},
      {"infinity", {}},   {"1e999", {}},        {"", {}},
      {"  ", {}},         {"5x", {}},           {"0x10", {}},
      {"5 5", {}},        {"++5", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(host::seedFromText(c.text), c.seed) << "'" << c.text << "'";
}

TEST(HeadlessBackend, WaitsCountRefreshesAndKeysArriveWhenTheyEnd) {
  host_testing::HostedPc t("wait 3\nkey Up\nkey Down\n");
  pc::Keyboard& keys = t.pc.keyboard;
  EXPECT_TRUE(keys.readKey().empty());
  t.pc.screen.waitRetrace();
  t.pc.screen.waitRetrace();
  EXPECT_TRUE(keys.readKey().empty());
  t.pc.screen.waitRetrace();  // the third refresh ends the wait
  EXPECT_EQ(keys.readKey(), pc::KeyText::extended(72));
  EXPECT_EQ(keys.readKey(), pc::KeyText::extended(80));
  EXPECT_EQ(t.backend.refreshes(), 3);
}

TEST(HeadlessBackend, IdlePollingLetsRefreshesPass) {
  host_testing::HostedPc t("wait 10\nkey Enter\n");
  t.pc.keyboard.waitAnyKey();
  // The first empty poll costs no time; each further one lets a refresh pass.
  EXPECT_EQ(t.backend.refreshes(), 10);
}

TEST(HeadlessBackend, TheTypeAheadBufferHoldsFifteenPresses) {
  std::string script;
  for (int i = 0; i < 20; ++i) script += "key x\n";
  host_testing::HostedPc t(script);
  int presses = 0;
  while (!t.pc.keyboard.readKey().empty()) ++presses;
  EXPECT_EQ(presses, 15);
  EXPECT_EQ(t.backend.droppedPresses(), 5);
}

TEST(HeadlessBackendDeathTest, WaitingForAKeyThatCannotComeEndsWithStatusZero) {
  host_testing::HostedPc t("key x\n");
  t.pc.keyboard.waitAnyKey();
  EXPECT_EXIT(t.pc.keyboard.waitAnyKey(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
