#pragma once

#include <cstdint>

// The floor-plan cut of bodies at the section height (CEXPPOLY's reference
// height): how a body lies against the cutting plane and its cut outline as
// closed polygons in the section buffer (kernel/section_buffer.h), which
// here is two stacks: from entry 1 up (DBUFUNT) and from entry 10000 down
// (DBUFANZ); the callers set DBUFUNT = 1 and DBUFANZ = 10000 before each
// element. The z of an entry is a mark: 0.0 an ordinary point, 1.0 the last
// point of a polygon (and, while segments are chained, a used segment end).
// The last three doubles carry an arc edge's centre and radius; line types
// above 256 mark arc edges (a four-point arc edge has its line type + 512).
// Every argument by reference.

// A body given as face lists: cut 1 when a face spans the section height;
// below / above 1 when a face reaches into the storey band below / above it
// (only when the band is wider than 1e-6 that side); sloped 1 when a face
// from the third on is not vertical. All 0 when the faces miss the window.
void SCHNLAGE(const int32_t& faces, int32_t& cut, int32_t& below, int32_t& above, int32_t& sloped);
void SCHNLAGEN(const int32_t* faceLists, const int32_t& count, int32_t& cut, int32_t& below, int32_t& above,
               int32_t& sloped);

// The cut outline of a body as closed polygons in entries DBUFANZ + 1 ..
// DBUFOFS (each counter-clockwise in ascending index order); with copy 1
// also in traversal order from DBUFUNT up (DBUFUNT moves past them). A
// prism (every face from the third on vertical) takes its base outline with
// its arcs; other bodies are cut face by face and the segments chained
// (chained 1).
void KSCHNITT(const int32_t* faceLists, const int32_t& count, const int32_t& copy, int32_t& cut, int32_t& chained);
void KSCHNITT1(const int32_t& faces, const int32_t& copy, int32_t& cut, int32_t& chained);
// The cut of an area: a horizontal face at the section height gives its
// outline as KSCHNITT does; other faces give separate two-point segments from
// DBUFUNT up (segments 1), the second point of each with colour 0.
void FLASCHNITT(const int32_t& faces, const int32_t& copy, int32_t& cut, int32_t& segments);
// The stretches of one face inside the cutting plane as pairs of entries from
// start up, sorted along the cut line; count their number of entries.
void FLSCHNITT(const int32_t& face, const int32_t& start, int32_t& count);
// Chains the segments of entries start..end into closed polygons written
// downwards from DBUFOFS; n the number of entries written.
void SEGPOLY(const int32_t& start, const int32_t& end, int32_t& n);
// A face outline as closed polygon from entry top down (view coordinates,
// section attributes, four-point arcs with centre and radius); n entries,
// the closing repeat of the first point included.
void FIGLISTOP(const int32_t& figures, int32_t& n, const int32_t& top);

// An edge's colour and line type by display mode, as FARBMODUS gives them
// but for mode 2, which leaves them: 0 colour 0; 4 colour 7; 5 (colour not
// 0) the section's integer parameters 95, 96; 6 those below the section
// (97, 98); 7 those above (99, 100). A parameter not above 0 leaves its
// value.
void ATTRMODUS(const int32_t& mode, int32_t& colour, int32_t& lineType);
