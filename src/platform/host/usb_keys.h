#pragma once
// Physical keys by their USB keyboard usage code (page 7), the numbering that SDL's scan codes
// also use. Mapping by position, not by the host's layout, gives every player the US layout the
// game expects.

#include "platform/pc/keyboard/us_layout.h"

namespace host {

// The PC key at that position; HostKey::None for keys the PC keyboard does not deliver as
// presses (modifiers, lock keys, Print Screen, media keys, ...).
pc::HostKey hostKeyOfUsage(int usage);

}  // namespace host
