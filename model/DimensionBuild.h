#pragma once

#include <cstdint>

// Builders, loaders, updates and copies of the dimension kinds. They
// exchange a dimension's data with the input and editing back-ends through
// the dimension work block (CBEMA, kernel/dimension_block.h): a back-end
// fills the new measured points (NPKT), their distances, offsets, marker
// words and texts, the kind's parameter block and layer and reference
// points 1 to 3 (saved frame points), sets up the frame (BEMRAHMEN,
// HKRAHMEN or WKRAHMEN, kernel/dimension_frame.h) and calls the builder.
// A loader fills the block from a record. Every argument by reference.

// Dimension chain: sorts the points by distance, makes the dimension line
// (and with a positive overhang its two extensions) and moves the frame to
// the first point; fewer than 2 points give an empty chain.
void MKBILDEN(int32_t& record, const int32_t& viewCode);
void MKLADEN(const int32_t& record, int32_t& viewCode);
// Arc-length chain: the frame's origin is the arc's centre, the local
// origin word (originX, originY) a point at the dimension arc's radius;
// start and end index name new measured points.
void BKBILDEN(int32_t& record, const int32_t& viewCode, const int32_t arcPoints[2], const int32_t& start,
              const int32_t& end);
void BKLADEN(const int32_t& record, int32_t& viewCode, double& startX, double& startY, double& endX, double& endY);
// Height mark: marks at distance times D plus offset times R, in the order given.
void HKBILDEN(int32_t& record, const int32_t& viewCode);
void HKLADEN(const int32_t& record, int32_t& viewCode);
// Angle dimension: 4 measured points (two lines) or 3 (a circle); the two
// leg points end the dimension arc.
void WKBILDEN(int32_t& record, const int32_t& viewCode, const int32_t legPoints[2]);
void WKLADEN(const int32_t& record, int32_t& viewCode);
// Opening (window) dimension: the first two measured points.
void FKBILDEN(int32_t& record, const int32_t& viewCode);
void FKLADEN(const int32_t& record, int32_t& viewCode);

// The update after edits: the rebuilt record, or 0 when nothing the
// dimension measures changed.
void BEMAEXPMK(const int32_t& record, int32_t& newRecord);
void BEMAEXPBK(const int32_t& record, int32_t& newRecord);
void BEMAEXPHK(const int32_t& record, int32_t& newRecord);
void BEMAEXPWK(const int32_t& record, int32_t& newRecord);
void BEMAEXPFK(const int32_t& record, int32_t& newRecord);

// Copies under the current manipulation: the copy measures the copies of
// its measured points where those were copied in the same operation. The
// object number of the copy (KOPWK: -1 for an empty angle dimension).
int32_t KOPMK(const int32_t& obj, const int32_t& record);
int32_t KOPBK(const int32_t& obj, const int32_t& record);
int32_t KOPHK(const int32_t& obj, const int32_t& record);
int32_t KOPWK(const int32_t& obj, const int32_t& record);
int32_t KOPFK(const int32_t& obj, const int32_t& record);
