#pragma once
// One step along a chain of symbolic links, as the file services and the save follow one.

#include <optional>
#include <string>

namespace sys {

// A chain of links longer than this is a loop, as the system itself treats it.
inline constexpr int maxLinkHops = 40;

// The path the link `path` points to, a relative target taken from the link's own folder;
// nothing when the link cannot be read.
std::optional<std::string> linkTarget(const std::string& path);

}  // namespace sys
