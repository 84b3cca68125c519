#pragma once

#include <cstdint>

// Shared steps of the trim, corner and wall-end back-ends.

// The values before the given value and after it, each in list order; the
// value itself goes to the front of the after-list when flag is 1, else to
// the end of the before-list. New lists; the given list stays.
void LISTEILEN(const int32_t& list, const int32_t& value, const int32_t& flag, int32_t& before, int32_t& after);

// The old elements leave the drawing (erased and hidden), the new ones join
// it and are drawn; the dependents of an old wall (openings, niches) move to
// the first new wall. Records the step inside the caller's undo block; the
// two lists pass to the journal.
void ReplaceElements(int32_t old, int32_t made);

// The wall with the end that the line (two plan points) replaces moved onto
// it, the figure and pick on the wall deciding which end moves; an edited
// copy not yet in the drawing, or 0 and the status. The moved end (1 the
// first, 3 the second) into movedEnd.
int32_t TrimWallAtLine(int32_t wall, int32_t figure, const double* pick, const double* a, const double* b,
                       int32_t& status, int32_t* movedEnd = nullptr);
// Inside the caller's undo block: the wall is erased, its edited copy takes
// over its number (journal step 9120), the wall's run is split at the moved
// end (1 the first, 3 the second) and, when dropJoints, the wall's joints at
// that end are removed (9110). The caller draws the wall again.
void TakeOverWall(int32_t copy, int32_t wall, int32_t end, bool dropJoints);
// The trimmed wall's end meets the partner wall (nothing for another
// element): their old joints at that end go and, unless the joint kind
// (parameter 5738) is 2 (open), a new joint is recorded (9110, 9100); code
// 1 or 3 of the end, 2 or 4 for joint kind 3.
void JoinWallEnd(int32_t wall, int32_t end, int32_t partner);
// The polygons that replace the polygon element when its line is trimmed at
// the boundary figure (not yet in the drawing), or 0 and the status.
int32_t TrimmedPolygons(const double* p1, int32_t figure1, int32_t element1, const double* p2, int32_t figure2,
                        int32_t& status);
