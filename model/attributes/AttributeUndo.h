#pragma once

#include <cstdint>

// The colour and line-type step of the attribute command (2500), replayed
// by exchanging: the values of the step go to the elements and the
// elements' values into the step, so that one routine serves undo and redo.
// (The material and layer steps, 2400 and 3900, the journal exchanges
// itself.)

// Step 2500: per element its colour, line type, then object number; both
// are set back whichever of them the change touched. A formatted text's
// entry is the handle of a blob of its characters' colours, 0, and its
// object number: the handles change places.
void FLTTAUSCH(int32_t& list);
// Releases a step 2500: its list, and the colour blobs of formatted texts
// it holds.
void FLTFREI(int32_t& list);
