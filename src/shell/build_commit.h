#pragma once
// The commit the program was built from, looked up by the build (cmake/build-commit.cmake).

#include <string_view>

namespace shell {

// The commit's short name, followed by " and changes" when the build's sources differed from
// it; empty when the program was not built from a git checkout.
std::string_view buildCommit();

}  // namespace shell
