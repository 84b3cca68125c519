#pragma once

#include <cstdint>

// The least of the kernel's solid and void input from faces that the wall
// opening and niche commands call: closing an outline into a face, the face
// lifted to the top height, the void between the two attached to a wall,
// and the stack of pending figure lists. The names are the kernel back-ends'
// own; this namespace keeps them apart from those until the commands call
// the kernel's. Every argument by reference; lists are word-store list heads.
namespace VoidInputStandIn {

// With figures (newest at the head): erases them, closes the outline (a
// closing line to its start, or its seam point shared), makes an area of at
// most 397 figures (further ones deleted), draws it and pushes it on the
// face list. Without figures: pushes a copy of the newest face lifted by
// the top height less the bottom height. The figure list ends 0.
void FLSCHLIESS(int32_t& figures, int32_t& faces, double bottom, double top, int32_t pen, int32_t lineType);
// The void between the base face and the top face of the list (top at the
// head), attached to the host: drawn, appended to the drawing and recorded
// as one undo step (code 1000). The face list ends 0; the void, or 0 when
// there was no body.
int32_t LEER2FL(int32_t& faces, int32_t host, int32_t pen, int32_t lineType);
// The stack of pending figure lists.
void SCHNITTPUSH(int32_t figures);
int32_t SCHNITTPOP();
// Forgets the stack (a new drawing's stores).
void ResetPendingLists();

}  // namespace VoidInputStandIn
