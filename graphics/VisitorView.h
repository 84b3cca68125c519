#pragma once

#include "geom/Box.h"
#include "geom/Punkt3D.h"
#include "geom/Trafo3D.h"
#include "graphics/Visitor3D.h"

#include <bit>
#include <cmath>
#include <cstdint>

// The view a visitor sees the model in: projection, view kind and id, the
// depth limits, the storey's section offsets and the storey height range.
class AView {
 public:
  AView() = default;
  virtual ~AView() = default;

  // 1 when the height range applies and is switched on.
  virtual int32_t IsRangeActive() const { return enabled != 0 && rangeActive != 0 ? 1 : 0; }
  virtual void GetRange(double& low, double& high) const {
    low = rangeLow;
    high = rangeHigh;
  }

  // Kinds, projection, id, depths and section offsets of the kernel's current
  // view, then the height range.
  void SyncFromKernel();
  // The storey height range only.
  void SyncRange();
  void SetEnabled(int32_t flag) { enabled = flag != 0 ? 1 : 0; }
  void Clear();
  void GetViewLimits(int32_t& id, double& low, double& high) const {
    id = viewId;
    low = depthLow;
    high = depthHigh;
  }
  // Sets the reference depth here and in the kernel.
  void SetDepthRef(double value);

  int32_t projection = 0;  // 0 parallel, 1 central, 2 oblique
  int32_t viewKind = 0;    // 0 top, 1..4 sides, 6 section, 8 floor plan
  int32_t viewId = 0;      // 3: the view has a storey section
  double depthRef = 0.0;
  double depthLow = 0.0;
  double depthHigh = 0.0;
  double sectionBelow = 0.0;
  double sectionAbove = 0.0;
  int32_t rangeActive = 0;
  double rangeLow = 0.0;
  double rangeHigh = 0.0;
  int32_t enabled = 1;
};

// The height band the display restricts to while it is switched on: the
// band of the current storey of the current storey table, with its shown
// neighbours; none while "Alles" is current.
struct StoreyHeightRange {
  int32_t active = 0;
  double low = 0.0;
  double high = 0.0;
};
StoreyHeightRange CurrentStoreyHeightRange();

// While one lives, no view is restricted to the current storey's band: the
// renewal of stored drawings works with a storey whose band the drawing's
// record does not hold.
class StoreyBandSuspension {
 public:
  StoreyBandSuspension();
  ~StoreyBandSuspension();
  StoreyBandSuspension(const StoreyBandSuspension&) = delete;
  StoreyBandSuspension& operator=(const StoreyBandSuspension&) = delete;
};
// Makes that range the storey filter of the 2D export (EXPHOEHETEST).
void InstallExportStoreyFilter();

// A visitor that knows where the model is seen from: the view state, the
// model and view matrices and a clip box in view coordinates, with the
// geometric tests every drawing, picking and exporting visitor relies on.
class VisitorView : public Visitor3D {
 public:
  VisitorView();
  ~VisitorView() override;

  int32_t Reset() override;
  virtual int32_t SetClipBox(const Box& box);
  virtual int32_t PointsVisible(const Punkt3D in[4], Punkt3D out[4]);
  virtual int32_t BoxVisible(const Punkt3D corner[8]);
  // Called after every change of the clip box or of the matrices.
  virtual int32_t ClipBoxChanged() { return 0; }

  AView& View() { return *view; }
  const AView& View() const { return *view; }
  const Box& ClipBox() const { return clipBox; }

  void SetModelMatrix(const Trafo3D& matrix, int recombine);
  void SetViewMatrix(const Trafo3D& matrix, int recombine);
  // The kernel's current view matrix and view state.
  void LoadViewMatrices();

  // Model point to view point; 0 when the height range or the depth
  // limits reject it.
  int32_t ProjectPoint(const Punkt3D& in, Punkt3D& out);
  // The same for a point already in view coordinates.
  int32_t ProjectViewPoint(const Punkt3D& in, Punkt3D& out);
  // Whether ProjectViewPoint takes every point as it is: no height range,
  // no depth limits, a parallel projection.
  bool ProjectsViewPointsAsTheyAre() const {
    return view->IsRangeActive() == 0 && IsDepthLimitedView() == 0 && view->projection == 0;
  }
  // A segment in view coordinates clipped and projected; 0 when nothing remains.
  int32_t ClipSegment(const Punkt3D& a, const Punkt3D& b, Punkt3D& outA, Punkt3D& outB);
  // ClipSegment's result at once for a segment it keeps whole and need not
  // project: a parallel projection without height range, both ends within
  // the depth limits where the view has them. False when the segment needs
  // the whole of ClipSegment (the ends then untouched).
  [[gnu::always_inline]] bool TakeSegmentWhole(const Punkt3D& a, const Punkt3D& b, Punkt3D& outA, Punkt3D& outB) const {
    if (view->projection != 0 || view->IsRangeActive() != 0) return false;
    Punkt3D p = a, q = b;
    if (std::fabs(p.z) < kDepthTol) p.z = 0.0;
    if (std::fabs(q.z) < kDepthTol) q.z = 0.0;
    if (view->viewId != 0) {
      if (NearlyEqual(p.z, view->depthLow)) p.z = view->depthLow;
      if (NearlyEqual(q.z, view->depthLow)) q.z = view->depthLow;
      if (!WithinDepth(p) || !WithinDepth(q)) return false;
    }
    outA = p;
    outB = q;
    return true;
  }
  // Whether TakeSegmentWhole would give the segment back as it is: ends at
  // depths it keeps (no snapping to zero or to the lower depth limit). Such
  // a segment is drawn from the caller's points: a copy read back at once in
  // wider loads than it was written in would stall on the store.
  [[gnu::always_inline]] bool KeepsSegmentAsItIs(const Punkt3D& a, const Punkt3D& b) const {
    if (view->projection != 0 || view->IsRangeActive() != 0) return false;
    if (!DepthKept(a.z) || !DepthKept(b.z)) return false;
    if (view->viewId == 0) return true;
    return DepthKeptAtLimit(a.z) && DepthKeptAtLimit(b.z) && WithinDepth(a) && WithinDepth(b);
  }
  // The same for a segment in model coordinates.
  int32_t ClipModelSegment(const Punkt3D& a, const Punkt3D& b, Punkt3D& outA, Punkt3D& outB);
  // A model point against the height range.
  int32_t PointInRange(const Punkt3D& point);
  static int32_t HeightsInRange(double zmin, double zmax, double low, double high);
  // The height-range test of a block or symbol given by its lists: 0
  // outside, else 1 with bit 2 when it reaches below and bit 4 above.
  int32_t BlockInView(const int32_t* lists, int32_t count);
  int32_t IsDepthLimitedView() const;
  int32_t IsViewKind8() const { return view->viewKind == 8 ? 1 : 0; }
  // A curve's centre and axes (u, v) under combined.
  void TransformFrame(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, Punkt3D& c, Punkt3D& a,
                      Punkt3D& b) const {
    combined.TransformPunkt(centre, c);
    combined.TransformVektor(u, a);
    combined.TransformVektor(v, b);
  }

  AView* view;
  Trafo3D modelMatrix;
  Trafo3D importMatrix;
  Trafo3D viewMatrix;
  Trafo3D viewInverse;
  Trafo3D combined;
  Box clipBox;
  // 0 combined is the identity, 1 it keeps the view plane, 2 otherwise.
  int32_t transformKind = 0;
  int32_t modelTransformed = 0;
  int32_t defaultColour = 1;
  int32_t defaultLineType = 1;

 protected:
  friend class ModelTransformScope;
  void Recombine();
  // transformKind and modelTransformed from the matrices.
  void Classify();

 private:
  // Depths this near zero count as zero.
  static constexpr double kDepthTol = 1e-6;
  // A depth that TakeSegmentWhole leaves as it is (+0 stays, -0 becomes +0).
  static bool DepthKept(double z) { return std::fabs(z) >= kDepthTol || std::bit_cast<uint64_t>(z) == 0; }
  bool DepthKeptAtLimit(double z) const { return z == view->depthLow || !NearlyEqual(z, view->depthLow); }
  // Within the depth clip's region: its x range (far beyond any drawing)
  // and the depth limits, bounds included.
  bool WithinDepth(const Punkt3D& p) const {
    constexpr double kFarX = 1e10;
    return p.x >= -kFarX && p.x <= kFarX && p.z >= view->depthLow && p.z <= view->depthHigh;
  }
  // Height-range clip of a view segment through world coordinates; 0 when rejected.
  int32_t ClipToRange(Punkt3D& a, Punkt3D& b);
};

// One placement for its lifetime: the model matrix is multiplied by it.
class ModelTransformScope {
 public:
  ModelTransformScope(VisitorView& visitor, const Trafo3D& placement, int isImport);
  ~ModelTransformScope();
  ModelTransformScope(const ModelTransformScope&) = delete;
  ModelTransformScope& operator=(const ModelTransformScope&) = delete;

 private:
  VisitorView& m_visitor;
  Trafo3D m_model;
  Trafo3D m_import;
  Trafo3D m_combined;
};

// Switches the kernel's and the visitor's view id and depth limits (a view
// id below 0 keeps them) and, when asked, the height range off, for its
// lifetime.
class ViewStateScope {
 public:
  ViewStateScope(VisitorView& visitor, int32_t viewId, double depthLow, double depthHigh, int disableRange);
  ~ViewStateScope();
  ViewStateScope(const ViewStateScope&) = delete;
  ViewStateScope& operator=(const ViewStateScope&) = delete;

 private:
  VisitorView& m_visitor;
  int32_t m_kernelId = 0;
  double m_kernelRef = 0.0, m_kernelLow = 0.0, m_kernelHigh = 0.0;
  int32_t m_id;
  double m_low, m_high;
  int32_t m_enabled;
};
