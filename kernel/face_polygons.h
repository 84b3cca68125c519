#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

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
// The section-line form: only the area's cut lines at the front depth limit
// go to the temporary line file of the hidden-line output.
void FLSCHNHDL(const int32_t& area);

// The areas of one element with the hole contours that inserted objects
// (openings) give them, from FLLISANF to FLLISENDE within one visit (and for
// the surface output from FLOEFFSCHN to FLSURFACE, kernel/face_output.h): one
// group per element area (the layer current when it was collected, the
// area, its holes as (layer, area)) and beside it the area's unit normal.
struct FaceGroups {
  struct Group {
    int32_t layer = 0;
    int32_t area = 0;
    std::vector<std::pair<int32_t, int32_t>> holes;
  };
  std::vector<Group> groups;
  std::vector<std::array<double, 3>> normals;
};

// The object whose areas an inserted object gives (a group object: its
// first member) and its layer; 0 when it is not present or its layer is off.
int32_t InsertedFaceSource(int32_t object, int32_t& layer);
// Collects the element's areas of subtype above 0 (negative subtypes mark
// the areas a wall writes in pairs).
void FLLISANF(const int32_t& areas, FaceGroups& groups);
// The areas of an inserted object: those of subtype 7 become holes of the
// first element area with the same normal (or are dropped), the others are
// written as faces of their own, turned (mode 0), or leave their cut lines
// at the front depth limit in the line file (mode 1). Nothing for an object that
// is not present or whose layer is off.
void FLLISPAAR(const int32_t& mode, const int32_t& object, FaceGroups& groups);
// Writes every element area with its holes as one face and empties the groups.
void FLLISENDE(FaceGroups& groups);
