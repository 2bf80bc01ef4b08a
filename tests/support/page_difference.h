#pragma once
// Where two pictures of a page part, for the failure message of a test that holds one way of
// drawing to another.

#include <string>

#include "platform/pc/screen/screen.h"

namespace testing_support {

// "pixel (x, y) is A, plainly B" for the first pixel in reading order where `drawn` differs from
// `expected`; empty when they are the same picture.
std::string firstDifference(const pc::Page& drawn, const pc::Page& expected);

}  // namespace testing_support
