#pragma once

#include <cstdint>

#include "kernel/dispatch.h"

// The profile's element module: making a profile from a path and the
// profile work block (kernel/profile_sweep.h), the bodies between its rings,
// the diagonals' style, the refresh of the ring points from the path and the
// base, and the generic element operations. Every argument by reference.

// The error of a move that puts two path vertices on one another.
inline constexpr int32_t kProfileMoveRefused = 177;

// A profile record from a non-empty path list of 2D figures (figure type 2,
// a point, as the first figure makes nothing): the base and the caps from
// the path's ends, the current shape parameters, the rings, the bodies and
// the current type and name. record stays as it was when nothing is made;
// the caller makes the object. The work block's section table and frame
// matrices (view to world and back) are the caller's.
void PROFNEU(const int32_t& path, int32_t& record);
// The bodies between consecutive rings (list of ring arrays): one list per
// ring pair, in path order, each holding one solid (a closed contour with the
// solid switch of the work block's parameters) or face group per contour.
void PROFKOERPER(const int32_t& layer, const int32_t& material, const int32_t& rings, int32_t& bodyLists);
// The pen and line type of the quad diagonals: mode 1 the given ones for all;
// any other mode pen 0 and line type 1 where a ring pair sweeps flat, else
// the given ones.
void PROFDIAG(const int32_t& bodyLists, const int32_t& mode, const int32_t& pen, const int32_t& lineType);
// Loads the profile's section table and shape words into the work block and
// sets its frame from the base points.
void PROFLADEN(const int32_t& record);
// Moves the profile's ring points to where its path and base place them now.
void PROFAUFFRISCHEN(const int32_t& record);

// A new record of the profile with the work block's section and the current
// shape parameters along a copy of its path (same points), on new base and
// cap points at the old places; 0 for a record of 0. The caller makes the
// object.
void PROFNEUDEF(const int32_t& record, int32_t& newRecord);
// Copies of the profile's bodies as elements of their own, pushed onto
// list: each ring pair with points of its own, each body with edges of its
// own; a body whose first quad is flat gets its triangle pairs merged into
// four-edge faces.
void PROFLOES(const int32_t& record, int32_t& list);

// A new record of the profile along a changed path (its figures pass to the
// record): the base and the start cap follow the path's first point, the end
// cap its last; section, shape parameters, type and name stay. 0 for a
// record of 0.
void PROFUPD(const int32_t& record, const int32_t& path, int32_t& newRecord);

// The replacements that give the profile a new closure at one end (1 the
// start, any other value the end), as (point, replacement) pairs for
// ERSPKTTAUSCHLIS: without a first point the closure goes back to the
// square one (no pair when it is that already); with first and second
// point the path end moves to the first and the closure to the second,
// and at the start the base follows the first point with its axes kept.
// The pairs hold the new points' references.
void PROFABSCHL(const int32_t& record, const int32_t& end, const int32_t& first, const int32_t& second,
                int32_t& pairs);
// A new record of the profile along a piece of its cut path (the piece's
// figures pass to the record): base and caps as before at ends the piece
// keeps; at an end the cut made the base follows the piece's first point
// and the cap is set along the cut, one step along direction (a unit
// vector across the cut line) from the end. 0 for a record of 0.
void PROFTEIL(const int32_t& record, const int32_t& path, const double* direction, int32_t& newRecord);
// The cut of a profile whose path is loaded and split in the cut work
// table: one new profile (not yet in the drawing) per piece of the path on
// side +1 (mode 1) or on both sides (mode 0).
void PROFSCHN(const int32_t& profile, const int32_t& mode, int32_t& pieces);
// Installs the profile cut for the kernel's cutting off and splitting.
void InstallProfileCut();

// The profile's body records in the point file: a straight bar, every
// contour of its outline (from the last) scaled at the start and at the end
// and extruded along the path's length, as code 1 records with both caps and
// the side quads (both sides of an open contour). Nothing for a profile
// without a material; error 0, or 90 after a failed write.
void PROFPKT(int32_t& record, int32_t& file, int32_t& error);
// The profile record in labelled lines of the kernel's debug output.
void W10PROF(const int32_t& record);

// Enters the module's routines in the kind's table; its other routines stay.
void AddProfilModuleRoutines(KindRoutines& r);
