#pragma once

#include <cstdint>

// The least that the element records reach of subsystems not built yet,
// each named by the routine it stands for; every one is replaced when its
// owner lands. No menu entry or button leads a user to them: the commands
// that would (the render menu's materials, the 2D export)
// are not in the program yet.
namespace Ao::standin {

// The current surface material of the input parameters given to the areas
// of a list: there is none yet, so the areas keep theirs.
void ApplyCurrentMaterial(int32_t areaList);

}  // namespace Ao::standin
