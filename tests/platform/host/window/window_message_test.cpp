// The fatal message window's layout: inside the display's area, whatever its size, with every
// word of the report kept.
#include "platform/host/window/window_message.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits on any white space, so \n, \r\n and the breaks the layout adds all count alike, and only
// the words and their order are compared.
std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST(MessageWindow, FitsTheScreenAndKeepsEveryWord) {
  const std::string report = "File not found in module ZOOMRATH at address 8C41:0025";
  // The last word is 1 + 90 + 9 = 100 characters with no space in it, so it cannot be wrapped
  // between words.
  const std::string longWord = "Path/File access error in /" + std::string(90, 'x') + "/bike.ini";
  struct Case {
    const char* name;
    std::string text;
    int width, height;
    int zoom;
    std::size_t lines;  // the text's, then a blank one and how to close
  };
  const Case cases[] = {
      {"a large screen", report, 1280, 1024, 2, 1 + 2},
      {"640 x 480", report, 640, 480, 2, 2 + 2},
      {"320 x 100", report, 320, 100, 1, 2 + 2},
      {"a word longer than a line", longWord, 640, 480, 2, 4 + 2},
      {"lines of its own", "one\ntwo\r\nthree", 640, 480, 2, 3 + 2},
  };
  for (const Case& c : cases) {
    const host::MessageLayout layout = host::messageLayout(c.text, c.width, c.height);
    EXPECT_EQ(layout.zoom, c.zoom) << c.name;
    EXPECT_LE(layout.width, c.width) << c.name;
    EXPECT_LE(layout.height, c.height) << c.name;
    // Stops the test on a wrong count, because back() and the index c.lines - 2 below rely on it.
    ASSERT_EQ(layout.lines.size(), c.lines) << c.name;
    std::string shown;
    for (const std::string& line : layout.lines) {
      // A margin on both sides plus one cell for each character must fit the window's width.
      EXPECT_LE(2 * layout.margin + static_cast<int>(line.size()) * layout.cell, layout.width)
          << c.name << ": " << line;
      // The line break keeps the last word of one line apart from the first of the next.
      shown += line + "\n";
    }
    EXPECT_EQ(layout.lines.back(), "Press Enter to close.") << c.name;
    EXPECT_EQ(layout.lines[c.lines - 2], "") << c.name;
    if (c.text == longWord) {
      // Cut where it must be, but whole when joined again.
      std::string joined;
      // Leaves out the blank line and the closing one. The space marks each cut, so the 30 x's
      // looked for must stand together on one line.
      for (std::size_t k = 0; k + 2 < layout.lines.size(); ++k) joined += layout.lines[k] + " ";
      EXPECT_NE(joined.find(std::string(30, 'x')), std::string::npos) << c.name;
    } else {
      // The closing line's words are added to the text's own, so a word lost, doubled or out of
      // order fails.
      std::vector<std::string> want = wordsOf(c.text);
      for (const char* word : {"Press", "Enter", "to", "close."}) want.push_back(word);
      EXPECT_EQ(wordsOf(shown), want) << c.name << "\n" << shown;
    }
  }
}

}  // namespace
