#pragma once

#include <cstdint>

// The cut surface of an element that a view's depth limits cut open. The
// element's faces leave their cut lines in the temporary line file of the
// hidden-line output (SCHNLINHDL); after the element, KONTURSCHR joins them
// into closed contours and writes them as one face of the hidden-line source
// file, fills it on the screen and writes it as a filled area into an open
// 2D drawing (KONTURFUELL2D). LINFLAECHE writes the lines of elements that
// have edges only as one face that hides nothing. Every argument by reference.

// The cut lines of the top polygon of n points with the front depth limit
// of the view (parallel projections with depth limits only): mode 1 drawn,
// 2 written as lines of the 2D drawing, 3 appended to the line file (their
// depth kept for KONTURSCHR).
void SCHNLINHDL(const int32_t& mode, const int32_t& n);
// Mode 0: the lines of the line file as one face of closed contours, each
// turned counter-clockwise; filled with colour parameter 491 when it is not
// 0. Ends with the line file empty and the section buffer free.
void KONTURSCHR(const int32_t& mode);
// The contours of the section buffer as a filled area of the open 2D drawing.
void KONTURFUELL2D();
// The lines of the line file as one face of loose edges (zero normal).
void LINFLAECHE();
// Forgets the lines collected for the current element.
void LineFileDiscard();
