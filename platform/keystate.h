#pragma once

#include <cstdint>

// The asynchronous key state: whether a key (by its virtual-key code) is
// held down at this moment, whatever messages are still waiting. The
// window layer installs the window system's answer; without one no key
// counts as held.
namespace tirk::platform {

using KeyHeldQuery = bool (*)(int32_t virtualKey);
// Installs the query; answers the previous one.
KeyHeldQuery SetKeyHeldQuery(KeyHeldQuery query);
bool IsKeyHeld(int32_t virtualKey);

}  // namespace tirk::platform
