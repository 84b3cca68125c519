#pragma once

#include <cstdint>

// The real-time view's scene keeps the triangles of each area of a 3D
// element under the area's running number. The kernel takes an element's
// geometry out of the scene when the element is switched off (deleted) and
// has it added again when the element is switched on, through the view's
// functions installed here; without a view nothing happens.
using EngineObjectRemover = void (*)(const int32_t& objectId);
using EngineElementAdder = void (*)(const int32_t& obj);
void SetEngineObjectHandlers(EngineObjectRemover remover, EngineElementAdder adder);

// Deletes from the engine the geometry of every part of a 3D element: the
// running number of each area of its face lists (a wall's nine) goes to the
// view's remover. Other objects are left alone.
void DELENGOBJ(const int32_t& obj);

// The engine geometry of an object that leaves the model (off 1) or comes
// back (off 0): 3D elements by their areas, object groups, blocks and
// profiles through their members.
void SwitchEngineObjects(int32_t obj, int32_t off);
// The engine geometry of a 3D element, or of the members of an object
// group, block or profile, deleted.
inline void DeleteEngineObjects(int32_t obj) { SwitchEngineObjects(obj, 1); }
