#pragma once

#include <cstdint>

class AView;

// Dimension chains in the 2D drawing: an associative dimension object
// (class 2, kind 7) whose measured points refer by number to points the
// geometry pass of the same export has written, with its dimension line,
// its overshoot lines, one segment entry per measured value and the value
// texts. Every argument by reference.

// 1 when the depth interval (zlo, zhi) of a dimension in view coordinates
// lies in what the export shows: not above 0 while a stored drawing window
// is active, within the view's depth limits where it has them, and within
// the height range of the view the dimension pass tests against; else 0.
int32_t ZBEREICH(const double& zlo, const double& zhi);
// The view whose height range ZBEREICH tests, null for none; the
// dimension pass sets it for its walk.
void SetExportHeightView(const AView* view);

// The chain of the object and record: nothing when its layer is off, it
// belongs to another view, its first point lies outside the export's
// depth range (ZBEREICH), its plane is not the drawing plane or fewer than
// two of its points were written.
void ZNGMK(const int32_t& obj, const int32_t& record);
// Keeps the chain points found among the written points (count in and out):
// a point stays when it was written, differs from the last one kept and its
// position differs from the last kept position by more than 1e-6.
void ZNGBEMPKT(int32_t& count);

// The opening dimension of the object and record (class 2, kind 7 with a
// style of kind 6): its line from its origin to its end, and one segment
// over its two measured points, which must both have been written, with
// the value text at the line's middle. Nothing when its layer is off, it
// belongs to another view, its frame is not upright in the drawing plane
// or it has no style.
void ZNGFK(const int32_t& obj, const int32_t& record);

// The height marks of the object and record (class 2, kind 11): the
// reference line and one mark entry per written point, with their texts.
void ZNGHK(const int32_t& obj, const int32_t& record);

// The angle dimension of the object and record (class 2, kind 12): its arc
// and leg extension lines and one angle entry over the measured points,
// which must all have been written (three points: their circle's centre too).
void ZNGWK(const int32_t& obj, const int32_t& record);

// The arc-length chain of the object and record (class 2, kind 7): its
// arc about the written centre and one segment entry per arc length.
void ZNGBK(const int32_t& obj, const int32_t& record);

// Loads the chain style used by the value texts that follow.
void BEMPARLOADEXP(const int32_t& style);
// The value texts of one arc-length segment about (x1, y1) from (x2, y2)
// to (x3, y3).
void BKTEXTEXP(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
               const double& y3, const int32_t& text, const double& value, const int32_t& file, const int32_t& layer,
               int32_t& counter);
// The value texts of one chain segment from (x1, y1) to (x2, y2): int32 0
// for an empty or "0" value, else the value line (kind 8), the below and the
// above text (or int32 0 each) and the lengths of the before and after texts.
// Loads the height-mark style used by the texts that follow.
void HKPARLOADEXP(const int32_t& style);
// The text of one height mark at (x, y) for the height value; code is the
// mark's entry code (its side and kind).
void HKTEXTEXP(const double& x, const double& y, const int32_t& text, const double& value, const int32_t& code,
               const int32_t& file, const int32_t& layer, int32_t& counter);
void MKTEXTEXP(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& text,
               const double& value, const int32_t& file, const int32_t& layer, int32_t& counter);
