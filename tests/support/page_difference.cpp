/*
 * Compares two pages in index order and turns the first unequal index into a column and row: at
 * width 320, index 325 is (5, 1).
 */
#include "support/page_difference.h"

namespace testing_support {

std::string firstDifference(const pc::Page& drawn, const pc::Page& expected) {
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] != expected[i]) {
      return "pixel (" + std::to_string(i % pc::pageWidth) + ", " +
             std::to_string(i / pc::pageWidth) + ") is " + std::to_string(drawn[i]) + ", plainly " +
             std::to_string(expected[i]);
    }
  }
  return "";
}

}  // namespace testing_support
