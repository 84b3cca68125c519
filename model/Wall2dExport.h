#pragma once

#include <cstdint>

// The 2D wall of the floor-plan export: a temporary Ao::Wand10 built from a
// wall's plan outline in the section buffer (the runs of CWANDSEIT,
// kernel/wall_export.h) and its openings' rings in the top region, and the
// writers of the 2D wall record (class 2, kind 10) with its openings. Every
// argument by reference.

// Builds the temporary 2D wall: four figure lists over new points (side B,
// side A, the front end, the back end) and one Ao::WandDB per opening ring;
// (cx, cy) is the common centre of a curved wall's sides. obj 0 when none
// was made. Consumes the openings' rings.
void WAND10BILD(const int32_t& layer, const int32_t& material, const double& cx, const double& cy, int32_t& obj);

// A curved wall's sides reduced to one entry per run of equal look, their
// points put exactly onto their circles, and the openings' rings reduced to
// one segment per stretch along a wall face.
void WANDBOGVORB(int32_t& a1, int32_t& a2, int32_t& b1, int32_t& b2, int32_t& last, const double& cx,
                 const double& cy, int32_t& status);
void WANDBOGSEITE(const int32_t& first, const int32_t& last, const double& cx, const double& cy, int32_t& removed);
void OEFFBOGANP(int32_t& cursor, int32_t& shift);
// A round wall's closed side whose seam lies inside an opening loses its
// four seam entries, so that it runs from one edge of the opening round to
// the other (side A first, then side B); the five indexes move with it.
void WANDKERBE(int32_t& a1, int32_t& a2, int32_t& b1, int32_t& b2, int32_t& last, const double& cx,
               const double& cy);

// The 2D wall record of a Wand10 (record handle): 2, 10, layer, material
// block, the four figure lists, the openings, 0. A failed write ends it.
void ZNGWANDDB(const int32_t& record);
// The figures of a list with their point-store points, closed by 0; 0, or
// -1 at the first failed write.
int32_t ZNGFIGLIS(const int32_t& figures, const int32_t& layer);
// One opening or niche (Ao::WandDB, Ao::WandNische) inside a 2D wall
// record: its kind word, its layer, its figures, the block it belongs to
// (a window or door) as a nested block record, and the end of its nested
// objects. Other objects write nothing; 0, or -1 on a failed write.
int32_t ZNGOEFFNUNG(const int32_t& obj);
