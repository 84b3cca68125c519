#include "Core/CoreVertexStream.h"

#include "OrbelOld/Basics/StreamUtils.h"

namespace dadozur {

namespace {

template <typename V>
std::ostream& writeVertex(std::ostream& os, const V& v, const char* name) {
  os << name << v.p.x << ',' << v.p.y << ',' << v.p.z << ',' << v.n.x << ',' << v.n.y << ',' << v.n.z << ',' << v.c.r
     << ',' << v.c.g << ',' << v.c.b << ',' << v.c.a << ',' << v.t.x << ',' << v.t.y << ',' << v.t2.x << ',' << v.t2.y
     << ')';
  return os;
}

// Every literal is matched; after a mismatch the stream is failed and the
// remaining extractions change nothing.
template <typename V>
std::istream& readVertex(std::istream& is, V& v, const char* name) {
  matchLiteral(is, name);
  is >> v.p.x;
  matchLiteral(is, ",");
  is >> v.p.y;
  matchLiteral(is, ",");
  is >> v.p.z;
  matchLiteral(is, ",");
  is >> v.n.x;
  matchLiteral(is, ",");
  is >> v.n.y;
  matchLiteral(is, ",");
  is >> v.n.z;
  matchLiteral(is, ",");
  is >> v.c.r;
  matchLiteral(is, ",");
  is >> v.c.g;
  matchLiteral(is, ",");
  is >> v.c.b;
  matchLiteral(is, ",");
  is >> v.c.a;
  matchLiteral(is, ",");
  is >> v.t.x;
  matchLiteral(is, ",");
  is >> v.t.y;
  matchLiteral(is, ",");
  is >> v.t2.x;
  matchLiteral(is, ",");
  is >> v.t2.y;
  matchLiteral(is, ")");
  return is;
}

template <typename T>
std::ostream& writeTriangle(std::ostream& os, const T& t, const char* name) {
  os << name << t.v[0] << ',' << t.v[1] << ',' << t.v[2] << ')';
  return os;
}

template <typename T>
std::istream& readTriangle(std::istream& is, T& t, const char* name) {
  matchLiteral(is, name);
  is >> t.v[0];
  matchLiteral(is, ",");
  is >> t.v[1];
  matchLiteral(is, ",");
  is >> t.v[2];
  matchLiteral(is, ")");
  return is;
}

template <typename X>
void put(std::ostream& os, const X& x) {
  os.write(reinterpret_cast<const char*>(&x), sizeof x);
}

template <typename X>
void get(std::istream& is, X& x) {
  is.read(reinterpret_cast<char*>(&x), sizeof x);
}

// p, n, c, t, t2: 56 bytes for F, 68 for D.
template <typename V, typename Field>
void vertexFields(V& v, Field&& field) {
  field(v.p);
  field(v.n);
  field(v.c);
  field(v.t);
  field(v.t2);
}

template <typename V>
std::ostream& writeRawVertex(std::ostream& os, const V& v) {
  vertexFields(v, [&](const auto& x) { put(os, x); });
  return os;
}

template <typename V>
std::istream& readRawVertex(std::istream& is, V& v) {
  vertexFields(v, [&](auto& x) { get(is, x); });
  return is;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const CoreVertexF& v) { return writeVertex(os, v, "CoreVertexF("); }
std::ostream& operator<<(std::ostream& os, const CoreVertexD& v) { return writeVertex(os, v, "CoreVertexD("); }
std::istream& operator>>(std::istream& is, CoreVertexF& v) { return readVertex(is, v, "CoreVertexF("); }
std::istream& operator>>(std::istream& is, CoreVertexD& v) { return readVertex(is, v, "CoreVertexD("); }
std::ostream& operator<<(std::ostream& os, const CoreTriangleF& t) { return writeTriangle(os, t, "CoreTriangleF("); }
std::ostream& operator<<(std::ostream& os, const CoreTriangleD& t) { return writeTriangle(os, t, "CoreTriangleD("); }
std::istream& operator>>(std::istream& is, CoreTriangleF& t) { return readTriangle(is, t, "CoreTriangleF("); }
std::istream& operator>>(std::istream& is, CoreTriangleD& t) { return readTriangle(is, t, "CoreTriangleD("); }

std::ostream& writeRaw(std::ostream& os, const CoreVertexF& v) { return writeRawVertex(os, v); }
std::ostream& writeRaw(std::ostream& os, const CoreVertexD& v) { return writeRawVertex(os, v); }
std::istream& readRaw(std::istream& is, CoreVertexF& v) { return readRawVertex(is, v); }
std::istream& readRaw(std::istream& is, CoreVertexD& v) { return readRawVertex(is, v); }

std::ostream& writeRaw(std::ostream& os, const CoreTriangleF& t) {
  for (const auto& v : t.v) writeRawVertex(os, v);
  return os;
}
std::ostream& writeRaw(std::ostream& os, const CoreTriangleD& t) {
  for (const auto& v : t.v) writeRawVertex(os, v);
  return os;
}
std::istream& readRaw(std::istream& is, CoreTriangleF& t) {
  for (auto& v : t.v) readRawVertex(is, v);
  return is;
}
std::istream& readRaw(std::istream& is, CoreTriangleD& t) {
  for (auto& v : t.v) readRawVertex(is, v);
  return is;
}

}  // namespace dadozur
