#pragma once

#include <cstdint>

// The roof body and the faces of bodies between two areas. Faces are area
// elements (class 5) whose outlines are chains of line figures sharing
// their points; lists are kernel lists of object numbers. Every argument by
// reference; nothing is reported to the user.

// Topology clean-up of a roof's faces: collinear overlapping edges split
// (DACHKANTTEIL), duplicate figures of the head face shared, faces split at
// a figure they run along twice; the list variable receives the new list.
void DACHTOPO(int32_t& faces);
void DACHKANTTEIL(int32_t& faces);
// Replaces the figure in every outline of the list by the non-zero pieces,
// in the order that continues the outline.
void FIGERSETZ(int32_t& faces, const int32_t& figure, const int32_t& piece1, const int32_t& piece2,
               const int32_t& piece3);
// Edges of zero length removed and their end points merged; out receives
// the faces in the order of in.
void DACHNULLKANT(int32_t& in, int32_t& out);

// The finished roof body of a roof's faces: shared edges, upward faces
// only, and with a thickness (parameter 441) the underside, the end faces
// in the style of parameter 442 and the faces closing gaps. The list
// variable receives the body's faces.
void DACHKOERPER(int32_t& faces);

// The faces between a base area and a top area (mode 1 solid, 2 roof by
// its ridge, 4 void); an empty list when they cannot be joined.
void VOLLFLAECHEN(int32_t& base, int32_t& top, const int32_t& mode, int32_t& faces);

// Every four-point arc of the area's outline becomes a line between its
// first and last point.
void BOG4PLINFL(const int32_t& area);

// The void input: the solid picked at (x, y) (-1 for none), and the base
// and top areas of a void put onto two faces of its host.
void LEERWAHL(const double& x, const double& y, int32_t& element);
void LEERPROJ(int32_t& base, int32_t& top, const int32_t& element, int32_t& status);
void FLAUFEBENE(const int32_t& area, const int32_t& face);
