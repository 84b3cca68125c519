#pragma once

#include <cstdint>

#include "kernel/dispatch.h"

// The wall (Ao::Wand, object class 2, type code 61, record 61): nine edge
// groups, nine face groups, openings and joins. Every argument by reference.

int32_t SICHWAND(int32_t& obj, int32_t& record, int32_t& file);
void LESWAND(int32_t& file, int32_t& obj);
int32_t KOPWAND(int32_t& obj, int32_t& record, int32_t& typeCode);
void TRAFWAND(int32_t& record);
void ERSWAND(int32_t& obj, int32_t& record);
int32_t TESTERSWAND(int32_t& record);
void ERS2WAND(int32_t& obj, int32_t& record);
void NEUNRWAND(int32_t& record);
void SUBLISWAND(int32_t& record, int32_t& list);
void REFPKTWAND(int32_t& record, int32_t& mode);
void EINAUSWAND(int32_t& record, int32_t& change);
int32_t FINDFLWAND(int32_t& record, int32_t& probe);
void WAHLTSTWAND(int32_t& record, int32_t& probes);
void FLLISOPWAND(int32_t& record);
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
