#pragma once

#include <cstdint>

// A face's outline as a closed polygon for the section buffer: the figure
// list of an area turned into vertex point numbers with one colour and line
// type per edge (FIGLISPOLY), and the polygon copied into the buffer in view
// coordinates (POLYDBUF). Every argument by reference.

inline constexpr int32_t kPolygonVertices = 400;

// The polygon arrays, vertex 1..n: edge i runs from vertex i to vertex i + 1,
// edge n back to vertex 1.
struct KernelPolygonArrays {
  int32_t POLYPKT[kPolygonVertices + 1];
  int16_t POLYFARB[kPolygonVertices + 1];
  int16_t POLYLTYP[kPolygonVertices + 1];
};
extern KernelPolygonArrays CPOLYG;

// One vertex per figure of the chain (arcs as chords), each figure travelled
// in the direction the chain takes; colours and line types resolved by
// layer. n = the vertex count (0 for an empty list, at most 400).
void FIGLISPOLY(const int32_t& figures, int32_t& n);
// Vertices 1..n into entries top, top - 1, ..., top - n + 1 with their edge
// pairs: through the element placement while one is active, else in view
// coordinates.
void POLYDBUF(const int32_t& n, const int32_t& top);

// One area as a face of the hidden-line source file: its outline into the
// section buffer, clipped at the storey's height limits, prepared as the
// face of a solid (turned when the area is of subtype 3) and written when
// at least a triangle remains.
void FLHDL(const int32_t& area);
