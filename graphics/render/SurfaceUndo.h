#pragma once

#include <cstdint>

// The undo step of surface changes (9000): groups of four words (element,
// area, material handle, smoothing flag). Undo and redo exchange each
// area's material and flag with the recorded ones, so that the same step
// swaps back; the list then holds the exchanged values. Every argument by
// reference.

// Exchanges the values, redraws the elements (unless the render display
// shows) and hands the list to the real-time view.
void FlMatUndoSwap(int32_t& list);
// Frees each group's material record with its texture map (the redo
// journal is emptied).
void FlMatUndoFree(int32_t& list);
// What hands a change list to the real-time view (the scene commands install
// it).
using SurfaceChangeHook = void (*)(const int32_t* list);
void SetSurfaceChangeHook(SurfaceChangeHook hook);
void SurfacesChanged(const int32_t* list);
