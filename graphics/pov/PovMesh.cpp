// The meshes of a POV-Ray scene: one per building element, one line per
// triangle.

#include "graphics/pov/VisitorPov.h"
#include "kernel/views.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* PutTwo(char* p, uint32_t n) {
  std::memcpy(p, kTwoDigits + 2 * n, 2);
  return p + 2;
}

// The digits of a whole number, two at a time.
char* PutWhole(char* p, uint32_t w) {
  const int digits = 1 + (w >= 10) + (w >= 100) + (w >= 1000) + (w >= 10000) + (w >= 100000) + (w >= 1000000) +
                     (w >= 10000000) + (w >= 100000000) + (w >= 1000000000);
  char* d = p + digits;
  while (w >= 100) {
    d -= 2;
    std::memcpy(d, kTwoDigits + 2 * (w % 100), 2);
    w /= 100;
  }
  if (w >= 10) {
    d -= 2;
    std::memcpy(d, kTwoDigits + 2 * w, 2);
  } else {
    *--d = static_cast<char>('0' + w);
  }
  return p + digits;
}

char* PutWhole64(char* p, uint64_t w) {
  char digits[24];
  char* d = digits + sizeof digits;
  do {
    *--d = static_cast<char>('0' + w % 10);
    w /= 10;
  } while (w != 0);
  const std::size_t n = static_cast<std::size_t>(digits + sizeof digits - d);
  std::memcpy(p, d, n);
  return p + n;
}

// Writes a number as "%.6lf" does (the C locale's point, six decimals,
// the sign of a negative number that rounds to zero kept) at p; the end.
// The millionths are rounded in integers, unless the product lies too near
// a half (or the number is too large) to be sure of the rounding; those go
// the long way.
char* PutFixed(char* p, double v) {
  const double scaled = std::fabs(v) * 1e6 + 0.5;
  if (scaled < 9e15) {
    const uint64_t n = static_cast<uint64_t>(scaled);
    const double rest = scaled - static_cast<double>(n);
    if (rest > 1e-4 && rest < 1 - 1e-4) {
      if (std::signbit(v)) *p++ = '-';
      const uint64_t whole = n / 1000000;
      const uint32_t millionths = static_cast<uint32_t>(n - whole * 1000000);
      p = whole < 4000000000u ? PutWhole(p, static_cast<uint32_t>(whole)) : PutWhole64(p, whole);
      *p++ = '.';
      p = PutTwo(p, millionths / 10000);
      p = PutTwo(p, millionths / 100 % 100);
      return PutTwo(p, millionths % 100);
    }
  }
  const auto r = std::to_chars(p, p + 340, v, std::chars_format::fixed, 6);
  return r.ec == std::errc() ? r.ptr : p;
}

template <std::size_t N>
char* Put(char* p, const char (&text)[N]) {
  std::memcpy(p, text, N - 1);
  return p + N - 1;
}

char* PutVector(char* p, const Punkt3D& v) {
  *p++ = '<';
  p = PutFixed(p, v.x);
  p = Put(p, ", ");
  p = PutFixed(p, v.y);
  p = Put(p, ", ");
  p = PutFixed(p, v.z);
  *p++ = '>';
  return p;
}

char* PutPair(char* p, const double* uv) {
  *p++ = '<';
  p = PutFixed(p, uv[0]);
  p = Put(p, ", ");
  p = PutFixed(p, uv[1]);
  *p++ = '>';
  return p;
}

std::string VectorText(const Punkt3D& v) {
  char text[1100];
  return std::string(text, PutVector(text, v));
}

}  // namespace

void PovTriangleFromKernel(const double p1[3], const double p2[3], const double p3[3], const int32_t& uvFlag,
                           const double* matrix) {
  VisitorPov* v = PovActiveVisitor;
  if (!v) return;
  const Punkt3D a(p1[0], p1[1], p1[2]), b(p2[0], p2[1], p2[2]), c(p3[0], p3[1], p3[2]);
  if (uvFlag == 0 || !matrix) {
    v->WriteTriangle(a, b, c, nullptr);
    return;
  }
  double uv[6];
  const Punkt3D corners[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    double z = 0;
    TRAFPKT(matrix, corners[i].x, corners[i].y, corners[i].z, uv[2 * i], uv[2 * i + 1], z);
  }
  v->WriteTriangle(a, b, c, uv);
}

void VisitorPov::SetVertexNormals(const double* normals, int32_t smoothFlag) {
  if (normals)
    for (int i = 0; i < 3; ++i) vertexNormals[i] = {normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]};
  smooth = smoothFlag;
}

void VisitorPov::WriteTriangle(const Punkt3D& q1, const Punkt3D& q2, const Punkt3D& q3, const double* uv) {
  // The members of a placed symbol stand where its placement puts them;
  // their texture coordinates stay the definition's, so the texture moves
  // with them.
  Punkt3D p1 = q1, p2 = q2, p3 = q3;
  const Punkt3D* normals = vertexNormals;
  Punkt3D turnedNormals[3];
  if (symbolDepth > 0 && !modelMatrix.IsIdentity()) {
    modelMatrix.TransformPunkt(q1, p1);
    modelMatrix.TransformPunkt(q2, p2);
    modelMatrix.TransformPunkt(q3, p3);
    for (int i = 0; i < 3; ++i) {
      Punkt3D turned;
      modelMatrix.TransformVektor(vertexNormals[i], turned);
      const double l = LengthPunkt3D(turned);
      turnedNormals[i] = l > 0 ? Punkt3D{turned.x / l, turned.y / l, turned.z / l} : vertexNormals[i];
    }
    normals = turnedNormals;
  }
  Punkt3D n;
  NormalOf3Punkte(p1, p2, p3, n);
  const double length = LengthPunkt3D(n);
  if (length < 1e-10) return;
  if (length < 0.001) {
    const std::string a = VectorText(p1), b = VectorText(p2), c = VectorText(p3);
    if (a == b || a == c || b == c) return;
  }
  if (meshPending == 1) {
    WriteLine("%s", "");
    WriteLine("mesh {   // %s, %d, %d", meshLabel.c_str(), meshIds[0], meshIds[1]);
  }
  meshPending = 0;
  if (!file) return;
  // Nine numbers of at most 340 characters each and the texture's name.
  lineBuffer.resize(12 * 400 + PovCurrentTexture.size());
  char* const start = lineBuffer.data();
  char* p = start;
  if (smooth == 1) {
    p = Put(p, "  smooth_triangle { ");
    p = PutVector(p, p1);
    p = Put(p, ", ");
    p = PutVector(p, normals[0]);
    p = Put(p, ", ");
    p = PutVector(p, p2);
    p = Put(p, ", ");
    p = PutVector(p, normals[1]);
    p = Put(p, ", ");
    p = PutVector(p, p3);
    p = Put(p, ", ");
    p = PutVector(p, normals[2]);
  } else {
    p = Put(p, "  triangle { ");
    p = PutVector(p, p1);
    p = Put(p, ", ");
    p = PutVector(p, p2);
    p = Put(p, ", ");
    p = PutVector(p, p3);
    *p++ = ' ';
  }
  if (uv) {
    p = Put(p, "uv_vectors ");
    p = PutPair(p, uv);
    p = Put(p, ", ");
    p = PutPair(p, uv + 2);
    p = Put(p, ", ");
    p = PutPair(p, uv + 4);
    *p++ = ' ';
  }
  p = Put(p, "texture { ");
  std::memcpy(p, PovCurrentTexture.data(), PovCurrentTexture.size());
  p += PovCurrentTexture.size();
  p = Put(p, " } }\n");
  fwrite_unlocked(start, 1, static_cast<std::size_t>(p - start), file);
}

void VisitorPov::BeginMesh(const char* label, int32_t id1, int32_t id2) {
  if (meshDepth == 0) {
    meshPending = 1;
    meshLabel = label;
    meshIds[0] = id1;
    meshIds[1] = id2;
    PovNoShadowFlag = 0;
  }
  ++meshDepth;
}

void VisitorPov::EndMesh() {
  --meshDepth;
  if (meshDepth != 0 || meshPending != 0) return;
  if (PovNoShadowFlag == 1)
    WriteLine("hollow hollow_on no_shadow}   // %d, %d", meshIds[0], meshIds[1]);
  else
    WriteLine("hollow hollow_on}   // %d, %d", meshIds[0], meshIds[1]);
}
