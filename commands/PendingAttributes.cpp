#include "commands/PendingAttributes.h"

namespace {

int32_t g_pending = 0;

}  // namespace

void SetPendingAttributeCommand(int32_t commandId) { g_pending = commandId; }

// The take-over itself copies nothing yet: the element's attribute visitor
// belongs to the parameter-group command, which is still to come.
int32_t ApplyPendingAttributes(int32_t commandId) {
  if (g_pending == 0 || g_pending != commandId) return 0;
  g_pending = 0;
  return 0;
}
