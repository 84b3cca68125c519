#include "graphics/TriangleOutput.h"

#include "geom/GeomKernel.h"
#include "geom/OTriangle.h"
#include "graphics/VisitorView.h"
#include "kernel/material_record.h"

#include <algorithm>

namespace {

constexpr double kTol = 1e-6;

// One Sutherland-Hodgman step against the plane z = h: keep the side
// below (keepBelow) or above it.
int32_t CutAt(const Punkt3D* in, const Punkt3D* inN, int32_t n, double h, bool keepBelow, Punkt3D* out, Punkt3D* outN) {
  int32_t m = 0;
  for (int32_t i = 0; i < n; ++i) {
    const Punkt3D& p = in[i];
    const Punkt3D& q = in[(i + 1) % n];
    const Punkt3D& pn = inN[i];
    const Punkt3D& qn = inN[(i + 1) % n];
    if ((p.z < h && h < q.z) || (q.z < h && h < p.z)) {
      const double t = (h - p.z) / (q.z - p.z);
      out[m] = p + (q - p) * t;
      outN[m] = pn + (qn - pn) * t;
      ++m;
    }
    if (keepBelow ? q.z <= h : q.z >= h) {
      out[m] = q;
      outN[m] = qn;
      ++m;
    }
  }
  return m;
}

void Fan(int32_t number, const Punkt3D* q, const Punkt3D* n, int32_t m, FaceSink& sink) {
  for (int32_t j = 1; j + 1 < m; ++j) {
    const Punkt3D c[3] = {q[0], q[j], q[j + 1]};
    const Punkt3D cn[3] = {n[0], n[j], n[j + 1]};
    sink.DrawTriangle(number, c, cn);
  }
}

}  // namespace

void OtrClipDepth(const OTriangle& engine, const Punkt3D corner[3], const Punkt3D normal[3], Punkt3D outCorner[5],
                  Punkt3D outNormal[5], int32_t& count) {
  for (int i = 0; i < 3; ++i) outCorner[i] = corner[i], outNormal[i] = normal[i];
  count = 3;
  const VisitorView* v = engine.visitor;
  if (!v || !v->View().IsRangeActive()) return;
  double lo = 0, hi = 0;
  v->View().GetRange(lo, hi);
  count = 0;
  const double zmin = std::min({corner[0].z, corner[1].z, corner[2].z});
  const double zmax = std::max({corner[0].z, corner[1].z, corner[2].z});
  if (zmin > hi + kTol || zmax < lo - kTol) return;
  if (zmin >= lo - kTol && zmax <= hi + kTol) {
    count = 3;
    return;
  }
  // A triangle cut by two planes keeps at most 5 corners; the steps work in
  // buffers with room to spare.
  Punkt3D a[8], an[8], b[8], bn[8];
  int32_t n = 3;
  for (int i = 0; i < 3; ++i) a[i] = corner[i], an[i] = normal[i];
  if (zmax > hi + kTol) {
    n = CutAt(a, an, n, hi, true, b, bn);
    for (int32_t i = 0; i < n; ++i) a[i] = b[i], an[i] = bn[i];
  }
  if (zmin < lo - kTol) {
    n = CutAt(a, an, n, lo, false, b, bn);
    for (int32_t i = 0; i < n; ++i) a[i] = b[i], an[i] = bn[i];
  }
  count = std::min<int32_t>(n, 5);
  for (int32_t i = 0; i < count; ++i) outCorner[i] = a[i], outNormal[i] = an[i];
}

void OtrRenderTriangles(OTriangle& engine, int32_t recordCount, const Punkt3D& normal, int32_t curved, int32_t type,
                        int32_t number, FaceSink& sink) {
  for (int32_t t = 0; 3 * t < recordCount - 2; ++t) {
    Punkt3D c[3], n[3];
    OtrTriangleCorners(t, normal, curved != 0, c, n);
    sink.SetBothSides(0);
    Punkt3D q[5], qn[5];
    int32_t m = 0;
    if (type == 3) sink.SetBothSides(1);
    if (type != 6) {
      OtrClipDepth(engine, c, n, q, qn, m);
      Fan(number, q, qn, m, sink);
    }
    if (type == 3 || type == 6) {
      const Punkt3D back[3] = {c[0], c[2], c[1]};
      const Punkt3D backN[3] = {n[0] * -1.0, n[2] * -1.0, n[1] * -1.0};
      OtrClipDepth(engine, back, backN, q, qn, m);
      Fan(number, q, qn, m, sink);
    }
  }
}

void OtrRenderFlaechen(OTriangle& engine, int32_t faceList, int32_t openingList, FaceSink& sink) {
  if (engine.normalsReady == 0) {
    for (int32_t i = 0; i < otrVertexCount && i < kOtrMaxVertices; ++i)
      if (!OtrSharpNormal(otrNormal[i])) NormalizePunkt3D(otrNormal[i]);
    engine.normalsReady = 1;
  }
  OtrEachTriangulatedFace(engine, faceList, openingList,
                          [&](const FlaecheFields& face, const Punkt3D& normal, int32_t records, int32_t, int32_t) {
                            const AoPar::FlMat m(face.iflpm > 0 ? face.iflpm : 0);
                            sink.SetColor(m.red / 255.0, m.green / 255.0, m.blue / 255.0, m.transparency / 100.0,
                                          m.reflection / 100.0);
                            sink.SetTexture(face.iflpm, face.ifglis, normal);
                            OtrRenderTriangles(engine, records, normal, face.iflnor, face.ifltyp, face.lfdnr, sink);
                          });
}
