#pragma once

#include <cstdint>
#include <vector>

// An outline range as one polyline group of the 2D drawing (class 2) or,
// when its visible segments do not form one chain, as single figures:
// consecutive arc segments on one circle join into one arc record and
// consecutive pieces share the number of their joint. Every argument by
// reference.

// One vertex of an outline and the segment that starts there: an arc about
// (cx, cy) with radius r when r > 0; pen 0 an invisible segment; a
// line-type code above 256 stands for code - 512.
struct PolylineEntry {
  double x = 0, y = 0;
  double cx = 0, cy = 0, r = 0;
  int32_t pen = 0;
  int32_t lineType = 0;
};

// The section buffer's entries ivon, ivon + step, ... ibis (step +1 or -1)
// as a polyline of the group type (1 for the outlines of building
// elements); nested 1 writes the group without its class into an enclosing
// list and counts invisible segments too. Entry ibis takes the arc data of
// ivon when the range is a closed ring, else none. status 0, or 90 after a
// failed write.
void ZNGPOLYLINIE(const int32_t& layer, const int32_t& groupType, const int32_t& nested, const int32_t& ivon,
                  const int32_t& ibis, const int32_t& step, int32_t& status);
// The same over entries of another outline array, in their order.
void ZNGPOLYLINIEENTRIES(std::vector<PolylineEntry> entries, const int32_t& layer, const int32_t& groupType,
                         const int32_t& nested, int32_t& status);

// The section buffer's range drawn on the current graphics output, without
// joining: the range counts as closed (entry ibis takes the arc data of
// ivon), each vertex is snapped onto the circles of its segments, and a
// segment of a pen code other than 0 between two different points is
// drawn. Colour mode 0 colour 0, 2 the marking colour (parameter 5679), 4
// colour 7, any other the segment's pen and line type resolved by layer.
void ZEIGPOLYLIN(const int32_t& ivon, const int32_t& ibis, const int32_t& step, const int32_t& colourMode);
// outside 0 when the box of the range's vertices overlaps the visible
// window, else 1; a range beyond the buffer's entries is reported on the
// debug file and counts as outside.
void POLYFENTEST(const int32_t& ivon, const int32_t& ibis, const int32_t& step, int32_t& outside);
// Sorts n points (x, y pairs) that lie on one line along it: by x, or by y
// when the line runs vertically; nothing when all points coincide.
void SORTLINPKT(double* points, const int32_t& n);
// Debug listings of a range on the kernel's debug file: with the arc data
// and the range checked, and without either.
void POLYDRUCK(const int32_t& ivon, const int32_t& ibis, const int32_t& step);
void POLYLISTE(const int32_t& ivon, const int32_t& ibis, const int32_t& step);
