#pragma once
// "How to Play / Info": the story and rules, word-wrapped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {
struct Pc;
class Screen;
}  // namespace pc

namespace shell {

// The word-wrapping print's line: from wrapColumn to wrapWidth.
struct TextWrap {
  std::int16_t wrapWidth = 0;
  std::int16_t wrapColumn = 0;
};
// The information screen's line: columns 2 to 39, inside the frame.
inline constexpr TextWrap infoScreenWrap{39, 2};

// Shows the screen and returns after a press, which it consumes.
void showInfoScreen(pc::Pc& pc);
// Prints the text from the current row on, every line from wrap.wrapColumn to at most
// wrap.wrapWidth, breaking at blanks; leaves the cursor at column 1 of the row after the last
// line.
void printWrapped(pc::Screen& screen, const TextWrap& wrap, std::string_view text);
// The lines printWrapped prints for a line width of `width` characters, in order; the empty text
// gives one empty line.
std::vector<std::string> wrapLines(std::string_view text, int width);

}  // namespace shell
