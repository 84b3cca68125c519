// The meshes of a POV-Ray scene: one per building element, one line per
// triangle.

#include "graphics/pov/VisitorPov.h"
#include "kernel/views.h"
#include "platform/fixed6.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

template <std::size_t N>
char* Put(char* p, const char (&text)[N]) {
  std::memcpy(p, text, N - 1);
  return p + N - 1;
}

char* PutVector(char* p, const Punkt3D& v, tirk::platform::Fixed6Cache& numbers) {
  *p++ = '<';
  p = numbers.Put(p, v.x);
  p = Put(p, ", ");
  p = numbers.Put(p, v.y);
  p = Put(p, ", ");
  p = numbers.Put(p, v.z);
  *p++ = '>';
  return p;
}

char* PutPair(char* p, const double* uv, tirk::platform::Fixed6Cache& numbers) {
  *p++ = '<';
  p = numbers.Put(p, uv[0]);
  p = Put(p, ", ");
  p = numbers.Put(p, uv[1]);
  *p++ = '>';
  return p;
}

std::string VectorText(const Punkt3D& v, tirk::platform::Fixed6Cache& numbers) {
  char text[1100];
  return std::string(text, PutVector(text, v, numbers));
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
  // The normal as NormalOf3Punkte makes it, here where it is used.
  const Punkt3D u = p2 - p1, w = p3 - p1;
  const Punkt3D n(u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x);
  // Most triangles are plainly large enough, without the root.
  if (!(n.LengthSq() > 1.21e-6)) {
    const double length = LengthPunkt3D(n);
    if (length < 1e-10) return;
    if (length < 0.001) {
      const std::string a = VectorText(p1, *numberTexts), b = VectorText(p2, *numberTexts),
                        c = VectorText(p3, *numberTexts);
      if (a == b || a == c || b == c) return;
    }
  }
  if (meshPending == 1) {
    WriteLine("%s", "");
    WriteLine("mesh {   // %s, %d, %d", meshLabel.c_str(), meshIds[0], meshIds[1]);
  }
  meshPending = 0;
  if (!file) return;
  // Nine numbers of at most 340 characters each and the texture's name,
  // behind the triangles before it.
  const std::size_t most = 12 * 400 + PovCurrentTexture.size();
  if (sceneText.size() - sceneTextUsed < most) {
    FlushSceneText();
    if (sceneText.size() < kSceneTextBytes + most) sceneText.resize(kSceneTextBytes + most);
  }
  tirk::platform::Fixed6Cache& numbers = *numberTexts;
  char* const start = sceneText.data() + sceneTextUsed;
  char* p = start;
  if (smooth == 1) {
    p = Put(p, "  smooth_triangle { ");
    p = PutVector(p, p1, numbers);
    p = Put(p, ", ");
    p = PutVector(p, normals[0], numbers);
    p = Put(p, ", ");
    p = PutVector(p, p2, numbers);
    p = Put(p, ", ");
    p = PutVector(p, normals[1], numbers);
    p = Put(p, ", ");
    p = PutVector(p, p3, numbers);
    p = Put(p, ", ");
    p = PutVector(p, normals[2], numbers);
  } else {
    p = Put(p, "  triangle { ");
    p = PutVector(p, p1, numbers);
    p = Put(p, ", ");
    p = PutVector(p, p2, numbers);
    p = Put(p, ", ");
    p = PutVector(p, p3, numbers);
    *p++ = ' ';
  }
  if (uv) {
    p = Put(p, "uv_vectors ");
    p = PutPair(p, uv, numbers);
    p = Put(p, ", ");
    p = PutPair(p, uv + 2, numbers);
    p = Put(p, ", ");
    p = PutPair(p, uv + 4, numbers);
    *p++ = ' ';
  }
  p = Put(p, "texture { ");
  std::memcpy(p, PovCurrentTexture.data(), PovCurrentTexture.size());
  p += PovCurrentTexture.size();
  p = Put(p, " } }\n");
  sceneTextUsed += static_cast<std::size_t>(p - start);
  if (sceneTextUsed >= kSceneTextBytes) FlushSceneText();
}

void VisitorPov::FlushSceneText() {
  if (file && sceneTextUsed > 0) {
    // A full buffer goes to the file without a copy through the stream's.
    if (sceneTextUsed >= kSceneTextBytes) std::fflush(file);
    fwrite_unlocked(sceneText.data(), 1, sceneTextUsed, file);
  }
  sceneTextUsed = 0;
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
