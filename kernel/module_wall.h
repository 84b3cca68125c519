#pragma once

#include <cstdint>

#include "kernel/dispatch.h"

// The wall (Ao::Wand, object class 2, type code 61, record 61): nine edge
// groups, nine face groups, openings and joins. The kernel reaches its record
// and element operations through the kind's table; the wall chain reads its
// member walls with LESWAND. Every argument by reference.

void LESWAND(int32_t& file, int32_t& obj);

// Gives the wall its own duplicates of edges used more than twice (one undo
// step 1920 with the pairs (duplicate, old edge)).
void WANDFIGTEIL(int32_t& record);
// The wall in the point-file export: status 0, or 90 on a write error.
void PKTWAND(int32_t& record, int32_t& file, int32_t& status);
// Mirror fix-up: left and right edge groups swapped, every edge list
// reversed with its figures, left and right faces swapped, every face list
// reversed.
void WANDSPIEG(int32_t* edges, const int32_t& edgeCount, int32_t* faces, const int32_t& faceCount);
void W10WANDFELD(const int32_t* edges, const int32_t& edgeCount, const int32_t* faces, const int32_t& faceCount);
void W10WAND(const int32_t& obj);

KindRoutines WallModuleRoutines();
