#include "platform/host/usb_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/pc/keyboard/us_layout.h"

namespace {

using pc::HostKey;

TEST(UsbKeys, PositionsMapToTheUsKeyboard) {
  const std::pair<int, HostKey> cases[] = {
      {4, HostKey::A},
      {29, HostKey::Z},
      {30, HostKey::Digit1},
      {38, HostKey::Digit9},
      {39, HostKey::Digit0},
      {40, HostKey::Enter},
      {41, HostKey::Escape},
      {42, HostKey::Backspace},
      {43, HostKey::Tab},
      {44, HostKey::Space},
      {53, HostKey::Grave},
      {56, HostKey::Slash},
      {58, HostKey::F1},
      {68, HostKey::F11},
      {69, HostKey::F12},
      {73, HostKey::Insert},
      {76, HostKey::Delete},
      {79, HostKey::Right},
      {80, HostKey::Left},
      {81, HostKey::Down},
      {82, HostKey::Up},
      {84, HostKey::KeypadDivide},
      {88, HostKey::KeypadEnter},
      {89, HostKey::Keypad1},
      {97, HostKey::Keypad9},
      {98, HostKey::Keypad0},
      {99, HostKey::KeypadPeriod},
      {50, HostKey::Backslash},
      {100, HostKey::Backslash},
      // No press of their own: Caps Lock, Print Screen, Scroll Lock, Pause, Num Lock, Ctrl.
      {57, HostKey::None},
      {70, HostKey::None},
      {71, HostKey::None},
      {72, HostKey::None},
      {83, HostKey::None},
      {224, HostKey::None},
      {0, HostKey::None},
      {3, HostKey::None},
      {101, HostKey::None},
      {-1, HostKey::None},
  };
  for (const auto& [usage, key] : cases) {
    EXPECT_EQ(host::hostKeyOfUsage(usage), key) << "usage " << usage;
  }
}

TEST(UsbKeys, EveryPcKeyHasExactlyOnePositionBesidesTheIsoExtras) {
  std::set<HostKey> seen;
  for (int usage = 0; usage < 256; ++usage) {
    const HostKey key = host::hostKeyOfUsage(usage);
    if (key == HostKey::None || usage == 50 || usage == 100) continue;
    EXPECT_TRUE(seen.insert(key).second) << "usage " << usage << " repeats a key";
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(HostKey::KeypadEnter));
}

TEST(UsbKeys, PositionsGiveTheBiosTexts) {
  pc::KeyModifiers ctrl, alt;
  ctrl.ctrl = true;
  alt.alt = true;
  EXPECT_EQ(pc::pcKeyText(host::hostKeyOfUsage(80), ctrl), pc::KeyText::extended(115));
  EXPECT_EQ(pc::pcKeyText(host::hostKeyOfUsage(58), alt), pc::KeyText::extended(104));
  EXPECT_EQ(pc::pcKeyText(host::hostKeyOfUsage(92), {}), pc::KeyText::extended(75));
}

}  // namespace
