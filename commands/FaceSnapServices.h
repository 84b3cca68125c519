#pragma once

#include <cstdint>

// The colour-attribute picks and the kernel back-ends they use. Every
// argument by reference.

// The faces of the element whose boundary holds the figure: the first into
// face1, the last of the later ones into face2 (0 for none).
void KANTENFLCH(const int32_t& element, const int32_t& figure, int32_t& face1, int32_t& face2);
// Merges collected (face, owner) pairs into the list: selection mode 1
// (kernel parameter 166) adds the pairs not yet present, any other mode
// removes the present ones; the collected list is used up.
void FCOLLISTE(int32_t& list, int32_t& collected);
