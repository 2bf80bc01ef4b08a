#pragma once
// The display names of the bindable key codes, which the settings screen shows and cycles
// through.

#include <array>
#include <string>

#include "settings/settings_state.h"

namespace settings {

// Entries 0..262: the display text of each key code; empty for a code that is not bindable.
using KeyNameTable = std::array<std::string, keyCodeLimit + 1>;

// The table, the same for the whole run.
const KeyNameTable& keyNames();

}  // namespace settings
