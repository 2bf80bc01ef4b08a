// The presses the page takes in between the program's polls: keys, touch buttons and the
// controllers' buttons, in the order they came.
#include "platform/host/web/page_presses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/web/page_input.h"

namespace {

using host::ControllerButton;
using host::PagePresses;

// What was taken, one word each: a key's character, or "button" and the button's number.
std::vector<std::string> taken(PagePresses& presses) {
  std::vector<std::string> words;
  for (const host::Incoming& press : presses.takeAll()) {
    if (press.button) {
      words.push_back("button" + std::to_string(static_cast<int>(*press.button)));
    } else {
      words.push_back(std::string(1, static_cast<char>(press.key.chars[0])));
    }
  }
  return words;
}

std::string buttonWord(int standardIndex) {
  return "button" + std::to_string(static_cast<int>(*host::buttonOfStandardGamepad(standardIndex)));
}

TEST(PagePresses, KeysTouchButtonsAndControllersComeInTheOrderTheyCame) {
  PagePresses presses(false);
  EXPECT_TRUE(presses.keyDown("KeyA", 0));
  EXPECT_TRUE(presses.buttonDown(0));
  presses.controllersHeld(1 << 12 | 1 << 13);  // up and down of the d-pad, at once
  EXPECT_TRUE(presses.keyDown("KeyA", 1));     // with Shift
  EXPECT_FALSE(presses.empty());
  EXPECT_EQ(taken(presses),
            (std::vector<std::string>{"a", buttonWord(0), buttonWord(12), buttonWord(13), "A"}));
  EXPECT_TRUE(presses.empty()) << "taking takes them all";
}

TEST(PagePresses, AHeldControllerButtonPressesOnce) {
  PagePresses presses(false);
  presses.controllersHeld(1 << 0);
  presses.controllersHeld(1 << 0);
  presses.controllersHeld(1 << 0 | 1 << 1);
  EXPECT_EQ(taken(presses), (std::vector<std::string>{buttonWord(0), buttonWord(1)}));
  presses.controllersHeld(0);
  presses.controllersHeld(1 << 0);
  EXPECT_EQ(taken(presses), (std::vector<std::string>{buttonWord(0)})) << "released and pressed";
}

TEST(PagePresses, WhatGivesNoPressIsLeftToTheBrowser) {
  PagePresses presses(false);
  EXPECT_FALSE(presses.keyDown("MetaLeft", 0)) << "a key the PC keyboard has not";
  EXPECT_FALSE(presses.keyDown("ShiftLeft", 1)) << "a modifier on its own";
  EXPECT_FALSE(presses.buttonDown(16)) << "the home button";
  presses.controllersHeld(1 << 6 | 1 << 16);  // a trigger and the home button
  EXPECT_TRUE(presses.empty());
}

TEST(PagePresses, AReplayTakesInNoneButKeepsItsKeysFromTheBrowser) {
  PagePresses presses(true);
  EXPECT_TRUE(presses.keyDown("Space", 0));
  EXPECT_TRUE(presses.buttonDown(0));
  presses.controllersHeld(1 << 0);
  EXPECT_TRUE(presses.empty());
}

TEST(PagePresses, PressesBeyondTheLimitAreDropped) {
  PagePresses presses(false);
  for (std::size_t i = 0; i < host::pendingPressLimit + 5; ++i) presses.keyDown("KeyB", 0);
  presses.buttonDown(0);
  const std::vector<std::string> words = taken(presses);
  EXPECT_EQ(words.size(), host::pendingPressLimit);
  EXPECT_EQ(words.back(), "b");
}

}  // namespace
