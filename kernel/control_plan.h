#pragma once

#include <cstdint>

// The control plan of the quantities: every element with a material shows
// its running number at its reference point (attribute 13), where the user
// may move it before the picture is saved as a 2D drawing. Every argument
// by reference.

// Places (mode 1) or removes (mode 0) the reference point of every active
// element of the list (the generic element operation 12); the elements'
// openings follow them.
void KTRLREFPKT(const int32_t& list, const int32_t& mode);
// The reference points of the whole model placed.
void KTRLSTART();
// Marker slot 4 taken, the list freed, the reference points of the whole
// model removed.
void KTRLENDE(int32_t& list);
// Moves the reference point of the list's first element (the list is taken
// from marker slot 4 and freed) to the picked view position (x, y), keeping
// its depth in the view; the element is drawn again with it.
void KTRLVERSCHIEB(const double& x, const double& y, int32_t& list);
