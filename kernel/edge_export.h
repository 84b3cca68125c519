#pragma once

#include <cstdint>
#include <vector>

// The export of lines through the edge buffer: faces that share an edge
// write it once. The segments already written lie in the section buffer's
// entries (kernel/section_buffer.h) as chains of records: x, y, 0 and the arc
// data (centre x, centre y, radius; 0 straight) of the segment that starts
// at the record, with its pen and line type; a record that ends a chain
// carries pen 0 and line type 1. A new line is cut against the buffer, its
// free pieces written (and, writing a file, appended). Every argument by
// reference.

// The scan range the exporting module sets per element: forward first ..
// last (last is also the fill level), backward high down to low (empty
// when high = low); the current line's pen and line type.
struct KernelEdgeBuffer {
  int32_t first, last, high, low;
  int32_t pen, lineType;
};
extern KernelEdgeBuffer CKANT;

// A line (record handle) through the buffer in a display mode (FARBMODUS);
// output mode 0 or 2 is the screen, any other the 2D drawing file, where the
// pieces written are appended to the buffer.
void KANTLIN(const int32_t& record, const int32_t& mode, const int32_t& output, const int32_t& layer);
// The free parts of the line (x1, y1)-(x2, y2) as parameter pairs in
// [0, 1], the covered ones removed; the arc data of a buffered segment the
// line lies on (0, 0, 0 for none). count is the number of values.
void KANTFREI(const double& x1, const double& y1, const double& x2, const double& y2, double* free, int32_t& count,
              double& cx, double& cy, double& r);
// The free parts (count values, taken in pairs) with the covered spans taken
// out: covered holds sorted values, taken in pairs. Parts of eps or less
// are dropped; at most 400 values are kept.
void SubtractCovered(const std::vector<double>& covered, double eps, double* free, int32_t& count);
// One piece with the current pen and line type: a line, or an arc of the
// circle when r > 0 (its ends put onto the circle).
void KANTSEG(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
             const double& cy, const double& r, const int32_t& output, const int32_t& layer);
// Appends a piece to the buffer as a chain of two records.
void KANTNEU(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
             const double& cy, const double& r);
