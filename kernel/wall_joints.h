#pragma once

#include <cstdint>

// Wall joints, wall runs and the edited copy of a wall. A wall is never
// edited in place: the trim, corner and wall-end back-ends build an edited
// copy that then takes over the wall's object number, so that everything
// referring to the wall (its openings, its joints, its run) stays valid.
//
// A wall's joint list (attribute 23) holds pairs (code, partner wall): code
// 1 or 2 a joint at the wall's first end, 3 or 4 at its second end; the
// partner's list holds the mirror pair (code + 16, wall). End side codes: 1
// the first end, 3 (or 2) the second end. Every argument by reference.

// Removes the joints of the wall at one end (codes 1 and 2 for c = 1 or 2,
// 3 and 4 for c = 3 or 4, else 0 and 1) with the partner, any partner for 0,
// from both walls; the removed ones are put in front of out as triples
// (code, wall, partner).
void ANSCHLLOES(const int32_t& code, const int32_t& wall, const int32_t& partner, int32_t& out);
// Adds the joint (code, B) to A and (code + 16, A) to B unless A holds a
// pair with the code and B (any partner when B is 0); B is then set to that
// partner. Nothing for a code of 0 or less.
void ANSCHLNEU(const int32_t& code, const int32_t& a, int32_t& b);
// Removes (code, B) from A's list and (code + 16, A) from B's.
void ANSCHLENTF(const int32_t& code, const int32_t& a, const int32_t& b);
// 1 and the partner when the joint list holds a pair with the code and that
// partner (any partner for 0), else 0.
int32_t ANSCHLSUCH(const int32_t& joints, const int32_t& code, int32_t& partner);
// Removes every pair (code, partner) from the joint list in place.
void ANSCHLLISENTF(int32_t& joints, const int32_t& code, const int32_t& partner);

// The record exchange of a working copy A and a wall B without recording:
// their dependents and joints are exchanged, A's record raised and B's
// lowered by one activity, and the two records change their numbers. Done
// twice it is undone.
void WANDTAUSCHUR(const int32_t& a, const int32_t& b);
// Opens an undo block and lets the working copy (not in the drawing) take
// over the wall's number: the wall then holds the edited record, the copy,
// hidden, the previous one (journal step 9120). The caller closes the block.
void WANDTAUSCH(const int32_t& copy, const int32_t& wall);
// The exchange of WANDTAUSCH inside the caller's open undo block.
void WallTakeOver(int32_t copy, int32_t wall);
// Splits the wall run at the wall (end side code 1: the wall starts the
// second part, else it ends the first); a closed run is opened at the wall
// in place. The split is journal step 1900 (new runs, old run).
void MZUGTEILEN(const int32_t& end, const int32_t& chain, const int32_t& wall);
// The active wall run whose walls include the wall (0 none).
int32_t WallChainOf(int32_t wall);
