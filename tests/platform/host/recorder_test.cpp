#include "platform/host/recorder.h"

#include <gtest/gtest.h>

#include "platform/host/script.h"
#include "platform/host/script_key_names.h"
#include "platform/pc/version.h"
#include "support/test_program.h"

namespace {

using pc::KeyText;

TEST(Recorder, EveryKeyTextTheKeyboardGivesHasANameThatGivesItBack) {
  int named = 0;
  for (int size = 1; size <= 2; ++size) {
    for (int code = 0; code < 256; ++code) {
      const KeyText text = size == 1 ? KeyText::character(static_cast<std::uint8_t>(code))
                                     : KeyText::extended(static_cast<std::uint8_t>(code));
      const std::string name = host::scriptNameOf(text);
      if (name.empty()) continue;
      ++named;
      const auto key = host::keyFromName(name);
      ASSERT_TRUE(key) << name;
      EXPECT_EQ(pc::pcKeyText(key->key, key->modifiers), text) << name;
    }
  }
  EXPECT_GT(named, 200);
  const struct {
    KeyText text;
    const char* name;
  } cases[] = {
      {KeyText::character('a'), "a"},     {KeyText::character('A'), "A"},
      {KeyText::extended(72), "Up"},      {KeyText::extended(115), "Ctrl+Left"},
      {KeyText::extended(104), "Alt+F1"}, {KeyText::character(1), "Ctrl+A"},
      {KeyText::character(32), "Space"},  {KeyText::extended(134), "F12"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::scriptNameOf(c.text), c.name);
}

// A pause longer than the longest wait a script may hold is recorded as several waits, so that
// every recording replays.
TEST(Recorder, ALongPauseBecomesWaitsThatAScriptAccepts) {
  const std::string path = testing_support::freshFolder("recorder") + "/long.txt";
  host::Recorder recorder;
  ASSERT_TRUE(recorder.open(path, 100.0f, {32, 200, 43, 45, 205, 203, 80, 3, 1}));
  const std::int64_t pause = 2 * std::int64_t{host::maxWaitRefreshes} + 5;
  recorder.press(pause, KeyText::character('x'));
  recorder.finish(pause + 3);
  EXPECT_FALSE(recorder.failed());
  const std::string text = testing_support::readFile(path);
  EXPECT_EQ(text, "# recorded by zoomrath " + std::string(pc::programVersion) +
                      "\nseed 100\nsettings 32 200 43 45 205 203 80 3 1\n"
                      "wait 2147483647\nwait 2147483647\nwait 5\nkey x\nwait 3\n");
  std::string error;
  EXPECT_TRUE(host::parseScript(text, error)) << error;
}

}  // namespace
