#pragma once

#include <cstdint>

// A body's plan cut that has the shape of a wall (an Ao::Wand3) written as
// a 2D wall: the closing test of the cut
// outline in the section buffer's lower stack (entries 1 .. DBUFUNT - 1),
// the voids' cuts spliced into its two sides, and the temporary 2D wall
// (Ao::Wand10) built from the result. Every argument by reference.

// The outline the closing test found: its runs are CWANDSEIT's
// (kernel/wall_export.h), the common centre of curved sides (cx, cy).
struct KernelCutWall {
  int32_t found;  // 1 while the outline of the current cut is a wall's
  double cx, cy;
};
extern KernelCutWall CSCHNWAND;

// Closing test of the cut outline: when it is one closed ring of two sides
// (both single straight edges, or both arcs about one centre) joined by two
// end edges, the sides go to CWANDSEIT and the descriptor's result word
// (CEXPPOLY.result) becomes 0; otherwise nothing changes. Of the four
// sides of a four-cornered ring the longer opposite pair are the sides.
void SCHNPOLYTEST();
// The void's cut (its ring in the top region, DBUFANZ + 1 .. DBUFOFS)
// spliced into the sides of an outline the closing test found, while the
// result word is 0: flag 0 when it cut into them (the ring stays for the 2D
// wall's opening, its entries marked with the void's object number), else
// 1: the void's cut is to be written as a polyline.
void POLYABZUG(const int32_t& voidObj, int32_t& flag);
// The temporary 2D wall of the outline the closing test found and the
// rings spliced into it; obj 0 when none was made. Consumes the outline.
void Wand10FromCut(const int32_t& layer, const int32_t& material, int32_t& obj);
// Forgets the outline (each plan cut starts with it).
void SCHNPOLYRESET();
