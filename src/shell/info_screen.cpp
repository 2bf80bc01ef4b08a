// The information screen and the word-wrapping print that lays out its paragraphs.
#include "shell/info_screen.h"

#include <algorithm>

#include "platform/pc/pc.h"

namespace shell {
namespace {

constexpr std::string_view titleText = "   The Incredible Zoomrath Quarn 2";
constexpr std::string_view bylineText = "           by Tolvarend";
constexpr std::string_view storyText =
    "   Human spies have found out that the aliens have rebuilt their forces and are planning to "
    "attack again. The Incredible Zoomrath must go to the alien world and stop them.";
constexpr std::string_view rulesText =
    "   The object of the game is to jump over rocks and tires and to destroy enemy bikes and "
    "remote jets. When your score reaches 50 you win. Watch out for remote jets because they "
    "shoot lasers at you!";

constexpr int white = 15;
constexpr int blue = 1;
constexpr int cyan = 3;
constexpr int lightGrey = 7;

void emptyLine(pc::Screen& screen) {
  screen.printText("", true);
}

}  // namespace

// A line ends with the last blank at or before the line width, and the next line begins with
// that same blank, so the blank is printed twice and continued lines show one column in.
//
// A word that leaves no blank in positions 2 to `width` (a word of width - 1 characters or more
// at the start of the rest) would give a line that makes no progress. Such a word is broken hard
// instead: the line is the first `width` characters and the rest goes on from the character after
// them, with no character repeated. The screen's own texts never need this.
std::vector<std::string> wrapLines(std::string_view text, int width) {
  width = std::max(width, 1);
  const auto w = static_cast<std::size_t>(width);
  std::vector<std::string> lines;
  while (text.size() > w) {
    std::size_t breakAt = 0;  // 1-based position of the blank that ends the line; 0 for none
    for (std::size_t i = w; i >= 1; --i) {
      if (text[i - 1] == ' ') {
        breakAt = i;
        break;
      }
    }
    if (breakAt <= 1) {
      lines.emplace_back(text.substr(0, w));
      text.remove_prefix(w);
    } else {
      lines.emplace_back(text.substr(0, breakAt));
      text.remove_prefix(breakAt - 1);
    }
  }
  lines.emplace_back(text);
  return lines;
}

// Only the column is set for each line: the rows advance through the line ends alone.
void printWrapped(pc::Screen& screen, const TextWrap& wrap, std::string_view text) {
  const int width = wrap.wrapWidth - wrap.wrapColumn + 1;
  for (const std::string& line : wrapLines(text, width)) {
    screen.setTextPosition(std::nullopt, wrap.wrapColumn);
    screen.printText(line, true);
  }
}

// Called by the main menu with page 0 active and clear and the cursor at row 1. Rows 1 to 18 are
// used, so the text never scrolls; the frame runs through the outer cells, clear of the text.
// Palette entry 0 stays blue after the return; the menu resets it.
void showInfoScreen(pc::Pc& pc) {
  pc::Screen& screen = pc.screen;
  const TextWrap& wrap = infoScreenWrap;
  screen.setColours(white, blue);
  emptyLine(screen);
  emptyLine(screen);
  printWrapped(screen, wrap, titleText);
  screen.setColours(cyan);
  printWrapped(screen, wrap, bylineText);
  emptyLine(screen);
  emptyLine(screen);
  screen.setColours(lightGrey);
  printWrapped(screen, wrap, storyText);
  emptyLine(screen);
  printWrapped(screen, wrap, rulesText);
  screen.drawBox(5, 5, 315, 195, white);
  screen.copyPage(0, 1);
  pc.keyboard.waitAnyKey();
}

}  // namespace shell
