#pragma once
// The display names of the bindable key codes, which the settings screen shows and cycles
// through.

#include "settings/settings_state.h"

namespace settings {

// Fills the table; codes without a name stay empty.
void initKeyNames(KeyNameTable& names);

}  // namespace settings
