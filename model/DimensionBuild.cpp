#include "model/DimensionBuild.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "kernel/arc_pieces.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_frame.h"
#include "kernel/figure_cuts.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "model/AoBemassung.h"
#include "model/AoLine.h"
#include "model/BemText.h"
#include "model/DimensionArrays.h"
#include "model/FigureKernel.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr double kSame = 1e-6;
constexpr double kTwoPi = 6.283185307179586476925286766559;

KernelDimensionBlock& B() { return CBEMA; }

int32_t Low16(int32_t w) { return static_cast<int16_t>(w & 0xffff); }

void LocalXY(int32_t n, double& x, double& y) {
  double z = 0;
  GETPKTD(n, x, y, z);
}

// Reference points of a record into the work block (count kept).
void LoadRefs(int32_t handle) { B().refCount = LoadIntsTo1(handle, B().refPoints, kDimMaxRefPoints); }

void SaveFrame() {
  for (int i = 1; i <= 3; ++i) B().savedFrame[i] = B().refPoints[i];
}

// Any reference point with a tag above 0, or any measured point the
// operation touched or whose element is gone.
bool Changed(int32_t refFrom, int32_t refTo) {
  const KernelDimensionBlock& b = B();
  for (int32_t i = refFrom; i <= refTo && i <= b.refCount; ++i)
    if (b.refPoints[i] > 0 && PKTGETTAG(b.refPoints[i]) > 0) return true;
  for (int32_t i = 1; i <= b.recCount; ++i)
    if (b.recPoints[i] > 0 && !DimPointUnchanged(b.recPoints[i])) return true;
  return false;
}

// Step 4 of every update: the record's points followed to their
// replacements (also in the record array), points whose element is gone
// dropped. The callback takes the record index of each appended point.
struct Compacted {
  bool dropped = false;
  int32_t replaced = 0;
};

template <class Append>
Compacted CompactPoints(Append append) {
  KernelDimensionBlock& b = B();
  b.NPKT = 0;
  Compacted r;
  for (int32_t i = 1; i <= b.recCount; ++i) {
    int32_t& p = b.recPoints[i];
    int32_t use = 0, tag = 0;
    if (p > 0) PKTGETUSE(p, use, tag);
    if (p > 0 && tag > 0) {
      p = tag;
      ++r.replaced;
    } else if (p <= 0 || use == 0) {
      r.dropped = true;
      continue;
    }
    b.newPoints[++b.NPKT] = p;
    append(i, b.NPKT);
  }
  return r;
}

// New points at the local positions of saved frame points 1 to 3 moved by (sx, sy).
void NewFramePoints(double sx, double sy, int32_t out[3]) {
  for (int i = 0; i < 3; ++i) {
    double x = 0, y = 0;
    LocalXY(B().savedFrame[i + 1], x, y);
    PKTNEULOK(x + sx, y + sy, 0.0, out[i]);
  }
}

int32_t CopyText(int32_t h) { return h > 0 ? MEMCOPYI(h) : 0; }

int32_t MakeObject(int32_t obj, int32_t typeCode, int32_t record) {
  int32_t made = 0;
  NEWOBJ(made, 2, typeCode, 1, record);
  if (obj > 0) IDXSETTAG(obj, made);
  return made;
}

// A copied record entered as an object; first rebuilt by the kind's rebuild
// routine (the copy then deleted) when that makes a new record.
template <class Rebuild, class Delete>
int32_t MakeRebuiltObject(int32_t obj, int32_t typeCode, int32_t copy, Rebuild rebuild, Delete del) {
  int32_t rebuilt = 0;
  rebuild(copy, rebuilt);
  if (rebuilt > 0) {
    del(copy);
    copy = rebuilt;
  }
  return MakeObject(obj, typeCode, copy);
}

// The style words from the record's style array (words 1 on), the rest 0;
// the words loaded.
template <std::size_t N>
int32_t LoadStyle(int32_t style, int32_t (&params)[N], int32_t words) {
  for (int32_t& w : params) w = 0;
  return LoadIntsTo1(style, params, words);
}

// The record's own and measured points into the work block; whether any of
// its own points moved.
bool FrameMoved(int32_t own, int32_t points) {
  KernelDimensionBlock& b = B();
  LoadRefs(own);
  b.recCount = LoadIntsTo1(points, b.recPoints, kDimMaxPoints);
  return Changed(1, b.refCount);
}

// The fields of an angle or opening dimension record (WK, FK): one text.
struct OneTextRecord {
  int32_t layer = 0, view = 0, style = 0, own = 0, points = 0, text = 0;
};
template <class Get>
OneTextRecord ReadOneText(Get get, int32_t record) {
  OneTextRecord r;
  get(record, r.layer, r.view, r.style, r.own, r.points, r.text);
  return r;
}
// Its own and measured points and its text into the work block.
void LoadOneText(const OneTextRecord& r) {
  KernelDimensionBlock& b = B();
  LoadRefs(r.own);
  b.NPKT = LoadIntsTo1(r.points, b.newPoints, kDimMaxPoints);
  b.newTexts[1] = r.text;
}

// The two points of the first line of a figure list.
void ChordEnds(int32_t figures, int32_t ends[2]) {
  ends[0] = ends[1] = 0;
  const int32_t obj = figures > 0 ? LISVAL(figures) : 0;
  if (obj <= 0) return;
  int32_t cls = 0, type = 0, activity = 0, rec = 0, pen = 0, lineType = 0;
  GETOBJ(obj, cls, type, activity, rec);
  if (rec > 0) GETLIN(rec, pen, lineType, ends);
}

}  // namespace

// ------------------------------------------------------------ chain

void MKBILDEN(int32_t& record, const int32_t& viewCode) {
  KernelDimensionBlock& b = B();
  record = 0;
  const int32_t layer = b.layer;
  if (b.NPKT < 2) {
    PUTMK(record, layer, viewCode, 0, 0, 0, 0, 0, 0);
    return;
  }
  BEMSORT();
  const int32_t n = b.NPKT;
  const double d1 = b.newDist[1], dn = b.newDist[n];
  int32_t a = 0, e = 0;
  PKTNEULOK(d1 * b.dirX, d1 * b.dirY, 0.0, a);
  PKTNEULOK(dn * b.dirX, dn * b.dirY, 0.0, e);
  b.pen = Low16(b.chainParams[11]);
  int32_t line = 0;
  const int32_t ends[2] = {a, e};
  PUTLIN(line, b.pen, 1, ends);
  int32_t figures = LISPUSH(0, line);
  const double o = ParamReal(b.chainParams, 19);
  if (o > 0) {
    PKTREF(a);
    PKTREF(e);
    int32_t e1 = 0, e2 = 0;
    PKTNEULOK((d1 - o) * b.dirX, (d1 - o) * b.dirY, 0.0, e1);
    PKTNEULOK((dn + o) * b.dirX, (dn + o) * b.dirY, 0.0, e2);
    const int32_t first[2] = {e1, a}, last[2] = {e, e2};
    PUTLIN(line, b.pen, 1, first);
    figures = LISPUSH(figures, line);
    PUTLIN(line, b.pen, 1, last);
    figures = LISPUSH(figures, line);
    REVLIS(figures);
  }
  const int32_t style = StoreIntsFrom1(b.chainParams, kChainParamWords);
  for (int32_t i = 2; i <= n; ++i) b.newDist[i] -= d1;
  b.newDist[1] = 0;
  const int32_t distances = StoreRealsFrom1(b.newDist, n);
  const int32_t points = StoreIntsFrom1(b.newPoints, n);
  const double sx = d1 * b.dirX, sy = d1 * b.dirY;
  int32_t own[5] = {};
  NewFramePoints(sx, sy, own + 1);
  PKTNEULOK(b.dirX + sx, b.dirY + sy, 0.0, own[4]);
  const int32_t refs = StoreIntsFrom1(own, 4);
  const int32_t texts = StoreIntsFrom1(b.newTexts, n);
  PUTMK(record, layer, viewCode, figures, style, refs, distances, points, texts);
}

namespace {

// Reads a chain record (MK or BK) into the work block; the figure list out.
template <class Get>
int32_t LoadChain(Get get, int32_t record, int32_t& viewCode) {
  KernelDimensionBlock& b = B();
  int32_t layer = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
  get(record, layer, viewCode, figures, style, own, dist, points, texts);
  LoadStyle(style, b.chainParams, kChainParamWords);
  LoadRefs(own);
  LoadRealsTo1(dist, b.newDist, kDimMaxPoints);
  b.NPKT = LoadIntsTo1(points, b.newPoints, kDimMaxPoints);
  for (int32_t i = 1; i <= b.NPKT; ++i) b.newTexts[i] = 0;
  LoadIntsTo1(texts, b.newTexts, kDimMaxPoints);
  SaveFrame();
  BEMRAHMEN();
  b.layer = layer;
  return figures;
}

}  // namespace

void MKLADEN(const int32_t& record, int32_t& viewCode) { LoadChain(GETMK, record, viewCode); }

void BEMAEXPMK(const int32_t& record, int32_t& newRecord) {
  KernelDimensionBlock& b = B();
  newRecord = 0;
  int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
  GETMK(record, layer, view, figures, style, own, dist, points, texts);
  if (figures <= 0 || style <= 0) return;
  if (!FrameMoved(own, points)) return;
  LoadStyle(style, b.chainParams, kChainParamWords);
  SaveFrame();
  BEMRAHMEN();
  LoadRealsTo1(dist, b.recDist, kDimMaxPoints);
  for (int32_t i = 1; i <= b.recCount; ++i) b.recTexts[i] = 0;
  LoadIntsTo1(texts, b.recTexts, kDimMaxPoints);
  CompactPoints([&](int32_t, int32_t k) {
    b.newDist[k] = BEMPKTPAR(b.newPoints[k]);
    b.newTexts[k] = 0;
    b.newMarks[k] = 0;
  });
  b.layer = layer;
  MKBILDEN(newRecord, view);
  if (b.NPKT >= 2) {
    // Texts carried over to the segments between the same two points.
    bool carried = false;
    for (int32_t i = 1; i < b.recCount; ++i) {
      const int32_t text = b.recTexts[i + 1];
      if (text <= 0) continue;
      const double oldLength = b.recDist[i + 1] - b.recDist[i];
      for (int32_t j = 2; j <= b.NPKT; ++j) {
        const int32_t p = b.newPoints[j - 1], q = b.newPoints[j];
        const bool same = (p == b.recPoints[i] && q == b.recPoints[i + 1]) ||
                          (q == b.recPoints[i] && p == b.recPoints[i + 1]);
        if (!same || b.newTexts[j] > 0) continue;
        const double newLength = b.newDist[j] - b.newDist[j - 1];
        b.newTexts[j] = std::fabs(newLength - oldLength) > kSame ? BEMTXTPUTW(text, 0.0, 0.0) : MEMCOPYI(text);
        carried = carried || b.newTexts[j] > 0;
      }
    }
    if (carried) {
      int32_t l = 0, v = 0, f = 0, s = 0, o = 0, d = 0, pts = 0, newTexts = 0;
      GETMK(newRecord, l, v, f, s, o, d, pts, newTexts);
      MEMSETI(newTexts, b.newTexts + 1, b.NPKT);
    }
  }
  b.NPKT = 0;
}

namespace {

// The copy scheme of the chains and the height mark: own points through
// the frame copy, measured points with a negative tag dropped.
struct CopiedArrays {
  int32_t view = 0;
  int32_t refs = 0;
};

CopiedArrays CopyFrame(int32_t ownHandle, int32_t view, bool arc) {
  CopiedArrays c;
  c.view = view;
  LoadRefs(ownHandle);
  if (arc) {
    int32_t flag = 0;
    BKRAHMENKOP(1, c.view, flag);
  } else {
    BEMRAHMENKOP(1, c.view);
  }
  c.refs = StoreIntsFrom1(B().refPoints, B().refCount);
  return c;
}

// Measured points kept by a copy (tag 0 or above) with their reals and texts.
struct KeptPoints {
  int32_t points = 0, dist = 0, texts = 0, offsets = 0, marks = 0;
};

KeptPoints KeepPoints(int32_t points, int32_t dist, int32_t texts, int32_t offsets, int32_t marks, bool negate) {
  KernelDimensionBlock& b = B();
  const int32_t n = LoadIntsTo1(points, b.recPoints, kDimMaxPoints);
  for (int32_t i = 1; i <= n; ++i) b.recTexts[i] = b.recMarks[i] = 0, b.recDist[i] = b.recOffsets[i] = 0;
  LoadRealsTo1(dist, b.recDist, kDimMaxPoints);
  LoadIntsTo1(texts, b.recTexts, kDimMaxPoints);
  LoadRealsTo1(offsets, b.recOffsets, kDimMaxPoints);
  LoadIntsTo1(marks, b.recMarks, kDimMaxPoints);
  int32_t k = 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (b.recPoints[i] <= 0 || PKTGETTAG(b.recPoints[i]) < 0) continue;
    ++k;
    b.newPoints[k] = b.recPoints[i];
    b.newDist[k] = b.recDist[i];
    b.newTexts[k] = CopyText(b.recTexts[i]);
    b.newOffsets[k] = negate ? -b.recOffsets[i] : b.recOffsets[i];
    b.newMarks[k] = b.recMarks[i];
  }
  KeptPoints kept;
  kept.points = StoreIntsFrom1(b.newPoints, k);
  kept.dist = StoreRealsFrom1(b.newDist, k);
  kept.texts = StoreIntsFrom1(b.newTexts, k);
  kept.offsets = StoreRealsFrom1(b.newOffsets, k);
  kept.marks = StoreIntsFrom1(b.newMarks, k);
  b.NPKT = 0;
  return kept;
}

template <class Get, class Put, class Update, class Delete>
int32_t CopyChain(Get get, Put put, Update update, Delete del, bool arc, int32_t obj, int32_t record,
                  int32_t typeCode) {
  int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
  get(record, layer, view, figures, style, own, dist, points, texts);
  const int32_t newFigures = figures > 0 ? KOPOBJLIS(figures) : 0;
  const CopiedArrays frame = CopyFrame(own, view, arc);
  const int32_t newStyle = style > 0 ? MEMCOPYI(style) : 0;
  const KeptPoints kept = KeepPoints(points, dist, texts, 0, 0, false);
  int32_t copy = 0;
  put(copy, layer, frame.view, newFigures, newStyle, frame.refs, kept.dist, kept.points, kept.texts);
  return MakeRebuiltObject(obj, typeCode, copy, update, del);
}

}  // namespace

int32_t KOPMK(const int32_t& obj, const int32_t& record) {
  return CopyChain(GETMK, PUTMK, BEMAEXPMK, LOESMK, false, obj, record, 11);
}

// ------------------------------------------------------------ arc-length chain

void BKBILDEN(int32_t& record, const int32_t& viewCode, const int32_t arcPoints[2], const int32_t& start,
              const int32_t& end) {
  KernelDimensionBlock& b = B();
  record = 0;
  const int32_t layer = b.layer;
  if (b.NPKT < 2) {
    PUTBK(record, layer, viewCode, 0, 0, 0, 0, 0, 0);
    return;
  }
  const int32_t n = b.NPKT;
  double ax = 0, ay = 0;
  LocalXY(arcPoints[1], ax, ay);
  const double r = std::hypot(ax, ay);
  for (int32_t i = 1; i <= n; ++i) {
    double x = 0, y = 0;
    LocalXY(b.newPoints[i], x, y);
    b.newDist[i] = std::atan2(y, x);
    b.newMarks[i] = 0;
  }
  if (start >= 1 && start <= n && end >= 1 && end <= n) {
    if (b.newPoints[start] == b.newPoints[end] && start != end) b.newDist[end] += kTwoPi;
    b.newMarks[start] = 1;
    b.newMarks[end] = 2;
  }
  BEMSORT();
  int32_t first = 1;
  while (first <= n && b.newMarks[first] != 1) ++first;
  if (first <= n)
    for (int32_t i = 1; i < first; ++i) b.newDist[i] += kTwoPi;
  BEMSORT();
  if (b.newDist[1] >= b.newDist[n]) b.newDist[n] += kTwoPi;
  for (int32_t i = 2; i <= n; ++i) b.newDist[i] = (b.newDist[i] - b.newDist[1]) * r;
  b.newDist[1] = 0;
  const double rr = std::hypot(b.originX, b.originY);
  double px = 0, py = 0, ux = 1, uy = 0;
  int32_t ends[2] = {};
  LocalXY(b.newPoints[1], px, py);
  EINHVEK2D(0.0, 0.0, px, py, ux, uy);
  PKTNEULOK(rr * ux, rr * uy, 0.0, ends[0]);
  LocalXY(b.newPoints[n], px, py);
  EINHVEK2D(0.0, 0.0, px, py, ux, uy);
  PKTNEULOK(rr * ux, rr * uy, 0.0, ends[1]);
  b.pen = Low16(b.chainParams[11]);
  int32_t chord = 0;
  PUTLIN(chord, b.pen, 1, ends);
  const int32_t figures = LISPUSH(0, chord);
  const int32_t style = StoreIntsFrom1(b.chainParams, kChainParamWords);
  const int32_t distances = StoreRealsFrom1(b.newDist, n);
  const int32_t points = StoreIntsFrom1(b.newPoints, n);
  int32_t own[6] = {};
  NewFramePoints(0.0, 0.0, own + 1);
  own[4] = arcPoints[0];
  own[5] = arcPoints[1];
  const int32_t refs = StoreIntsFrom1(own, 5);
  const int32_t texts = StoreIntsFrom1(b.newTexts, n);
  PUTBK(record, layer, viewCode, figures, style, refs, distances, points, texts);
}

void BKLADEN(const int32_t& record, int32_t& viewCode, double& startX, double& startY, double& endX, double& endY) {
  const int32_t figures = LoadChain(GETBK, record, viewCode);
  startX = startY = endX = endY = 0;
  if (figures <= 0) return;
  int32_t ends[2] = {};
  ChordEnds(figures, ends);
  if (ends[0] > 0) LocalXY(ends[0], startX, startY);
  if (ends[1] > 0) LocalXY(ends[1], endX, endY);
}

void BEMAEXPBK(const int32_t& record, int32_t& newRecord) {
  KernelDimensionBlock& b = B();
  newRecord = 0;
  int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
  GETBK(record, layer, view, figures, style, own, dist, points, texts);
  if (figures <= 0 || style <= 0) return;
  LoadRefs(own);
  b.recCount = LoadIntsTo1(points, b.recPoints, kDimMaxPoints);
  bool changed = Changed(1, 3);
  for (int32_t i = 4; i <= b.refCount && !changed; ++i)
    changed = b.refPoints[i] > 0 && !DimPointUnchanged(b.refPoints[i]);
  if (!changed) return;
  LoadStyle(style, b.chainParams, kChainParamWords);
  SaveFrame();
  int32_t arc[2] = {b.refPoints[4], b.refPoints[5]};
  BEMRAHMEN();
  b.NPKT = 0;
  double q1[2] = {}, q2[2] = {};
  LocalXY(arc[0], q1[0], q1[1]);
  LocalXY(arc[1], q2[0], q2[1]);
  const double h = std::hypot((q1[0] + q2[0]) / 2, (q1[1] + q2[1]) / 2);
  const double c = std::hypot(q2[0] - q1[0], q2[1] - q1[1]);
  bool gone = false;
  for (int32_t& a : arc) {
    int32_t use = 0, tag = 0;
    PKTGETUSE(a, use, tag);
    if (tag > 0)
      a = tag;
    else if (use == 0)
      gone = true;
  }
  int32_t startIndex = 1, endIndex = 0, temps[3] = {};
  bool madeTemps = false;
  if (!gone) {
    int32_t ends[2] = {};
    ChordEnds(figures, ends);
    double ex = 0, ey = 0;
    if (ends[0] > 0) LocalXY(ends[0], ex, ey);
    double rr = std::hypot(ex, ey);
    for (int32_t i = 1; i <= b.recCount; ++i) b.recTexts[i] = 0;
    LoadIntsTo1(texts, b.recTexts, kDimMaxPoints);
    LoadRealsTo1(dist, b.recDist, kDimMaxPoints);
    CompactPoints([&](int32_t i, int32_t k) {
      b.newDist[k] = b.recDist[i];
      b.newTexts[k] = CopyText(b.recTexts[i]);
    });
    if (b.NPKT > 0 && c > kSame) {
      double n1[2], n2[2];
      LocalXY(arc[0], n1[0], n1[1]);
      LocalXY(arc[1], n2[0], n2[1]);
      bool flag = false;
      if (PKTSEITE(n2[0], n2[1], 0.0, 0.0, n1[0], n1[1]) == 1) {
        std::swap(arc[0], arc[1]);
        std::swap(n1, n2);
        flag = true;
      }
      const double k = h / c;
      const double zx = (n1[0] + n2[0]) / 2 + k * (n1[1] - n2[1]);
      const double zy = (n1[1] + n2[1]) / 2 + k * (n2[0] - n1[0]);
      rr = rr * std::hypot(n2[0] - n1[0], n2[1] - n1[1]) / c;
      PKTNEULOK(zx, zy, 0.0, temps[0]);
      PKTNEULOK(zx + 1, zy, 0.0, temps[1]);
      PKTNEULOK(zx, zy + 1, 0.0, temps[2]);
      madeTemps = true;
      for (int i = 0; i < 3; ++i) b.refPoints[i + 1] = b.savedFrame[i + 1] = temps[i];
      BEMRAHMEN();
      startIndex = 1;
      endIndex = b.NPKT;
      if (flag) std::swap(startIndex, endIndex);
      double sx = 0, sy = 0, ux = 1, uy = 0;
      LocalXY(b.newPoints[startIndex], sx, sy);
      EINHVEK2D(0.0, 0.0, sx, sy, ux, uy);
      b.originX = rr * ux;
      b.originY = rr * uy;
    } else {
      b.NPKT = 0;
    }
  }
  b.layer = layer;
  BKBILDEN(newRecord, view, arc, startIndex, endIndex);
  if (madeTemps)
    for (int32_t t : temps) PKTLOES(t);
  if (b.NPKT >= 2) {
    int32_t l = 0, v = 0, f = 0, s = 0, o = 0, d = 0, pts = 0, newTexts = 0;
    GETBK(newRecord, l, v, f, s, o, d, pts, newTexts);
    bool rewrite = false;
    if (b.newTexts[1] > 0) {
      MEMLOESI(b.newTexts[1]);
      b.newTexts[1] = 0;
      rewrite = true;
    }
    for (int32_t i = 2; i <= b.NPKT; ++i) {
      if (b.newTexts[i] <= 0) continue;
      const double length = b.newDist[i] - b.newDist[i - 1];
      for (int32_t j = 2; j <= b.recCount; ++j) {
        if (b.recPoints[j] != b.newPoints[i]) continue;
        if (std::fabs(length - (b.recDist[j] - b.recDist[j - 1])) > kSame) {
          int32_t old = b.newTexts[i];
          b.newTexts[i] = BEMTXTPUTW(old, 0.0, 0.0);
          MEMLOESI(old);
          rewrite = true;
        }
        break;
      }
    }
    if (rewrite) MEMSETI(newTexts, b.newTexts + 1, b.NPKT);
  }
  b.NPKT = 0;
}

int32_t KOPBK(const int32_t& obj, const int32_t& record) {
  return CopyChain(GETBK, PUTBK, BEMAEXPBK, LOESBK, true, obj, record, 14);
}

// ------------------------------------------------------------ height mark

void HKBILDEN(int32_t& record, const int32_t& viewCode) {
  KernelDimensionBlock& b = B();
  record = 0;
  const int32_t layer = b.heightLayer;
  const int32_t style = StoreIntsFrom1(b.heightParams, kHeightParamWords);
  const int32_t n = b.NPKT;
  const double d1 = b.newDist[1], e1 = b.newOffsets[1];
  for (int32_t i = 1; i <= n; ++i) {
    b.newDist[i] -= d1;
    b.newOffsets[i] -= e1;
  }
  if (n >= 1) b.newDist[1] = 0;
  const int32_t distances = StoreRealsFrom1(b.newDist, n);
  const int32_t points = StoreIntsFrom1(b.newPoints, n);
  const double sx = d1 * b.dirX + e1 * b.extX, sy = d1 * b.dirY + e1 * b.extY;
  int32_t own[5] = {};
  NewFramePoints(sx, sy, own + 1);
  PKTNEULOK(b.dirX + sx, b.dirY + sy, 0.0, own[4]);
  const int32_t refs = StoreIntsFrom1(own, 4);
  const int32_t texts = StoreIntsFrom1(b.newTexts, n);
  const int32_t offsets = StoreRealsFrom1(b.newOffsets, n);
  const int32_t marks = StoreIntsFrom1(b.newMarks, n);
  PUTHK(record, layer, viewCode, style, refs, distances, points, texts, offsets, marks);
}

void HKLADEN(const int32_t& record, int32_t& viewCode) {
  KernelDimensionBlock& b = B();
  int32_t layer = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0, offsets = 0, marks = 0;
  GETHK(record, layer, viewCode, style, own, dist, points, texts, offsets, marks);
  LoadStyle(style, b.heightParams, kHeightParamWords);
  LoadRefs(own);
  b.NPKT = LoadIntsTo1(points, b.newPoints, kDimMaxPoints);
  for (int32_t i = 1; i <= b.NPKT; ++i) b.newTexts[i] = b.newMarks[i] = 0, b.newDist[i] = b.newOffsets[i] = 0;
  LoadRealsTo1(dist, b.newDist, kDimMaxPoints);
  LoadIntsTo1(texts, b.newTexts, kDimMaxPoints);
  LoadRealsTo1(offsets, b.newOffsets, kDimMaxPoints);
  LoadIntsTo1(marks, b.newMarks, kDimMaxPoints);
  SaveFrame();
  HKRAHMEN();
  b.heightLayer = layer;
}

void BEMAEXPHK(const int32_t& record, int32_t& newRecord) {
  KernelDimensionBlock& b = B();
  newRecord = 0;
  int32_t layer = 0, view = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0, offsets = 0, marks = 0;
  GETHK(record, layer, view, style, own, dist, points, texts, offsets, marks);
  if (style <= 0) return;
  if (!FrameMoved(own, points)) return;
  LoadStyle(style, b.heightParams, kHeightParamWords);
  SaveFrame();
  HKRAHMEN();
  for (int32_t i = 1; i <= b.recCount; ++i) b.recTexts[i] = b.recMarks[i] = 0, b.recOffsets[i] = 0;
  LoadIntsTo1(texts, b.recTexts, kDimMaxPoints);
  LoadRealsTo1(dist, b.recDist, kDimMaxPoints);
  LoadRealsTo1(offsets, b.recOffsets, kDimMaxPoints);
  LoadIntsTo1(marks, b.recMarks, kDimMaxPoints);
  const int32_t replaced = CompactPoints([&](int32_t i, int32_t k) {
                             b.newDist[k] = BEMPKTPAR(b.newPoints[k]);
    b.newTexts[k] = CopyText(b.recTexts[i]);
    b.newOffsets[k] = b.recOffsets[i];
    b.newMarks[k] = b.recMarks[i];
  }).replaced;
  if (b.NPKT != b.recCount || (replaced > 0 && replaced != b.NPKT)) {
    const float scale = ParamReal(b.heightParams, 16);
    if (b.NPKT >= 1 && scale != 0.0f)
      SetParamReal(b.heightParams, 17,
                   ParamReal(b.heightParams, 17) + static_cast<float>(b.newDist[1] / static_cast<double>(scale)));
  }
  b.heightLayer = layer;
  HKBILDEN(newRecord, view);
  b.NPKT = 0;
}

int32_t KOPHK(const int32_t& obj, const int32_t& record) {
  int32_t layer = 0, view = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0, offsets = 0, marks = 0;
  GETHK(record, layer, view, style, own, dist, points, texts, offsets, marks);
  const int32_t newStyle = style > 0 ? MEMCOPYI(style) : 0;
  const CopiedArrays frame = CopyFrame(own, view, false);
  const KeptPoints kept = KeepPoints(points, dist, texts, offsets, marks, MirroringManipulation());
  int32_t copy = 0;
  PUTHK(copy, layer, frame.view, newStyle, frame.refs, kept.dist, kept.points, kept.texts, kept.offsets, kept.marks);
  return MakeRebuiltObject(obj, 12, copy, BEMAEXPHK, LOESHK);
}

// ------------------------------------------------------------ angle dimension

namespace {

void LoadAngleParams(int32_t style) {
  KernelDimensionBlock& b = B();
  b.angleParamCount = LoadStyle(style, b.angleParams, kAngleParamWords);
}

}  // namespace

void WKBILDEN(int32_t& record, const int32_t& viewCode, const int32_t legPoints[2]) {
  KernelDimensionBlock& b = B();
  record = 0;
  const int32_t layer = b.angleLayer;
  if (b.NPKT < 3 || b.NPKT > 4) {
    PUTWK(record, layer, viewCode, 0, 0, 0, 0);
    return;
  }
  const int32_t style = StoreIntsFrom1(b.angleParams, kAngleParamWords);
  int32_t own[6] = {};
  NewFramePoints(0.0, 0.0, own + 1);
  double lx[2] = {}, ly[2] = {};
  for (int i = 0; i < 2; ++i) {
    LocalXY(legPoints[i], lx[i], ly[i]);
    PKTNEULOK(lx[i], ly[i], 0.0, own[4 + i]);
  }
  const int32_t refs = StoreIntsFrom1(own, 5);
  // An arc through four points has no centre point: the dimension's own
  // vertex is the common point of its legs.
  if (b.NPKT == 3 && b.newPoints[1] <= 0) b.newPoints[1] = own[1];
  if (b.NPKT == 4) {
    double ox = 0, oy = 0;
    LocalXY(b.savedFrame[1], ox, oy);
    for (int leg = 0; leg < 2; ++leg) {
      double ux = 1, uy = 0;
      EINHVEK2D(ox, oy, lx[leg], ly[leg], ux, uy);
      auto along = [&](int32_t n) {
        double x = 0, y = 0;
        LocalXY(n, x, y);
        return std::fabs(ux) > std::fabs(uy) ? x / ux : y / uy;
      };
      int32_t& p = b.newPoints[1 + 2 * leg];
      int32_t& q = b.newPoints[2 + 2 * leg];
      if (along(p) > along(q)) std::swap(p, q);
    }
  }
  const int32_t points = StoreIntsFrom1(b.newPoints, b.NPKT);
  PUTWK(record, layer, viewCode, style, refs, points, b.newTexts[1]);
}

void WKLADEN(const int32_t& record, int32_t& viewCode) {
  const OneTextRecord r = ReadOneText(GETWK, record);
  viewCode = r.view;
  LoadAngleParams(r.style);
  LoadOneText(r);
  SaveFrame();
  WKRAHMEN();
  B().angleLayer = r.layer;
}

void BEMAEXPWK(const int32_t& record, int32_t& newRecord) {
  KernelDimensionBlock& b = B();
  newRecord = 0;
  const OneTextRecord rec = ReadOneText(GETWK, record);
  if (rec.style <= 0) return;
  if (!FrameMoved(rec.own, rec.points)) return;
  LoadAngleParams(rec.style);
  SaveFrame();
  WKRAHMEN();
  const double bx = b.dirX, by = b.dirY;
  // An angle on an arc through four points: its legs meet at its own vertex,
  // which keeps its place to the chord of the arc's ends. Its place before
  // (a copied or moved vertex tells the one it came from) and the ends as
  // they stood.
  const bool ownVertex = b.recCount == 3 && b.recPoints[1] > 0 && b.recPoints[1] == b.refPoints[1];
  double before[3][2] = {};
  if (ownVertex) {
    const int32_t tag = PKTGETTAG(b.recPoints[1]);
    LocalXY(tag > 0 ? tag : b.recPoints[1], before[0][0], before[0][1]);
    LocalXY(b.recPoints[2], before[1][0], before[1][1]);
    LocalXY(b.recPoints[3], before[2][0], before[2][1]);
    b.recPoints[1] = b.recPoints[2];
  }
  const bool dropped = CompactPoints([](int32_t, int32_t) {}).dropped;
  int32_t temps[5] = {};
  bool madeTemps = false;
  auto build = [&] {
    b.angleLayer = rec.layer;
    const int32_t legs[2] = {temps[3], temps[4]};
    WKBILDEN(newRecord, rec.view, legs);
  };
  if (dropped || b.NPKT < 3 || b.NPKT > 4) {
    if (dropped) b.NPKT = 0;
    build();
    b.NPKT = 0;
    return;
  }
  double p[5][2] = {};
  for (int32_t i = 1; i <= b.NPKT; ++i) LocalXY(b.newPoints[i], p[i][0], p[i][1]);
  double v[2] = {}, u1[2] = {1, 0}, u2[2] = {0, 1};
  bool ok = true;
  if (b.NPKT == 4) {
    double cut[2] = {};
    int32_t status = 0;
    SCHNLINLIN(p[1], p[2], p[3], p[4], cut, status);
    if (status == -1) {
      v[0] = (p[1][0] + p[2][0] + p[3][0] + p[4][0]) / 4;
      v[1] = (p[1][1] + p[2][1] + p[3][1] + p[4][1]) / 4;
    } else if (status == 1) {
      v[0] = cut[0];
      v[1] = cut[1];
    } else {
      ok = false;
    }
    if (ok) {
      const double* a = ABST2D(v[0], v[1], p[2][0], p[2][1]) <= kSame ? p[1] : p[2];
      const double* c = ABST2D(v[0], v[1], p[4][0], p[4][1]) <= kSame ? p[3] : p[4];
      EINHVEK2D(v[0], v[1], a[0], a[1], u1[0], u1[1]);
      EINHVEK2D(v[0], v[1], c[0], c[1], u2[0], u2[1]);
    }
  } else {
    // The legs' common point, then a point on each leg.
    v[0] = p[1][0];
    v[1] = p[1][1];
    if (ownVertex) {
      // The vertex in the frame of the chord from the first end to the
      // second, before and after.
      const double cx = before[2][0] - before[1][0], cy = before[2][1] - before[1][1];
      const double dx = p[3][0] - p[2][0], dy = p[3][1] - p[2][1];
      const double c2 = cx * cx + cy * cy;
      ok = c2 > kSame * kSame && dx * dx + dy * dy > kSame * kSame;
      if (ok) {
        const double wx = before[0][0] - before[1][0], wy = before[0][1] - before[1][1];
        // A mirror turns the side of the chord the vertex lies on.
        const double side = MirroringManipulation() ? -1 : 1;
        const double along = (wx * cx + wy * cy) / c2, across = side * (cx * wy - cy * wx) / c2;
        v[0] = p[2][0] + along * dx - across * dy;
        v[1] = p[2][1] + along * dy + across * dx;
      }
    }
    ok = ok && ABST2D(v[0], v[1], p[2][0], p[2][1]) > kSame && ABST2D(v[0], v[1], p[3][0], p[3][1]) > kSame;
    if (ok) {
      EINHVEK2D(v[0], v[1], p[2][0], p[2][1], u1[0], u1[1]);
      EINHVEK2D(v[0], v[1], p[3][0], p[3][1], u2[0], u2[1]);
    }
    // WKBILDEN gives the new vertex its place among the measured points.
    if (ownVertex) b.newPoints[1] = 0;
  }
  if (!ok) {
    b.NPKT = 0;
    build();
    return;
  }
  const double r = std::hypot(bx, by);
  double f2x = 0, f2y = 0, f3x = 0, f3y = 0;
  LocalXY(b.savedFrame[2], f2x, f2y);
  LocalXY(b.savedFrame[3], f3x, f3y);
  PKTNEULOK(v[0], v[1], 0.0, temps[0]);
  PKTNEULOK(v[0] + f2x, v[1] + f2y, 0.0, temps[1]);
  PKTNEULOK(v[0] + f3x, v[1] + f3y, 0.0, temps[2]);
  PKTNEULOK(v[0] + r * u1[0], v[1] + r * u1[1], 0.0, temps[3]);
  PKTNEULOK(v[0] + r * u2[0], v[1] + r * u2[1], 0.0, temps[4]);
  madeTemps = true;
  for (int i = 0; i < 5; ++i) b.refPoints[i + 1] = temps[i];
  b.refCount = 5;
  SaveFrame();
  WKRAHMEN();
  b.newTexts[1] = CopyText(rec.text);
  build();
  if (madeTemps && b.NPKT == b.recCount)
    for (int32_t t : temps) PKTLOES(t);
  b.NPKT = 0;
}

int32_t KOPWK(const int32_t& obj, const int32_t& record) {
  KernelDimensionBlock& b = B();
  auto [layer, view, style, own, points, text] = ReadOneText(GETWK, record);
  if (style <= 0) return -1;
  LoadAngleParams(style);
  LoadRefs(own);
  b.recCount = LoadIntsTo1(points, b.recPoints, kDimMaxPoints);
  WKRAHMENKOP(1, view);
  const int32_t newPoints = StoreIntsFrom1(b.recPoints, b.recCount);
  const int32_t refs = StoreIntsFrom1(b.refPoints, b.refCount);
  const int32_t newStyle = MEMCOPYI(style);
  int32_t copy = 0;
  PUTWK(copy, layer, view, newStyle, refs, newPoints, CopyText(text));
  return MakeRebuiltObject(obj, 13, copy, BEMAEXPWK, LOESWK);
}

// ------------------------------------------------------------ opening dimension

void FKBILDEN(int32_t& record, const int32_t& viewCode) {
  KernelDimensionBlock& b = B();
  record = 0;
  const int32_t layer = b.layer;
  if (b.NPKT < 2) {
    PUTFK(record, layer, viewCode, 0, 0, 0, 0);
    return;
  }
  double px = 0, py = 0, qx = 0, qy = 0;
  LocalXY(b.newPoints[1], px, py);
  LocalXY(b.newPoints[2], qx, qy);
  const int32_t style = StoreIntsFrom1(b.chainParams, kChainParamWords);
  const int32_t points = StoreIntsFrom1(b.newPoints, b.NPKT);
  int32_t own[5] = {};
  PKTNEULOK(px, py, 0.0, own[1]);
  PKTNEULOK(px + 1, py, 0.0, own[2]);
  PKTNEULOK(px, py + 1, 0.0, own[3]);
  PKTNEULOK(qx, qy, 0.0, own[4]);
  const int32_t refs = StoreIntsFrom1(own, 4);
  PUTFK(record, layer, viewCode, style, refs, points, b.newTexts[1]);
}

void FKLADEN(const int32_t& record, int32_t& viewCode) {
  KernelDimensionBlock& b = B();
  const OneTextRecord r = ReadOneText(GETFK, record);
  viewCode = r.view;
  LoadStyle(r.style, b.chainParams, kChainParamWords);
  LoadOneText(r);
  b.newTexts[2] = 0;
  SaveFrame();
  BEMRAHMEN();
  b.layer = r.layer;
}

void BEMAEXPFK(const int32_t& record, int32_t& newRecord) {
  KernelDimensionBlock& b = B();
  newRecord = 0;
  const auto [layer, view, style, own, points, text] = ReadOneText(GETFK, record);
  if (style <= 0) return;
  if (!FrameMoved(own, points)) return;
  LoadStyle(style, b.chainParams, kChainParamWords);
  SaveFrame();
  BEMRAHMEN();
  const bool dropped = CompactPoints([](int32_t, int32_t) {}).dropped;
  b.newTexts[1] = 0;
  if (!dropped && b.NPKT >= 1) {
    double px = 0, py = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    LocalXY(b.newPoints[1], px, py);
    LocalXY(b.refPoints[2], x2, y2);
    LocalXY(b.refPoints[3], x3, y3);
    int32_t temps[3] = {};
    PKTNEULOK(px, py, 0.0, temps[0]);
    PKTNEULOK(px + x2, py + y2, 0.0, temps[1]);
    PKTNEULOK(px + x3, py + y3, 0.0, temps[2]);
    const int32_t keep4 = b.refPoints[4];
    for (int i = 0; i < 3; ++i) b.refPoints[i + 1] = temps[i];
    b.refPoints[4] = keep4;
    BEMRAHMEN();
    b.newTexts[1] = CopyText(text);
    for (int32_t t : temps) PKTLOES(t);
  } else {
    b.NPKT = 0;
  }
  b.layer = layer;
  FKBILDEN(newRecord, view);
  b.NPKT = 0;
}

int32_t KOPFK(const int32_t& obj, const int32_t& record) {
  KernelDimensionBlock& b = B();
  const auto [layer, view, style, own, points, text] = ReadOneText(GETFK, record);
  const CopiedArrays frame = CopyFrame(own, view, false);
  const int32_t newStyle = style > 0 ? MEMCOPYI(style) : 0;
  int32_t n = LoadIntsTo1(points, b.recPoints, kDimMaxPoints);
  if (MirroringManipulation() && n >= 2) std::swap(b.recPoints[1], b.recPoints[2]);
  int32_t k = 0;
  for (int32_t i = 1; i <= n; ++i)
    if (b.recPoints[i] > 0 && PKTGETTAG(b.recPoints[i]) >= 0) b.newPoints[++k] = b.recPoints[i];
  int32_t copy = 0;
  PUTFK(copy, layer, frame.view, newStyle, frame.refs, StoreIntsFrom1(b.newPoints, k), CopyText(text));
  b.NPKT = 0;
  return MakeRebuiltObject(obj, 15, copy, BEMAEXPFK, LOESFK);
}
