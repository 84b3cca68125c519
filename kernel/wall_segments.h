#pragma once

#include <cstdint>

// The wall segments of a running wall input (Ao::EMau, class 2, type 8):
// one per input figure, offset by the thickness to the guide side, joined
// with the previous segment of the run and completed as a box of edges.
// Lists of a segment: 0 and 1 the bottom sides, 2 and 3 the bottom front and
// back, 4 to 7 the same at the top, 8 the verticals. Every argument by
// reference; the run state is CALLG.wallInput.

inline constexpr int kSegmentLists = 9;

// One segment from the input figure joined with the previous one (0: none).
// Code 0 and the segment made and drawn, or a message number (15, 16, 422)
// and nothing made. Full circle 1 for a ring started without a predecessor.
void EMAUNEU(const int32_t& figure, const int32_t& previous, int32_t& segment, int32_t& fullCircle, int32_t& code);
// Top edges and verticals from lists 0 to 3 (and given lists 6 and 8), then
// the segment stored.
void EMAUERZ(int32_t* lists, const int32_t& count, int32_t& segment);
// Where the new offset figure (kind, start, end, centre as x, y) meets the
// edge figure; code 0, or 16 when they do not meet.
void EMAUSCHN(const int32_t& kind, const double* start, const double* end, const double* centre, const int32_t& edge,
              double* point, int32_t& code);

// The segment's end put back to its state without a successor; the run's
// thickness and heights taken from it.
void EMAUOEFFNEN(const int32_t& figure, const int32_t& segment);
// The closing join of the newest with the oldest segment: code 0 joined or
// not joinable, -1 merged (the caller deletes the newest segment).
void EMAUSCHLIESS(const int32_t& last, const int32_t& first, int32_t& code);

// Kind, points (up to 5), their count, and start, end and centre in the
// plane (the centre of a two-point figure is its end).
void FIGPKTE(const int32_t& figure, int32_t& kind, int32_t* points, int32_t& count, double* start, double* end,
             double* centre);
// Every use of the old point in the figure (list) becomes the new one, the
// references moving with it.
void PKTERSFIG(const int32_t& figure, const int32_t& oldPoint, const int32_t& newPoint);
void PKTERSLIS(const int32_t& list, const int32_t& oldPoint, const int32_t& newPoint);
// Figures of A with the end points of a figure of B (either order) are
// replaced by that figure, which gains a use; A keeps its order.
void FIGLISTEIL(int32_t& listA, const int32_t& listB);

// The current layer factor (real parameter 825); 1 while none is set.
double GETEBFAKTOR();
