#pragma once
// The names scripts and recordings give the keys of the PC's US layout.

#include <optional>
#include <string_view>

#include "platform/pc/keyboard/us_layout.h"

namespace host {

// A key with the modifiers it needs, as named in scripts: "Up", "F11", "a", "A", "+", "Ctrl+Left",
// "Alt+F1", "Shift+Tab". Single printable characters map to the US key that types them (with
// Shift where needed). Nothing when the name is unknown.
struct NamedKey {
  pc::HostKey key = pc::HostKey::None;
  pc::KeyModifiers modifiers;
};
std::optional<NamedKey> keyFromName(std::string_view name);

}  // namespace host
