#pragma once

#include <cstdint>

// The input side of cutting elements off and splitting them along a line:
// the temporary cut line, the picked elements (kept highlighted in
// marker-list slot 4) with one picked point each, taking a pick back and
// abandoning the input. Every argument by reference.

// Error 1 when the two points coincide (nothing is made).
void SCHNLINDEF(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& error);
// The element at the point through the cut filter (kind 27); a miss or an
// element already picked changes nothing.
void SCHNWAHL(int32_t& list, const double& x, const double& y);
void SCHNWAHLZUR(int32_t& list);
void SCHNRESET(int32_t& list);
// The finishes of cutting off and splitting. The cutting geometry is not in
// the kernel yet: they end the input and leave the elements as they are.
void ELEMABSCHN(int32_t& list);
void ELEMTEILEN(int32_t& list);
// The picked points, latest first.
int32_t CutPickedPoints();
