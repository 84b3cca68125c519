#pragma once

#include <cstdint>

// Cutting closed outlines and bodies along the cut line of the cut work
// table (kernel/cut_geometry.h), once its figures are loaded and split: the
// pieces of one outline on one side with the cut edges along the line, the
// tracing of the pieces into closed contours (one new area each), the caps
// that close a cut body and the grouping of cut faces into new bodies.
// Sides as in the work table: -1 selects side -1, any other value side +1.
// Every argument by reference.

// The pieces of the outline on the side, with the cut edges made between
// pairs of cut points ordered along the line. Result: the number of cut
// points when there are any, else 2 when a figure was replaced by a split
// part, else 0. An odd result means the line does not leave the outline.
void SCHNTEILE(const int32_t& outline, const int32_t& side, int32_t& pieces, int32_t& result);
// Traces the pieces of the last SCHNTEILE into closed contours; one new area
// per contour (subtype, state and a copy of the material of the face, or
// subtype 1 without one). Error 0 or 47; on an error no area is left.
void SCHNKONTUR(const int32_t& face, const int32_t& pieces, const int32_t& side, int32_t& areas, int32_t& error);
// One cap area of the type per closed loop of the cut edges made so far,
// turned to face away from the side's part. Error 1 at the first chain that
// does not close (the caps made before it stay).
void SCHNDECKEL(const int32_t& type, const int32_t& side, int32_t& caps, int32_t& error);
// The cut faces and caps, grouped into bodies connected across their open
// figures; one duplicate of the body per group, not yet in the drawing.
// Both lists are taken over. Error 0, or 86 for more than 20000 faces.
void SCHNKOERPER(const int32_t& body, int32_t& faces, int32_t& caps, int32_t& bodies, int32_t& error);

// The cut of one element whose figures are loaded and split: filled areas
// and voids by the installed filled-area cut, walls by SCHNWAND, every
// other body and area by SCHNTEILEN. A receives the new elements of side +1;
// unless oneSide is set, B those of side -1. Error 0 or the message.
void SCHNELEM(const int32_t& element, const int32_t& oneSide, int32_t& listA, int32_t& listB, int32_t& error);
// The cut of a body or face element: its faces traced on each side, capped
// and grouped into new bodies. Nothing when the line split no figure.
void SCHNTEILEN(const int32_t& element, const int32_t& oneSide, int32_t& listA, int32_t& listB, int32_t& error);

// The filled areas and voids are the model's: it installs their cut (same
// arguments as SCHNELEM). Without one they are refused as invalid.
using FilledAreaCut = void (*)(const int32_t& element, const int32_t& oneSide, int32_t& listA, int32_t& listB,
                               int32_t& error);
void SetFilledAreaCut(FilledAreaCut cut);
bool FilledAreaCutInstalled();
