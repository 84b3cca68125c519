#pragma once

#include <cstdint>

struct WallFields;

// The 2D export of walls (Ao::Wand, class 2 type 61). In the floor-plan cut
// (view id 3) a wall that is a simple vertical body is written from its plan
// outline: the chain of its bottom edges in the section buffer's lower stack
// (entries 1 .. n, kernel/section_buffer.h), circular sides as arcs, its
// openings cut into its two sides (their rings in the top region, DBUFANZ + 1
// .. 10000) and its ends cleaned at its joins; the result goes out as a 2D
// wall record or, when the sides are not both straight or both about one
// centre, as polylines. Any other wall, and every wall in the other views, is
// written from its faces and edges. Every argument by reference.

// The outline's runs as the 2D wall is built from it: side A (the right run)
// WSEITA1 .. WSEITA2, the front end WSEITA2 .. WSEITB1, side B (the left run)
// WSEITB1 .. WSEITB2, the back end WSEITB2 .. WUMRANZ, where entry WUMRANZ
// repeats entry WSEITA1.
struct KernelWallSides {
  int32_t WSEITA1, WSEITA2, WSEITB1, WSEITB2, WUMRANZ;
};
extern KernelWallSides CWANDSEIT;

// The plan outline from the wall's edge lists (bottom right, front, left,
// back in this order) after entry start: first entry and the four run ends
// (each the index of the next run's first entry; the last one the closing
// entry). status 0 built, 1 when the wall is not a simple vertical body cut
// between its bottom and its top (or the buffer is full).
void WANDUMRISS(const int32_t* edges, const int32_t& edgeCount, const int32_t* faces, const int32_t& faceCount,
                const int32_t& start, int32_t& first, int32_t* ends, int32_t& status);

// The entry: the floor-plan cut in view id 3, else faces and edges and the
// reference-point marker.
void ZNGWAND(const int32_t& record);
// The same with the wall's fields already read.
void ZNGWAND(const int32_t& record, const WallFields& fields);
// The floor-plan cut of a wall; status 0 when its outline was used, 1 when
// it went to the general body export (or its layer is switched off).
void ZNGWANDGRUND(const int32_t& record, int32_t& status);
// The plan outline of a wall (record handle) with its openings cut into its
// sides and its ends cleaned at its joins, in the section buffer (runs in
// CWANDSEIT, the openings' rings in the top region); shape 0 when both sides
// are single straight edges or arcs about one centre (cx, cy). status 0, or
// 1 when the wall has no such outline.
void WANDGRUNDUMRISS(const int32_t& record, double& cx, double& cy, int32_t& shape, int32_t& status);
// Faces and edges of a wall in the other views.
void ZNGWANDFL(const int32_t* edges, const int32_t& edgeCount, const int32_t* faces, const int32_t& faceCount,
               const int32_t& layer);
// The void an entry of a wall's opening list cuts (its attribute 18) when
// the entry is active and that is an active void (class 2 type 4), else 0.
int32_t WANDOEFFLEER(const int32_t& opening);
// The code of one join (code, partner) as it takes effect for a wall of the
// material: 0 for a partner that is gone or switched off, an even code
// lowered to the odd one below it between walls of one material, else 0.
int32_t WANDANSCHLCODE(const int32_t& code, const int32_t& partner, const int32_t& material);
// The ends of the outline in the lower stack cleaned at the wall's joins
// (pairs code, partner): the partner's own outline, built behind it, hides
// the pieces they share (codes 1 to 16) or splits them out (17 to 32).
void WANDANSCHLGRUND(const int32_t& joins, const int32_t& material);
