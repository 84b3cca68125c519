#include "graphics/VisitorView.h"

#include "kernel/symbol_view_tests.h"

#include "graphics/VisitorExtent.h"
#include "kernel/module_line.h"
#include "kernel/views.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"

#include <cmath>

namespace {

constexpr double kTol = 1e-6;

bool BoxesDisjoint(const Box& a, const Box& b) {
  return a.xmin > b.xmax || a.ymin > b.ymax || b.xmin > a.xmax || b.ymin > a.ymax;
}

}  // namespace

namespace {
int32_t g_storeyBandSuspensions = 0;
}  // namespace

StoreyBandSuspension::StoreyBandSuspension() { ++g_storeyBandSuspensions; }

StoreyBandSuspension::~StoreyBandSuspension() { --g_storeyBandSuspensions; }

StoreyHeightRange CurrentStoreyHeightRange() {
  StoreyHeightRange range;
  const AGeschossTabelle* table = g_CurStoreyTable;
  if (g_storeyBandSuspensions == 0 && table && table->GetCurrent() != 0) {
    range.active = 1;
    table->GetReferenceRange(range.low, range.high);
  }
  return range;
}

namespace {

bool DisplayStoreyFilter(double& low, double& high) {
  const StoreyHeightRange r = CurrentStoreyHeightRange();
  low = r.low;
  high = r.high;
  return r.active != 0;
}

}  // namespace

void InstallExportStoreyFilter() { SetExportStoreyFilter(&DisplayStoreyFilter); }

void AView::SyncFromKernel() {
  GETANSMOD(viewKind, projection);
  GETANSGRENZ(viewId, depthRef, depthLow, depthHigh);
  sectionBelow = sectionAbove = 0.0;
  if (viewId == 3) GESCHSCHNITT(sectionBelow, sectionAbove);
  SyncRange();
}

void AView::SyncRange() {
  const StoreyHeightRange r = CurrentStoreyHeightRange();
  rangeActive = r.active != 0 ? 1 : 0;
  rangeLow = r.low;
  rangeHigh = r.high;
}

void AView::Clear() {
  projection = viewKind = viewId = 0;
  depthRef = depthLow = depthHigh = sectionBelow = sectionAbove = 0.0;
  rangeActive = 0;
  rangeLow = rangeHigh = 0.0;
}

void AView::SetDepthRef(double value) {
  depthRef = value;
  SETANSREF(value);
}

VisitorView::VisitorView() : view(new AView) { VisitorView::Reset(); }

VisitorView::~VisitorView() { delete view; }

int32_t VisitorView::Reset() {
  Visitor3D::Reset();
  transformKind = 0;
  modelTransformed = 0;
  modelMatrix.SetIdentity();
  importMatrix.SetIdentity();
  viewMatrix.SetIdentity();
  viewInverse.SetIdentity();
  combined.SetIdentity();
  view->Clear();
  clipBox.SetEmpty();
  defaultColour = 1;
  defaultLineType = 1;
  return 1;
}

int32_t VisitorView::SetClipBox(const Box& box) {
  clipBox = box;
  return ClipBoxChanged();
}

void VisitorView::SetModelMatrix(const Trafo3D& matrix, int recombine) {
  modelMatrix = matrix;
  if (recombine) Recombine();
}

void VisitorView::SetViewMatrix(const Trafo3D& matrix, int recombine) {
  viewMatrix = matrix;
  if (matrix.IsIdentity())
    viewInverse.SetIdentity();
  else
    matrix.GetInverse(viewInverse);
  if (recombine) Recombine();
}

void VisitorView::LoadViewMatrices() {
  double kernel[16];
  GETANSMAT(kernel);
  SetViewMatrix(Trafo3D::FromKernelMatrix(kernel), 1);
  view->SyncFromKernel();
}

void VisitorView::Classify() {
  if (combined.IsIdentity())
    transformKind = 0;
  else if (std::fabs(combined.m[2]) < 1e-12 && std::fabs(combined.m[6]) < 1e-12 && std::fabs(combined.m[8]) < 1e-12 &&
           std::fabs(combined.m[9]) < 1e-12)
    transformKind = 1;
  else
    transformKind = 2;
  modelTransformed = modelMatrix.IsIdentity() ? 0 : 1;
}

void VisitorView::Recombine() {
  combined = viewMatrix * modelMatrix;
  Classify();
  ClipBoxChanged();
}

int32_t VisitorView::IsDepthLimitedView() const {
  const int32_t k = view->viewKind;
  return k == 5 || k == 6 || k == 8 ? 1 : 0;
}

int32_t VisitorView::ClipToRange(Punkt3D& a, Punkt3D& b) {
  double lo = 0.0, hi = 0.0;
  view->GetRange(lo, hi);
  Punkt3D wa, wb;
  viewInverse.TransformPunkt(a, wa);
  viewInverse.TransformPunkt(b, wb);
  for (Punkt3D* w : {&wa, &wb}) {
    if (std::fabs(w->z - lo) < kTol)
      w->z = lo;
    else if (std::fabs(w->z - hi) < kTol)
      w->z = hi;
  }
  int32_t result = 0;
  CLIPLIN3D(wa.x, wa.y, wa.z, wb.x, wb.y, wb.z, lo, hi, result);
  if (result < 0) return 0;
  viewMatrix.TransformPunkt(wa, a);
  viewMatrix.TransformPunkt(wb, b);
  return 1;
}

int32_t VisitorView::ProjectPoint(const Punkt3D& in, Punkt3D& out) {
  Punkt3D p = in;
  if (transformKind != 0) combined.TransformPunkt(in, p);
  return ProjectViewPoint(p, out);
}

int32_t VisitorView::ProjectViewPoint(const Punkt3D& in, Punkt3D& out) {
  out = in;
  if (view->IsRangeActive()) {
    Punkt3D a = in, b = in;
    if (ClipToRange(a, b) == 0) return 0;
    out = a;
  }
  if (IsDepthLimitedView()) {
    double z = out.z;
    if (std::fabs(z) < kTol) z = 0.0;
    const double upper = view->projection == 1 ? 0.0 : view->depthHigh;
    if (z < view->depthLow || z > upper) return 0;
  }
  if (view->projection != 0) PROJPKT(out.x, out.y, out.z);
  return 1;
}

int32_t VisitorView::ClipSegment(const Punkt3D& a, const Punkt3D& b, Punkt3D& outA, Punkt3D& outB) {
  Punkt3D p = a, q = b;
  if (view->IsRangeActive() && ClipToRange(p, q) == 0) return 0;
  if (std::fabs(p.z) < kTol) p.z = 0.0;
  if (std::fabs(q.z) < kTol) q.z = 0.0;
  int32_t result = 0;
  if (view->projection == 1) {
    CLIPLINFENST(p.x, p.y, p.z, q.x, q.y, q.z, result);
    if (result < 0) return 0;
  } else if (view->viewId != 0) {
    if (NearlyEqual(p.z, view->depthLow)) p.z = view->depthLow;
    if (NearlyEqual(q.z, view->depthLow)) q.z = view->depthLow;
    CLIPLIN3D(p.x, p.y, p.z, q.x, q.y, q.z, view->depthLow, view->depthHigh, result);
    if (result < 0) return 0;
  }
  if (view->projection != 0) {
    PROJPKT(p.x, p.y, p.z);
    PROJPKT(q.x, q.y, q.z);
  }
  outA = p;
  outB = q;
  return 1;
}

int32_t VisitorView::ClipModelSegment(const Punkt3D& a, const Punkt3D& b, Punkt3D& outA, Punkt3D& outB) {
  if (transformKind == 0) return ClipSegment(a, b, outA, outB);
  Punkt3D p, q;
  combined.TransformPunkt(a, p);
  combined.TransformPunkt(b, q);
  return ClipSegment(p, q, outA, outB);
}

int32_t VisitorView::PointInRange(const Punkt3D& point) {
  if (view->IsRangeActive() == 0) return 1;
  Punkt3D w;
  modelMatrix.TransformPunkt(point, w);
  return w.z > view->rangeHigh + kTol || w.z <= view->rangeLow + kTol ? 0 : 1;
}

int32_t VisitorView::HeightsInRange(double zmin, double zmax, double low, double high) {
  // A flat item lying on either bound belongs to the band: a door's swing drawn at the
  // storey's floor stays in that storey's plan.
  if (std::fabs(zmin - zmax) < kTol) return zmin <= high + kTol && zmax >= low - kTol ? 1 : 0;
  return zmin < high - kTol && zmax > low + kTol ? 1 : 0;
}

int32_t VisitorView::PointsVisible(const Punkt3D in[4], Punkt3D out[4]) {
  if (view->IsRangeActive()) {
    for (int i = 0; i < 4; ++i) {
      Punkt3D w;
      modelMatrix.TransformPunkt(in[i], w);
      if (w.z > view->rangeHigh + kTol || w.z <= view->rangeLow + kTol) return 0;
    }
  }
  for (int i = 0; i < 4; ++i)
    if (ProjectPoint(in[i], out[i]) == 0) return 0;
  return 1;
}

int32_t VisitorView::BoxVisible(const Punkt3D corner[8]) {
  static constexpr int kAlways[4][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}};
  static constexpr int kMore[8][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 0}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  Box box;
  const auto edge = [&](int i, int j) {
    Punkt3D a = corner[i], b = corner[j];
    if (transformKind != 0) {
      combined.TransformPunkt(corner[i], a);
      combined.TransformPunkt(corner[j], b);
    }
    Punkt3D ca, cb;
    if (ClipSegment(a, b, ca, cb) == 0) return;
    box.Extend(ca.x, ca.y);
    box.Extend(cb.x, cb.y);
  };
  for (const auto& e : kAlways) edge(e[0], e[1]);
  if (view->IsRangeActive() || IsDepthLimitedView())
    for (const auto& e : kMore) edge(e[0], e[1]);
  if (box.IsEmpty()) return 0;
  if (!clipBox.IsEmpty() && BoxesDisjoint(box, clipBox)) return 0;
  return 1;
}

int32_t VisitorView::BlockInView(const int32_t* lists, int32_t count) {
  if (view->IsRangeActive() == 0) return 1;
  double lo = 0.0, hi = 0.0;
  view->GetRange(lo, hi);
  VisitorExtent extent(0);
  extent.SetModelMatrix(modelMatrix, 1);
  for (int32_t i = 0; i < count; ++i) extent.VisitList(lists[i], 0);
  const double zmin = extent.extent.zmin, zmax = extent.extent.zmax;
  bool outside;
  if (std::fabs(zmax - zmin) < kTol)
    outside = zmin > hi + kTol || zmax < lo - kTol;
  else
    outside = zmin >= hi - kTol || zmax <= lo + kTol;
  if (outside) return 0;
  int32_t result = 1;
  if (zmin <= lo - kTol && zmax > lo + kTol) result |= 2;
  if (zmin < hi - kTol && zmax >= hi + kTol) result |= 4;
  return result;
}

ModelTransformScope::ModelTransformScope(VisitorView& visitor, const Trafo3D& placement, int isImport)
    : m_visitor(visitor), m_model(visitor.modelMatrix), m_import(visitor.importMatrix), m_combined(visitor.combined) {
  visitor.SetModelMatrix(visitor.modelMatrix * placement, 1);
  if (isImport) visitor.importMatrix = visitor.modelMatrix;
}

ModelTransformScope::~ModelTransformScope() {
  m_visitor.modelMatrix = m_model;
  m_visitor.importMatrix = m_import;
  m_visitor.combined = m_combined;
  m_visitor.Classify();
  m_visitor.ClipBoxChanged();
}

ViewStateScope::ViewStateScope(VisitorView& visitor, int32_t viewId, double depthLow, double depthHigh,
                               int disableRange)
    : m_visitor(visitor),
      m_id(visitor.view->viewId),
      m_low(visitor.view->depthLow),
      m_high(visitor.view->depthHigh),
      m_enabled(visitor.view->enabled) {
  GETANSGRENZ(m_kernelId, m_kernelRef, m_kernelLow, m_kernelHigh);
  if (viewId >= 0) {
    visitor.view->viewId = viewId;
    visitor.view->depthLow = depthLow;
    visitor.view->depthHigh = depthHigh;
    SETANSGRENZ(viewId, depthLow, depthHigh);
  }
  if (disableRange) visitor.view->enabled = 0;
}

ViewStateScope::~ViewStateScope() {
  AView& v = *m_visitor.view;
  v.enabled = m_enabled;
  v.viewId = m_id;
  v.depthLow = m_low;
  v.depthHigh = m_high;
  SETANSGRENZ(m_kernelId, m_kernelLow, m_kernelHigh);
}
