#pragma once

// Text forms ("CoreVertexF(...)", "CoreTriangleF(...)") and raw-byte forms of
// vertices and triangles on standard streams. The object id is in neither.

#include "Core/CoreVertex.h"

#include <istream>
#include <ostream>

namespace dadozur {

std::ostream& operator<<(std::ostream& os, const CoreVertexF& v);
std::ostream& operator<<(std::ostream& os, const CoreVertexD& v);
std::istream& operator>>(std::istream& is, CoreVertexF& v);
std::istream& operator>>(std::istream& is, CoreVertexD& v);
std::ostream& operator<<(std::ostream& os, const CoreTriangleF& t);
std::ostream& operator<<(std::ostream& os, const CoreTriangleD& t);
std::istream& operator>>(std::istream& is, CoreTriangleF& t);
std::istream& operator>>(std::istream& is, CoreTriangleD& t);

std::ostream& writeRaw(std::ostream& os, const CoreVertexF& v);
std::ostream& writeRaw(std::ostream& os, const CoreVertexD& v);
std::istream& readRaw(std::istream& is, CoreVertexF& v);
std::istream& readRaw(std::istream& is, CoreVertexD& v);
std::ostream& writeRaw(std::ostream& os, const CoreTriangleF& t);
std::ostream& writeRaw(std::ostream& os, const CoreTriangleD& t);
std::istream& readRaw(std::istream& is, CoreTriangleF& t);
std::istream& readRaw(std::istream& is, CoreTriangleD& t);

}  // namespace dadozur
