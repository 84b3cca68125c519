#include "commands/Cmd_FLCH_SCHR.h"

#include "model/AreaInput.h"

namespace {

constexpr int32_t kBar = 1237;
constexpr int32_t kSelectionMode = 5482;
// The selection filter of room areas.
constexpr int32_t kAreas = 15;

}  // namespace

Cmd_FLCH_SCHR::Cmd_FLCH_SCHR()
    : SelectionRoutineCommand({kBar, kSelectionMode, 13212, 13213, 13214, kAreas, FLCHSCHR}) {}
