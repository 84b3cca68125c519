#pragma once

#include <cstdint>

// Recognising the walls in older stored wall bodies: a body of plain figures
// and areas becomes a wall with its edges and faces grouped, or stays a full
// element. The area lists are counted from their head (a1, a2, ...), the
// figures of an outline likewise. Every argument by reference.

// The wall or the full element made of the body; never 0.
void maukonvert(int32_t& element, const int32_t& layer, const int32_t& material, const int32_t& figures,
                const int32_t& areas, const int32_t& value1, const int32_t& value2);
// The layout whose figure list holds the edges as chains: stores the wall
// itself; element 0 when the layout is not its own.
void MaukonvertW(int32_t& element, const int32_t& layer, const int32_t& material, int32_t& figures, int32_t& areas,
                 const int32_t& value1, const int32_t& value2);
// The other recognisers: on success the six face lists (bottom, top, left,
// right, front, back) and the nine edge lists (bottom left, right, front,
// back, top left, right, front, back, the rest) and failure 0; else both
// arrays cleared and failure 1.
void maukonv6N(int32_t& areas, int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount,
               int32_t& failure);
void maukonv6G(int32_t& areas, int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount,
               int32_t& failure);
void maukonv6A(int32_t& areas, int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount,
               int32_t& failure);
void maukonNK(int32_t& areas, int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount,
              int32_t& failure);
void maukonvMF(int32_t& areas, int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount,
               int32_t& failure);

// The first area always moves from the area list to the face list, then
// each following one while its outline has a figure of the chain.
void FLGRUPPE(int32_t& areas, const int32_t& chain, int32_t& faces);
// The same, an area after the first moving only when every figure of its
// outline lies on one of the four chains.
void FLGRUPPEALLE(int32_t& areas, const int32_t* chains, int32_t& faces);
// The first figure of B's outline that lies in A's outline, 0 when none.
void GEMFIG(const int32_t& a, const int32_t& b, int32_t& figure);

// A wall's lists (faces: bottom, top, left, right, front, back; edges: the
// eight edge groups and the rest):
// the ninth edge list gets every figure of the faces in none of the first eight;
void RESTFIGLIS(const int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount);
// each side face's outline starts right after its run of bottom edges;
void FLSTARTUNTEN(const int32_t* faces, const int32_t& faceCount, const int32_t* edges, const int32_t& edgeCount);
// the figures of each edge list run one after the other (reversed where needed).
void KANTRICHT(const int32_t* faces, const int32_t& faceCount, const int32_t* edges, const int32_t& edgeCount);
