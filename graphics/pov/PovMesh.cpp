// The meshes of a POV-Ray scene: one per building element, one line per
// triangle.

#include "graphics/pov/VisitorPov.h"
#include "kernel/views.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Appends a number as "%.6lf" does (the C locale's point, six decimals).
void AppendFixed(std::string& out, double v) {
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 6);
  if (r.ec == std::errc())
    out.append(text, r.ptr);
  else
    out += "0.000000";
}

void AppendVector(std::string& out, const Punkt3D& p) {
  out += '<';
  AppendFixed(out, p.x);
  out += ", ";
  AppendFixed(out, p.y);
  out += ", ";
  AppendFixed(out, p.z);
  out += '>';
}

void AppendPair(std::string& out, const double* uv) {
  out += '<';
  AppendFixed(out, uv[0]);
  out += ", ";
  AppendFixed(out, uv[1]);
  out += '>';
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

void VisitorPov::WriteTriangle(const Punkt3D& p1, const Punkt3D& p2, const Punkt3D& p3, const double* uv) {
  Punkt3D n;
  NormalOf3Punkte(p1, p2, p3, n);
  const double length = LengthPunkt3D(n);
  if (length < 1e-10) return;
  if (length < 0.001) {
    std::string t[3];
    const Punkt3D* p[3] = {&p1, &p2, &p3};
    for (int i = 0; i < 3; ++i) AppendVector(t[i], *p[i]);
    if (t[0] == t[1] || t[0] == t[2] || t[1] == t[2]) return;
  }
  if (meshPending == 1) {
    WriteLine("%s", "");
    WriteLine("mesh {   // %s, %d, %d", meshLabel.c_str(), meshIds[0], meshIds[1]);
  }
  meshPending = 0;
  if (!file) return;
  std::string line;
  line.reserve(uv ? 320 : 220);
  if (smooth == 1) {
    line += "  smooth_triangle { ";
    AppendVector(line, p1);
    line += ", ";
    AppendVector(line, vertexNormals[0]);
    line += ", ";
    AppendVector(line, p2);
    line += ", ";
    AppendVector(line, vertexNormals[1]);
    line += ", ";
    AppendVector(line, p3);
    line += ", ";
    AppendVector(line, vertexNormals[2]);
  } else {
    line += "  triangle { ";
    AppendVector(line, p1);
    line += ", ";
    AppendVector(line, p2);
    line += ", ";
    AppendVector(line, p3);
    line += ' ';
  }
  if (uv) {
    line += "uv_vectors ";
    AppendPair(line, uv);
    line += ", ";
    AppendPair(line, uv + 2);
    line += ", ";
    AppendPair(line, uv + 4);
    line += ' ';
  }
  line += "texture { ";
  line += PovCurrentTexture;
  line += " } }\n";
  std::fwrite(line.data(), 1, line.size(), file);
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
