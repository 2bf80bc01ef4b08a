#pragma once
// "How to Play / Info": the story and rules, word-wrapped.

#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct Program;

void showInfoScreen(Program& program);
// Prints the text from the current row on, every line from wrapColumn to at most wrapWidth,
// breaking at blanks; leaves the cursor at column 1 of the row after the last line.
void printWrapped(Program& program, std::string_view text);
// The lines printWrapped prints for a line width of `width` characters, in order; the empty text
// gives one empty line.
std::vector<std::string> wrapLines(std::string_view text, int width);

}  // namespace shell
