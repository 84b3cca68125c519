#include "platform/keystate.h"

namespace tirk::platform {

namespace {
KeyHeldQuery g_query = nullptr;
}

KeyHeldQuery SetKeyHeldQuery(KeyHeldQuery query) {
  const KeyHeldQuery previous = g_query;
  g_query = query;
  return previous;
}

bool IsKeyHeld(int32_t virtualKey) { return g_query != nullptr && g_query(virtualKey); }

}  // namespace tirk::platform
