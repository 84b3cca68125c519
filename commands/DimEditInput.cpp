#include "commands/DimEditInput.h"

#include "app/ErrorReport.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "commands/DimArcInput.h"
#include "commands/DimKernelAccess.h"
#include "commands/DimStyleWords.h"
#include "commands/DimChainInput.h"
#include "commands/DimHeightInput.h"
#include "commands/KernelSnapServices.h"
#include "commands/VisitorSnap.h"
#include "kernel/KernelServices.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_frame.h"
#include "kernel/element_list.h"
#include "kernel/geometry.h"
#include "kernel/height_mark_symbol.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "kernel/wall_segments.h"
#include "model/AoBemassung.h"
#include "model/DimensionArrays.h"
#include "model/BemText.h"
#include "model/DimensionBuild.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "store/MemMem.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kFilterChainsMarksArcs = 32;
constexpr int32_t kFilterChainsArcs = 34;
constexpr int32_t kFilterChains = 39;
constexpr int32_t kParArcSide = 436;
constexpr int32_t kParSelectAdds = 166;
constexpr int32_t kFilterDimensionTexts = 33;
constexpr int32_t kParTextBelow = 5437;  // below, above, before, after in turn
// Additional texts are kept up to their first units; longer ones are told.
constexpr int32_t kMsgTextsCut = 10104;

using namespace dimkernel;
using namespace dimstyle;

void Show(int32_t obj, int32_t mode) { Services().ZEIGELEM(obj, mode); }

int32_t CopyText(int32_t h) { return h > 0 ? MEMCOPYI(h) : 0; }

// Takes entry k (1 to NPKT) out of the work block, the later ones moving up.
void RemoveEntry(KernelDimensionBlock& b, int32_t k) {
  for (int32_t i = k; i < b.NPKT; ++i) {
    b.newPoints[i] = b.newPoints[i + 1];
    b.newDist[i] = b.newDist[i + 1];
    b.newOffsets[i] = b.newOffsets[i + 1];
    b.newMarks[i] = b.newMarks[i + 1];
    b.newTexts[i] = b.newTexts[i + 1];
  }
  --b.NPKT;
}

struct Entry {
  int32_t point = 0;
  double dist = 0;
  int32_t text = 0;  // borrowed from the loaded record until written
};

// A chain or arc dimension as loaded into the work block, with its entries
// in their order along the dimension.
struct Loaded {
  int32_t obj = 0, cls = 0, type = 0, act = 0, rec = 0, view = 0;
  double startX = 1, startY = 0;  // arc dimension: the arc's start vector
  int32_t arc[2] = {};
  std::vector<Entry> entries;

  bool Arc() const { return type == kArcType; }
};

bool Load(int32_t obj, Loaded& d) {
  d = Loaded{};
  d.obj = obj;
  if (obj <= 0) return false;
  GETOBJ(obj, d.cls, d.type, d.act, d.rec);
  if (d.cls != 2 || d.rec <= 0) return false;
  KernelDimensionBlock& b = B();
  if (d.type == kChainType) {
    MKLADEN(d.rec, d.view);
  } else if (d.type == kArcType) {
    double ex = 0, ey = 0;
    BKLADEN(d.rec, d.view, d.startX, d.startY, ex, ey);
    d.arc[0] = b.refCount >= 4 ? b.refPoints[4] : 0;
    d.arc[1] = b.refCount >= 5 ? b.refPoints[5] : 0;
  } else {
    return false;
  }
  for (int32_t i = 1; i <= b.NPKT; ++i) d.entries.push_back({b.newPoints[i], b.newDist[i], b.newTexts[i]});
  b.NPKT = 0;
  return true;
}

// Writes entries as a new record of the loaded dimension's kind; the texts
// are copied, the first entry's dropped (it ends no segment). An arc runs
// from entry start to entry end (1-based; 0: the last one).
int32_t Write(const Loaded& d, const std::vector<Entry>& entries, int32_t start = 1, int32_t end = 0) {
  KernelDimensionBlock& b = B();
  const auto n = static_cast<int32_t>(entries.size());
  b.NPKT = n;
  for (int32_t i = 1; i <= n; ++i) {
    const Entry& e = entries[static_cast<size_t>(i - 1)];
    b.newPoints[i] = e.point;
    b.newDist[i] = e.dist;
    b.newTexts[i] = i == 1 ? 0 : CopyText(e.text);
    b.newMarks[i] = 0;
    b.newOffsets[i] = 0;
  }
  int32_t record = 0;
  if (d.Arc()) {
    // The builder takes the dimension arc's radius from the start vector.
    b.originX = d.startX;
    b.originY = d.startY;
    BKBILDEN(record, d.view, d.arc, start, end > 0 ? end : n);
  } else {
    MKBILDEN(record, d.view);
  }
  b.NPKT = 0;
  return record;
}

void Delete(const Loaded& d, int32_t& record) {
  if (d.Arc())
    LOESBK(record);
  else
    LOESMK(record);
}

int32_t Publish(const Loaded& d, int32_t record) {
  int32_t obj = 0;
  NEWOBJ(obj, d.cls, d.type, 1, record);
  Show(obj, 1);
  ADDOBJ(obj);
  return obj;
}

void Hide(int32_t obj) {
  Show(obj, 0);
  AUSOBJ(obj);
}

// The pick in the picture plane as a point of the arc's frame.
void PickInFrame(double x, double y, double& lx, double& ly) {
  double vx = x, vy = y, vz = 0;
  RPROJPKT(vx, vy, vz);
  int32_t p = 0;
  NEWPKT(vx, vy, vz, p);
  double lz = 0;
  GETPKTD(p, lx, ly, lz);
  PKTLOES(p);
}

// The arc length from the arc's start to the pick's direction.
double ArcPosition(const Loaded& d, double x, double y) {
  double lx = 0, ly = 0;
  PickInFrame(x, y, lx, ly);
  const double a0 = std::atan2(d.startY, d.startX);
  double a1 = std::atan2(ly, lx);
  if (std::fabs(a1 - a0) <= kSame)
    a1 = a0;
  else if (a1 < a0)
    a1 += (2 * std::numbers::pi);
  double rx = 0, ry = 0, rz = 0;
  if (d.arc[1] > 0) GETPKTD(d.arc[1], rx, ry, rz);
  return std::hypot(rx, ry) * (a1 - a0);
}

// The chain line's first reference point and one unit along it, in the picture plane.
void ChainAxis(double& x1, double& y1, double& x4, double& y4) {
  const KernelDimensionBlock& b = B();
  double z = 0;
  x1 = y1 = x4 = y4 = 0;
  if (b.refCount >= 1) GETPKT(b.refPoints[1], x1, y1, z), PROJPKT(x1, y1, z);
  if (b.refCount >= 4) GETPKT(b.refPoints[4], x4, y4, z), PROJPKT(x4, y4, z);
}

int32_t EntryOf(const std::vector<Entry>& entries, int32_t point) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].point == point) return static_cast<int32_t>(i);
  return -1;
}

// Step 5 of an insertion: the segment that now ends after the inserted
// point (the one it split) drops its texts in the record just written.
void DropSplitText(const Loaded& d, int32_t record, int32_t point) {
  int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
  if (d.Arc())
    GETBK(record, layer, view, figures, style, own, dist, points, texts);
  else
    GETMK(record, layer, view, figures, style, own, dist, points, texts);
  std::vector<int32_t> p = StoredInts(points, kDimMaxPoints);
  std::vector<int32_t> t = StoredInts(texts, kDimMaxPoints);
  if (t.size() != p.size()) return;
  for (size_t k = 0; k + 1 < p.size(); ++k) {
    if (p[k] != point) continue;
    if (t[k + 1] > 0) {
      MEMLOESI(t[k + 1]);
      t[k + 1] = 0;
      MEMSETI(texts, t.data(), static_cast<int32_t>(t.size()));
    }
    return;
  }
}

// Replaces the working record of the picked object by one of the entries.
void ReplaceWorking(const Loaded& d, const std::vector<Entry>& entries) {
  const int32_t record = Write(d, entries);
  int32_t old = d.rec;
  Delete(d, old);
  PUTOBJ(d.obj, d.cls, d.type, d.act, record);
}

int32_t ChainObject(const int32_t& list) { return list > 0 ? LISVAL(list) : 0; }

// Inserting into a chain or an arc dimension; test is the arc's admission.
template <class Admit>
void Insert(const int32_t& dimensionList, int32_t& insertedPoints, double x, double y, bool arc, Admit admit) {
  const int32_t obj = ChainObject(dimensionList);
  if (obj <= 0) return;
  const int32_t p = BEMAFANGPKT(x, y);
  if (p <= 0) {
    Message(kMsgNoElementPoint);
    return;
  }
  Loaded d;
  if (!Load(obj, d)) return;
  if (!admit(d, p)) {
    Message(kMsgPointTaken);
    return;
  }
  if (static_cast<int32_t>(d.entries.size()) >= kDimMaxPoints) {
    Message(kMsgTooManyInputs);
    return;
  }
  Show(obj, 0);
  std::vector<Entry> entries = d.entries;
  Entry added;
  added.point = p;
  if (!arc) {
    KernelDimensionBlock& b = B();
    b.NPKT = 1;
    b.newPoints[1] = p;
    BEMAPROJPKT(1);
    added.dist = b.newDist[1];
    b.NPKT = 0;
  }
  entries.push_back(added);
  int32_t end = static_cast<int32_t>(d.entries.size());
  if (arc && d.entries.size() >= 2) {
    // A point that does not lie right of the chord from the first to the
    // last entry extends the arc at the chosen end.
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0, px = 0, py = 0, pz = 0;
    GETPKTD(d.entries.front().point, ax, ay, az);
    GETPKTD(d.entries.back().point, bx, by, bz);
    GETPKTD(p, px, py, pz);
    if ((std::fabs(ax - bx) > kSame || std::fabs(ay - by) > kSame) && PKTSEITE(px, py, ax, ay, bx, by) != 1) {
      if (Services().IGTPAR(kParArcSide) == 1) {
        entries.pop_back();
        entries.insert(entries.begin(), added);
      }
      end = static_cast<int32_t>(entries.size());
    }
  }
  const int32_t record = Write(d, entries, 1, arc ? end : 0);
  int32_t old = d.rec;
  Delete(d, old);
  DropSplitText(d, record, p);
  PUTOBJ(obj, d.cls, d.type, d.act, record);
  insertedPoints = LISPUSH(insertedPoints, p);
  Show(obj, 2);
}

void TakeBack(const int32_t& dimensionList, int32_t& insertedPoints) {
  const int32_t obj = ChainObject(dimensionList);
  if (obj <= 0 || insertedPoints <= 0) return;
  Loaded d;
  if (!Load(obj, d)) return;
  int32_t p = 0;
  insertedPoints = LISPOP(insertedPoints, p);
  const int32_t k = EntryOf(d.entries, p);
  if (k < 0) return;
  Show(obj, 0);
  std::vector<Entry> entries = d.entries;
  entries.erase(entries.begin() + k);
  ReplaceWorking(d, entries);
  Show(obj, 2);
}

// The index of the entry nearest to the pick (the first of equal distances).
int32_t NearestEntry(const Loaded& d, double x, double y) {
  int32_t best = -1;
  double bestDistance = 1e20;
  double x1 = 0, y1 = 0, x4 = 0, y4 = 0, arcPos = 0;
  if (d.Arc())
    arcPos = ArcPosition(d, x, y);
  else
    ChainAxis(x1, y1, x4, y4);
  for (size_t i = 0; i < d.entries.size(); ++i) {
    const double t = d.entries[i].dist;
    const double distance =
        d.Arc() ? std::fabs(t - arcPos) : ABST2D(x1 + t * (x4 - x1), y1 + t * (y4 - y1), x, y);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int32_t>(i);
    }
  }
  return best;
}

}  // namespace

namespace {

// Height mark obj in the work block when k is one of its entries (else the
// block is left without points); its record and view code.
bool LoadHeightEntry(int32_t obj, int32_t k, int32_t& record, int32_t& view) {
  const ObjEntry e = ReadObj(obj);
  if (e.type != kHeightType || e.rec <= 0) return false;
  KernelDimensionBlock& b = B();
  record = e.rec;
  HKLADEN(e.rec, view);
  if (k >= 1 && k <= b.NPKT) return true;
  b.NPKT = 0;
  return false;
}

// A height mark's record rebuilt from the work block (texts copied).
int32_t WriteHeightMark(int32_t view) {
  KernelDimensionBlock& b = B();
  for (int32_t i = 1; i <= b.NPKT; ++i) b.newTexts[i] = CopyText(b.newTexts[i]);
  int32_t record = 0;
  HKBILDEN(record, view);
  b.NPKT = 0;
  return record;
}

bool HeightEntry(int32_t p) {
  const KernelDimensionBlock& b = B();
  for (int32_t i = 1; i <= b.NPKT; ++i)
    if (b.newPoints[i] == p) return true;
  return false;
}

// Replaces the working record of a height mark by the work block's entries.
void ReplaceHeightWorking(int32_t obj, int32_t view) {
  int32_t cls = 0, type = 0, act = 0, old = 0;
  GETOBJ(obj, cls, type, act, old);
  const int32_t record = WriteHeightMark(view);
  LOESHK(old);
  PUTOBJ(obj, cls, type, act, record);
}

}  // namespace

void BEMAPEINWAHL(const double& x, const double& y, int32_t& dimensionList, int32_t& savedRecord,
                  int32_t& dimensionType) {
  const int32_t obj = KernelSnapElementOfKind(kFilterChainsMarksArcs, x, y);
  if (obj <= 0) {
    Message(kMsgNoPointDimension);
    return;
  }
  const ObjEntry e = ReadObj(obj);
  if (e.cls == 2 && e.type == kHeightType && e.rec > 0) {
    int32_t view = 0;
    HKLADEN(e.rec, view);
    dimensionType = kHeightType;
    savedRecord = e.rec;
    PUTOBJ(obj, e.cls, e.type, e.act, WriteHeightMark(view));
    dimensionList = LISPUSH(0, obj);
    PUTMARKLIS(dimensionList, kSelectionSlot);
    ZEIGMARKLIS(kSelectionSlot, 1);
    return;
  }
  Loaded d;
  if (!Load(obj, d)) return;
  dimensionType = d.type;
  savedRecord = d.rec;
  // The working copy: the same entries in a record of its own.
  PUTOBJ(obj, d.cls, d.type, d.act, Write(d, d.entries));
  dimensionList = LISPUSH(0, obj);
  PUTMARKLIS(dimensionList, kSelectionSlot);
  ZEIGMARKLIS(kSelectionSlot, 1);
}

void MKPEIN(const int32_t& dimensionList, int32_t& insertedPoints, const double& x, const double& y) {
  Insert(dimensionList, insertedPoints, x, y, false,
         [](const Loaded& d, int32_t p) { return EntryOf(d.entries, p) < 0; });
}

void BKPEIN(const int32_t& dimensionList, int32_t& insertedPoints, const double& x, const double& y) {
  Insert(dimensionList, insertedPoints, x, y, true, [](const Loaded& d, int32_t p) {
    const int32_t k = EntryOf(d.entries, p);
    if (k < 0) return true;
    const int32_t side = Services().IGTPAR(kParArcSide);
    const int32_t last = static_cast<int32_t>(d.entries.size()) - 1;
    return (k == 0 && side == 2) || (k == last && side == 1);
  });
}

void MKPEINZURUECK(const int32_t& dimensionList, int32_t& insertedPoints) { TakeBack(dimensionList, insertedPoints); }
void BKPEINZURUECK(const int32_t& dimensionList, int32_t& insertedPoints) { TakeBack(dimensionList, insertedPoints); }

void HKPEINREF(const int32_t& dimensionList, const double& x, const double& y, int32_t& waiting) {
  waiting = 1;
  const int32_t obj = ChainObject(dimensionList);
  if (obj <= 0) return;
  const int32_t p = BEMAFANGPKT(x, y);
  if (p <= 0) {
    Message(kMsgNoElementPoint);
    return;
  }
  int32_t view = 0;
  HKLADEN(ReadObj(obj).rec, view);
  const bool known = HeightEntry(p);
  B().NPKT = 0;
  if (known) {
    Message(kMsgPointTaken);
    return;
  }
  PKTREF(p);  // the marker's reference, dropped with the marker
  BEMAMARKE(p);
  waiting = 0;
}

void HKPEINREFZURUECK() {
  if (BEMAMARKEPKT(1) > 0) BEMAPKTZURUECK();
}

void HKPEIN(const int32_t& dimensionList, int32_t& insertedPoints, const double& x, const double& y) {
  const int32_t obj = ChainObject(dimensionList);
  const int32_t p = BEMAMARKEPKT(1);
  if (obj <= 0 || p <= 0) return;
  PKTREF(p);  // kept across the marker's release
  BEMAPKTZURUECK();
  KernelDimensionBlock& b = B();
  int32_t view = 0;
  HKLADEN(ReadObj(obj).rec, view);
  const int32_t n = b.NPKT;
  Show(obj, 0);
  int32_t err = 1;
  HKPKTNEU(p, 0, err);
  if (b.NPKT == n) {
    b.NPKT = 0;
    Show(obj, 2);
    PKTLOES(p);
    Message(n >= kDimMaxPoints ? kMsgTooManyInputs : kMsgPointTaken);
    return;
  }
  // The label sits where the line through the pick along the label
  // direction meets the mark's reference line: its offset along that direction.
  double lx = 0, ly = 0;
  PickInFrame(x, y, lx, ly);
  const double den = b.dirX * b.extY - b.dirY * b.extX;
  b.newOffsets[b.NPKT] = std::fabs(den) > 1e-12 ? (b.dirX * ly - b.dirY * lx) / den : 0.0;
  b.newTexts[b.NPKT] = 0;
  ReplaceHeightWorking(obj, view);
  insertedPoints = LISPUSH(insertedPoints, p);
  PKTLOES(p);
  Show(obj, 2);
}

void HKPEINZURUECK(const int32_t& dimensionList, int32_t& insertedPoints) {
  const int32_t obj = ChainObject(dimensionList);
  if (obj <= 0 || insertedPoints <= 0) return;
  int32_t p = 0;
  insertedPoints = LISPOP(insertedPoints, p);
  KernelDimensionBlock& b = B();
  int32_t view = 0;
  HKLADEN(ReadObj(obj).rec, view);
  int32_t k = 0;
  for (int32_t i = 1; i <= b.NPKT && k == 0; ++i)
    if (b.newPoints[i] == p) k = i;
  if (k <= 1) {  // inserted entries come after the first
    b.NPKT = 0;
    return;
  }
  Show(obj, 0);
  RemoveEntry(b, k);
  ReplaceHeightWorking(obj, view);
  Show(obj, 2);
}

void BEMAPEINZURUECK(int32_t& dimensionList, int32_t& insertedPoints, const int32_t& savedRecord) {
  if (dimensionList <= 0) return;
  int32_t taken = 0;
  NIMMMARKLIS(taken, kSelectionSlot);
  int32_t obj = 0;
  dimensionList = LISPOP(dimensionList, obj);
  DELLIS(dimensionList);
  int32_t cls = 0, type = 0, act = 0, working = 0;
  GETOBJ(obj, cls, type, act, working);
  if (type == kHeightType) HKPEINREFZURUECK();
  Show(obj, 0);
  if (insertedPoints > 0) {
    PUTOBJ(obj, cls, type, act, savedRecord);
    AUSOBJ(obj);
    int32_t made = 0;
    NEWOBJ(made, cls, type, 1, working);
    ADDOBJ(made);
    Show(made, 1);
    UNDOPUSH(kUndoDimensionReplaced, LISPUSH(0, made), LISPUSH(0, obj));
  } else {
    if (type == kArcType)
      LOESBK(working);
    else if (type == kHeightType)
      LOESHK(working);
    else
      LOESMK(working);
    PUTOBJ(obj, cls, type, act, savedRecord);
    Show(obj, 1);
  }
  DELLIS(insertedPoints);
  insertedPoints = 0;
}

namespace {

// The entry of the loaded height mark whose label lies nearest to the pick
// in the picture plane (the first of equal distances); 0 for none.
int32_t NearestHeightLabel(double x, double y) {
  const KernelDimensionBlock& b = B();
  int32_t k = 0;
  double best = 1e20;
  for (int32_t i = 1; i <= b.NPKT; ++i) {
    double wx = 0, wy = 0, wz = 0;
    LOKWELT(b.newDist[i] * b.dirX + b.newOffsets[i] * b.extX, b.newDist[i] * b.dirY + b.newOffsets[i] * b.extY,
            0.0, wx, wy, wz);
    PROJPKT(wx, wy, wz);
    const double distance = ABST2D(wx, wy, x, y);
    if (distance < best) best = distance, k = i;
  }
  return k;
}

// Deletes the label of a height mark nearest to the pick; the heights the
// others show stay (a removed first entry passes its height on).
void DeleteHeightEntry(int32_t obj, double x, double y) {
  const ObjEntry e = ReadObj(obj);
  KernelDimensionBlock& b = B();
  int32_t view = 0;
  HKLADEN(e.rec, view);
  const int32_t k = NearestHeightLabel(x, y);
  if (k == 0) {
    b.NPKT = 0;
    return;
  }
  Hide(obj);
  RemoveEntry(b, k);
  int32_t made = 0;
  if (b.NPKT >= 1) {
    // The builder measures from the new first entry: its height moves up by
    // its position (over the layer factor).
    const float factor = ParamReal(b.heightParams, 16);
    const float first = ParamReal(b.heightParams, 17);
    const double f = factor != 0 ? factor : 1.0;
    SetParamReal(b.heightParams, 17, static_cast<float>(first + b.newDist[1] / f));
    for (int32_t i = 1; i <= b.NPKT; ++i) b.newTexts[i] = CopyText(b.newTexts[i]);
    int32_t record = 0;
    HKBILDEN(record, view);
    NEWOBJ(made, e.cls, e.type, 1, record);
    Show(made, 1);
    ADDOBJ(made);
  }
  b.NPKT = 0;
  UNDOPUSH(kUndoDimensionReplaced, made > 0 ? LISPUSH(0, made) : 0, LISPUSH(0, obj));
}

}  // namespace

void BEMAPLSC(const double& x, const double& y) {
  const int32_t obj = KernelSnapElementOfKind(kFilterChainsMarksArcs, x, y);
  if (obj > 0 && ReadObj(obj).type == 12) {
    SETANSSPERRE();
    DeleteHeightEntry(obj, x, y);
    RESANSSPERRE();
    return;
  }
  Loaded d;
  if (obj <= 0 || !Load(obj, d)) {
    if (obj <= 0) Message(kMsgNoPointDimension);
    return;
  }
  SETANSSPERRE();
  const int32_t k = NearestEntry(d, x, y);
  if (k >= 0) {
    Hide(obj);
    std::vector<Entry> entries = d.entries;
    entries.erase(entries.begin() + k);
    // The two segments beside the point are one now, without texts.
    if (k < static_cast<int32_t>(entries.size())) entries[static_cast<size_t>(k)].text = 0;
    int32_t made = 0;
    if (entries.size() >= 2) made = Publish(d, Write(d, entries));
    UNDOPUSH(kUndoDimensionReplaced, made > 0 ? LISPUSH(0, made) : 0, LISPUSH(0, obj));
  }
  RESANSSPERRE();
}

void BEMATEIL(const double& x, const double& y) {
  const int32_t obj = KernelSnapElementOfKind(kFilterChainsArcs, x, y);
  if (obj <= 0) {
    Message(kMsgNoChainOrArc);
    return;
  }
  Loaded d;
  if (!Load(obj, d)) return;
  const auto n = static_cast<int32_t>(d.entries.size());
  if (n < 2) return;
  double position = 0;
  if (d.Arc()) {
    position = ArcPosition(d, x, y);
  } else {
    double x1 = 0, y1 = 0, x4 = 0, y4 = 0;
    ChainAxis(x1, y1, x4, y4);
    position = ABST2D(x1, y1, x, y);
  }
  int32_t cut = -1;  // index of the entry that ends the cut segment
  for (int32_t i = 1; i < n && cut < 0; ++i)
    if (d.entries[static_cast<size_t>(i)].dist > position) cut = i;
  if (cut < 0) {
    Message(kMsgNoSegment);
    return;
  }
  Hide(obj);
  int32_t made = 0;
  const std::vector<Entry> first(d.entries.begin(), d.entries.begin() + cut);
  const std::vector<Entry> second(d.entries.begin() + cut, d.entries.end());
  for (const std::vector<Entry>* part : {&first, &second})
    if (part->size() >= 2) made = LISPUSH(made, Publish(d, Write(d, *part)));
  UNDOPUSH(kUndoDimensionReplaced, made, LISPUSH(0, obj));
}

void MKVEINWAHL(const double& x, const double& y, int32_t& selection) {
  const int32_t obj = KernelSnapElementOfKind(kFilterChains, x, y);
  if (obj <= 0) {
    Message(kMsgNoChain);
    return;
  }
  const bool selected = selection > 0 && FINDLIS(selection, obj) != 0;
  if (Services().IGTPAR(kParSelectAdds) == 1) {
    if (selected) {
      Message(kMsgChainTaken);
      return;
    }
    selection = LISPUSH(selection, obj);
    PUTMARKLIS(selection, kSelectionSlot);
    ZEIGMARKELEM(obj, kSelectionSlot, 1);
  } else {
    if (!selected) {
      Message(kMsgChainNotTaken);
      return;
    }
    REMLIS(selection, obj);
    PUTMARKLIS(selection, kSelectionSlot);
    Show(obj, 1);
  }
}

void MKVEINZURUECK(int32_t& selection) {
  if (selection <= 0) return;
  int32_t obj = 0;
  selection = LISPOP(selection, obj);
  ZEIGMARKELEM(obj, kSelectionSlot, 0);
  PUTMARKLIS(selection, kSelectionSlot);
}

void MKVEINRESET(int32_t& selection) {
  int32_t taken = 0;
  NIMMMARKLIS(taken, kSelectionSlot);
  DELLIS(selection);
  selection = 0;
}

void MKVEIN(int32_t& selection) {
  if (selection <= 0) return;
  int32_t taken = 0;
  NIMMMARKLIS(taken, kSelectionSlot);
  // One chain alone joins nothing: it stays as it is, and no step is kept.
  if (LENLIS(selection) < 2) {
    Message(kMsgJoinTwoChains);
    DELLIS(selection);
    selection = 0;
    return;
  }
  REVLIS(selection);
  int32_t firstObj = 0;
  selection = LISPOP(selection, firstObj);
  Loaded d;
  if (!Load(firstObj, d)) {
    DELLIS(selection);
    selection = 0;
    return;
  }
  int32_t joined = LISPUSH(0, firstObj);
  Hide(firstObj);
  // Entries with a flag: true for points taken from the chain at hand.
  struct Joined {
    Entry e;
    bool added = false;
  };
  std::vector<Joined> all;
  for (const Entry& e : d.entries) all.push_back({e, false});
  KernelDimensionBlock& b = B();
  int32_t other = 0;
  while (selection > 0) {
    selection = LISPOP(selection, other);
    joined = LISPUSH(joined, other);
    Hide(other);
    const ObjEntry entry = ReadObj(other);
    int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
    GETMK(entry.rec, layer, view, figures, style, own, dist, points, texts);
    const std::vector<int32_t> op = StoredInts(points, kDimMaxPoints);
    std::vector<int32_t> ot = StoredInts(texts, kDimMaxPoints);
    ot.resize(op.size(), 0);
    for (Joined& j : all) j.added = false;
    for (int32_t p : op) {
      if (p <= 0 || static_cast<int32_t>(all.size()) >= kDimMaxPoints) continue;
      bool have = false;
      for (const Joined& j : all) have = have || j.e.point == p;
      if (have) continue;
      // The point's position on the first chain's line, along its projection.
      b.NPKT = 1;
      b.newPoints[1] = p;
      BEMAPROJPKT(1);
      b.NPKT = 0;
      all.push_back({{p, b.newDist[1], 0}, true});
    }
    // Neighbour exchange: equal positions keep their order.
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i + 1].e.dist < all[i].e.dist) {
          std::swap(all[i], all[i + 1]);
          swapped = true;
        }
    }
    for (size_t i = 1; i < all.size(); ++i)
      if (all[i].e.text > 0 && all[i - 1].added) all[i].e.text = 0;
    if (op.size() >= 2) {
      for (size_t i = 1; i < all.size(); ++i) {
        if (!all[i].added && !all[i - 1].added) continue;
        const int32_t m = all[i].e.point, h = all[i - 1].e.point;
        for (size_t k = 0; k + 1 < op.size(); ++k) {
          const bool pair = (op[k] == h && op[k + 1] == m) || (op[k] == m && op[k + 1] == h);
          if (pair) all[i].e.text = ot[k + 1];
        }
      }
    }
  }
  std::vector<Entry> entries;
  for (const Joined& j : all) entries.push_back(j.e);
  const int32_t made = Publish(d, Write(d, entries));
  UNDOPUSH(kUndoDimensionReplaced, LISPUSH(0, made), joined);
}

namespace {

std::u16string* TextField(BemText& t, int32_t i) {
  std::u16string* fields[4] = {&t.below, &t.above, &t.before, &t.after};
  return fields[i];
}

void ShowTexts(const BemText& t) {
  BemText copy = t;
  for (int32_t i = 0; i < 4; ++i)
    if (Parameter* p = FindParameter(kParTextBelow + i)) {
      p->SetText(tirk::platform::Utf16ToUtf8(*TextField(copy, i)));
      p->NotifyChanged(nullptr);
    }
}

// The texts of the parameters, each cut to what a record takes from them.
// Set by TakeTexts when a parameter text was longer than a text record
// keeps.
bool g_textsCut = false;

void TakeTexts(BemText& t) {
  g_textsCut = false;
  for (int32_t i = 0; i < 4; ++i) {
    const Parameter* p = FindParameter(kParTextBelow + i);
    std::u16string text = p ? tirk::platform::Utf8ToUtf16(p->GetText(0)) : std::u16string();
    if (text.size() > static_cast<size_t>(BemText::kParameterUnits)) {
      text.resize(BemText::kParameterUnits);
      g_textsCut = true;
    }
    *TextField(t, i) = text;
  }
}

// The text record handle of a value: entry |index| of a chain or arc
// dimension, the single text of an angle or window dimension; -1 for none.
int32_t TextHandleOf(int32_t obj, int32_t index) {
  const ObjEntry e = ReadObj(obj);
  if (e.cls != 2 || e.rec <= 0) return -1;
  int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0, text = 0;
  switch (e.type) {
    case kChainType:
    case kArcType: {
      if (e.type == kChainType)
        GETMK(e.rec, layer, view, figures, style, own, dist, points, texts);
      else
        GETBK(e.rec, layer, view, figures, style, own, dist, points, texts);
      const std::vector<int32_t> t = StoredInts(texts, kDimMaxPoints);
      const auto k = static_cast<size_t>(index < 0 ? -index : index);
      return k >= 1 && k <= t.size() ? t[k - 1] : -1;
    }
    case kHeightType: {
      int32_t heights = 0, offsets = 0, codes = 0;
      GETHK(e.rec, layer, view, style, own, heights, points, texts, offsets, codes);
      const std::vector<int32_t> t = StoredInts(texts, kDimMaxPoints);
      const auto k = static_cast<size_t>(index < 0 ? -index : index);
      return k >= 1 && k <= t.size() ? t[k - 1] : -1;
    }
    case kAngleType:
      GETWK(e.rec, layer, view, style, own, points, text);
      return text;
    case kWindowType:
      GETFK(e.rec, layer, view, style, own, points, text);
      return text;
    default:
      return -1;
  }
}

// A copy of a single-text record (angle or window dimension) with another text.
int32_t CopySingleText(int32_t type, int32_t record, int32_t text) {
  int32_t layer = 0, view = 0, style = 0, own = 0, points = 0, old = 0;
  if (type == kAngleType)
    GETWK(record, layer, view, style, own, points, old);
  else
    GETFK(record, layer, view, style, own, points, old);
  for (int32_t p : StoredInts(own, kDimMaxRefPoints))
    if (p > 0) PKTREF(p);  // the copy holds its own points as well
  const int32_t newStyle = style > 0 ? MEMCOPYI(style) : 0;
  const int32_t newOwn = own > 0 ? MEMCOPYI(own) : 0;
  const int32_t newPoints = points > 0 ? MEMCOPYI(points) : 0;
  int32_t made = 0;
  if (type == kAngleType)
    PUTWK(made, layer, view, newStyle, newOwn, newPoints, text);
  else
    PUTFK(made, layer, view, newStyle, newOwn, newPoints, text);
  return made;
}

void DropFrame(int32_t& frameList) {
  int32_t taken = 0;
  NIMMMARKLIS(taken, kSelectionSlot);
  int32_t obj = 0;
  while (frameList > 0) {
    frameList = LISPOP(frameList, obj);
    LOESOBJ(obj);
  }
  frameList = 0;
}

}  // namespace

void BEMTXTPARSET(const int32_t& record) {
  BemText t;
  t.Load(record, false);
  ShowTexts(t);
}

int32_t BEMTXTPARGET(const int32_t& record) {
  BemText loaded;
  loaded.Load(record, false);
  BemText changed = loaded;
  TakeTexts(changed);
  if (changed.below == loaded.below && changed.above == loaded.above && changed.before == loaded.before &&
      changed.after == loaded.after)
    return -1;
  return changed.Store();
}

void BEMAZTXTWAHL(const double& x, const double& y, int32_t& frameList, int32_t& textObject, int32_t& textIndex) {
  SetKernelSnapFilter(kFilterDimensionTexts);
  double ox = 0, oy = 0, oz = 0;
  int32_t element = -1, part = 0;
  KernelSnapText(x, y, ox, oy, oz, element, part);
  ClearKernelSnapFilter();
  const int32_t handle = element > 0 ? TextHandleOf(element, part) : -1;
  if (handle < 0) {
    Message(kMsgNoDimensionText);
    return;
  }
  BEMTXTPARSET(handle);
  textObject = element;
  textIndex = part;
  frameList = 0;
  KernelDimTextOutlines(element, part, frameList);
  PUTMARKLIS(frameList, kSelectionSlot);
  ZEIGMARKLIS(kSelectionSlot, 1);
}

void BEMAZTXT(int32_t& frameList, int32_t& textObject, int32_t& textIndex) {
  const bool framed = frameList > 0;
  DropFrame(frameList);
  const int32_t obj = textObject;
  textObject = 0;
  if (obj <= 0) {
    if (framed) Message(kMsgNoDimensionText);
    return;
  }
  const int32_t old = TextHandleOf(obj, textIndex);
  if (old < 0) return;
  const int32_t text = BEMTXTPARGET(old);
  if (text < 0) return;  // the texts did not change
  const ObjEntry e = ReadObj(obj);
  int32_t record = 0;
  if (e.type == kChainType || e.type == kArcType) {
    Loaded d;
    if (!Load(obj, d)) return;
    const auto k = static_cast<size_t>(textIndex < 0 ? -textIndex : textIndex);
    std::vector<Entry> entries = d.entries;
    if (k >= 2 && k <= entries.size()) entries[k - 1].text = text;
    record = Write(d, entries, 1, 0);
    int32_t own = text;
    if (own > 0) MEMLOESI(own);  // the record holds its own copy
  } else if (e.type == kHeightType) {
    KernelDimensionBlock& b = B();
    int32_t view = 0;
    HKLADEN(e.rec, view);
    const int32_t k = textIndex < 0 ? -textIndex : textIndex;
    if (k >= 1 && k <= b.NPKT) b.newTexts[k] = text;
    record = WriteHeightMark(view);
    int32_t own = text;
    if (own > 0) MEMLOESI(own);
  } else {
    record = CopySingleText(e.type, e.rec, text);
  }
  Show(obj, 0);
  IDXPUTDAT(obj, record);
  Show(obj, 1);
  UNDOPUSH(kUndoRecordReplaced, LISPUSH(LISPUSH(0, e.rec), obj), 0);
  // The texts are stored as cut; the user is told.
  if (g_textsCut) ShowError(nullptr, kMsgTextsCut, BemText::kParameterUnits);
}

void BEMAZTXTAUS(int32_t& frameList) { DropFrame(frameList); }

void BEMAZTXTLEER() { ShowTexts(BemText{}); }

namespace {

constexpr int32_t kParChangeKind = 418;
constexpr int32_t kParChangeMask = 423;
constexpr int32_t kParTextReset = 426;
constexpr int32_t kTextDistanceBits = 0x3E00;  // bits 9 to 13: text distances and alignment
constexpr int32_t kProjectionBit = 1 << 29;
constexpr int32_t kKindBit = 1 << 30;

unsigned char* StyleBytes() { return reinterpret_cast<unsigned char*>(&B().chainParams[1]); }

// A text flag value: the bits of the parameter but bit 0 with `rest`, bit 0
// of the parameter with `first`; the bits not asked for keep their values.
int32_t MergedFlags(int32_t old, int32_t parameter, bool rest, bool first) {
  if (rest) old = (old & 1) | (parameter & ~1);
  if (first) old = (old & ~1) | (parameter & 1);
  return old;
}

// Hands every dimension of the type in the selection to change(obj, its
// entry, the undo list), emptying the selection; the records it replaced
// are one undo step.
template <class Change>
void ChangeEachOfType(int32_t& selection, int32_t type, Change&& change) {
  int32_t undo = 0, obj = 0;
  while (selection > 0) {
    selection = LISPOP(selection, obj);
    const ObjEntry e = ReadObj(obj);
    if (e.cls != 2 || e.type != type || e.rec <= 0) continue;
    change(obj, e, undo);
  }
  if (undo > 0) UNDOPUSH(kUndoRecordReplaced, undo, 0);
}

// The start of every change of parameters: the selection leaves marker-list
// slot 4; the mask (without the text distances unless text positions are
// reset) and the reset come from the parameters. False, with the selection
// freed, when there is nothing to change.
bool ChangeRequest(int32_t maskPar, int32_t resetPar, int32_t distanceBits, int32_t& selection, int32_t& mask,
                   bool& reset) {
  int32_t taken = 0;
  NIMMMARKLIS(taken, kSelectionSlot);
  mask = maskPar > 0 ? Services().IGTPAR(maskPar) : mask;
  reset = resetPar > 0 && Services().IGTPAR(resetPar) == 2;
  if (!reset) mask &= ~distanceBits;
  if (selection > 0 && (mask != 0 || reset)) return true;
  DELLIS(selection);
  selection = 0;
  return false;
}

// A record of the dimension with the style and entries of the work block as
// they stand now: chains and arc dimensions from their entries, window
// dimensions from the work block itself.
int32_t Rebuild(const Loaded& d, const std::vector<Entry>& entries) {
  if (d.type != kWindowType) return Write(d, entries, 1, 0);
  int32_t record = 0;
  FKBILDEN(record, d.view);
  return record;
}

}  // namespace

void MKPARAM(const int32_t& mask) {
  KernelDimensionBlock& b = B();
  unsigned char* w = StyleBytes();
  const double c = Services().GETPAR(kParScale) / 10000.0;
  const auto par = [](int32_t n) { return Services().GETPAR(n); };
  const auto ipar = [](int32_t n) { return Services().IGTPAR(n); };
  const int32_t kind = static_cast<int8_t>(w[0]);
  const auto has = [&](int32_t bit) { return (mask & (1 << bit)) != 0; };
  WriteStyleFields(w, kChainStyleFields, mask, c);
  if (has(14)) PutByte(w, 80, kind == 5 ? 0 : kind == 6 ? 1 : ipar(354) - 1);
  w[81] = static_cast<unsigned char>(MergedFlags(w[81], ipar(364), has(23), has(24)));
  if (has(26)) PutFloat(w, 48, par(368) * par(365) * c);
  if (has(27)) PutFloat(w, 56, SlantFactor(par(367)));
  if (kind >= 1 && kind <= 4) {
    if ((mask & kKindBit) != 0) PutByte(w, 78, ipar(331) - 1);
    if ((mask & kProjectionBit) != 0) {
      SetParamReal(b.chainParams, 25, static_cast<float>(par(421)));
      BEMRAHMEN();  // the projection direction turns with the angle
    }
  }
  PutDouble(w, 16, GETEBFAKTOR());
}

void MKNEUPAR(int32_t& selection) {
  const int32_t change = Services().IGTPAR(kParChangeKind);
  int32_t mask = change == 3 ? kProjectionBit : change == 4 ? kKindBit : 0;
  bool resetTexts = false;
  if (!ChangeRequest(change == 1 ? kParChangeMask : 0, change == 1 ? kParTextReset : 0, kTextDistanceBits, selection,
                     mask, resetTexts))
    return;
  int32_t undo = 0;
  int32_t obj = 0;
  while (selection > 0) {
    selection = LISPOP(selection, obj);
    const ObjEntry e = ReadObj(obj);
    Loaded d;
    std::vector<Entry> entries;
    if (e.cls == 2 && e.type == kWindowType && e.rec > 0) {
      d.obj = obj, d.cls = e.cls, d.type = e.type, d.act = e.act, d.rec = e.rec;
      FKLADEN(e.rec, d.view);
      KernelDimensionBlock& b = B();
      const int32_t text = b.newTexts[1];
      b.newTexts[1] = text > 0 ? (resetTexts ? BEMTXTPUTW(text, 0.0, 0.0) : MEMCOPYI(text)) : 0;
    } else if (!Load(obj, d)) {
      continue;
    } else {
      entries = d.entries;
      for (Entry& entry : entries)
        if (resetTexts && entry.text > 0) {
          // A fresh text record without its displacements; Write copies it again.
          entry.text = BEMTXTPUTW(entry.text, 0.0, 0.0);
        }
    }
    Show(obj, 0);
    MKPARAM(mask);
    if (d.type == kChainType && change == 3) {
      // Every value moves: the points are projected along the new direction.
      KernelDimensionBlock& b = B();
      for (Entry& entry : entries) {
        b.NPKT = 1;
        b.newPoints[1] = entry.point;
        BEMAPROJPKT(1);
        entry.dist = b.newDist[1];
      }
      b.NPKT = 0;
    }
    const int32_t record = Rebuild(d, entries);
    if (resetTexts)
      for (Entry& entry : entries)
        if (entry.text > 0) MEMLOESI(entry.text);
    IDXPUTDAT(obj, record);
    Show(obj, 1);
    undo = LISPUSH(LISPUSH(undo, d.rec), obj);
  }
  if (undo > 0) UNDOPUSH(kUndoRecordReplaced, undo, 0);
}

namespace {

// The pending text move: its anchor in the picture plane.
struct TextMove {
  double anchorX = 0, anchorY = 0;
  bool pending = false;
} g_move;

// The frame (corners relative to (x0, y0)) of a dimension's text part.
int32_t TextFrames(int32_t obj, int32_t part, double x0, double y0, double* corners, int32_t capacity) {
  int32_t count = 0;
  KernelDimTextBoxes(x0, y0, obj, part, corners, capacity, count);
  return count;
}

// The unit direction of the text's base line, or the fallback when the
// text has no extent.
void TextDirection(int32_t obj, int32_t part, double fx, double fy, double& c, double& s) {
  double corners[8] = {};
  c = fx, s = fy;
  if (TextFrames(obj, part, 0.0, 0.0, corners, 1) < 1) return;
  const double dx = corners[2] - corners[0], dy = corners[3] - corners[1];
  const double l = std::hypot(dx, dy);
  if (l > kSame) c = dx / l, s = dy / l;
}

// The direction an angle dimension's text moves along: from the vertex
// towards the middle of its dimension arc, turned over as its generator
// turns it when the text lies on the far side.
void AngleTextDirection(int32_t record, double& c, double& s) {
  KernelDimensionBlock& b = B();
  int32_t view = 0;
  WKLADEN(record, view);
  double ax = 1, ay = 0, bx = 0, by = 1, z = 0;
  if (b.refPoints[4] > 0) GETPKTD(b.refPoints[4], ax, ay, z);
  if (b.refPoints[5] > 0) GETPKTD(b.refPoints[5], bx, by, z);
  double mx = (ax + bx) / 2, my = (ay + by) / 2;
  if (std::fabs(mx) < 1e-6 && std::fabs(my) < 1e-6) mx = -ay, my = ax;
  const double l = std::hypot(mx, my), r = std::hypot(ax, ay);
  c = l > 0 ? mx / l : 1.0, s = l > 0 ? my / l : 0.0;
  const double tx = c * r - ax, ty = s * r - ay;
  if (tx * -ay - ty * -ax < -1e-6) c = -c, s = -s;
  b.NPKT = 0;
}

// Adds the displacement to a text record: the new record (the old one stays).
int32_t MovedText(int32_t text, double along, double across) {
  double a = 0, b = 0;
  BEMTXTGETW(text, a, b);
  return BEMTXTPUTW(text, a + along, b + across);
}

// Moves the text of a chain, arc or window dimension; false for nothing done.
bool MoveValueText(int32_t obj, int32_t index, double dx, double dy) {
  const ObjEntry e = ReadObj(obj);
  const auto k = static_cast<size_t>(index < 0 ? -index : index);
  KernelDimensionBlock& b = B();
  double c = 1, s = 0, along = 0, across = 0;
  int32_t record = 0;
  if (e.type == kChainType || e.type == kArcType) {
    Loaded d;
    if (!Load(obj, d) || k < 2 || k > d.entries.size()) return false;
    c = b.unitX, s = b.unitY;
    if (e.type == kChainType) {
      if (LESEKIPP(c, s) == 1) c = -c, s = -s;
    } else {
      TextDirection(obj, index, c, s, c, s);
    }
    MKTXTVEK(dx, dy, c, s, along, across);
    std::vector<Entry> entries = d.entries;
    const int32_t moved = MovedText(entries[k - 1].text, along, across);
    entries[k - 1].text = moved;
    record = Write(d, entries, 1, 0);
    int32_t own = moved;
    if (own > 0) MEMLOESI(own);  // the record holds its own copy
  } else if (e.type == kWindowType || e.type == kAngleType) {
    const int32_t old = TextHandleOf(obj, index);
    if (old < 0) return false;
    int32_t view = 0;
    if (e.type == kWindowType) {
      // Along the dimension line, from its first point to its second.
      FKLADEN(e.rec, view);
      c = b.unitX, s = b.unitY;
    } else {
      AngleTextDirection(e.rec, c, s);
    }
    b.NPKT = 0;
    MKTXTVEK(dx, dy, c, s, along, across);
    record = CopySingleText(e.type, e.rec, MovedText(old, along, across));
  } else {
    return false;
  }
  Show(obj, 0);
  IDXPUTDAT(obj, record);
  Show(obj, 1);
  UNDOPUSH(kUndoRecordReplaced, LISPUSH(LISPUSH(0, e.rec), obj), 0);
  return true;
}

// Moves a height mark's value label k across its reference line.
bool MoveHeightLabel(int32_t obj, int32_t k, double dx, double dy) {
  const ObjEntry e = ReadObj(obj);
  KernelDimensionBlock& b = B();
  int32_t view = 0;
  HKLADEN(e.rec, view);
  const int32_t n = b.NPKT;
  if (k < 1 || k > n) {
    b.NPKT = 0;
    return false;
  }
  // The label direction: the reference direction turned counter-clockwise.
  const double l = std::hypot(b.dirX, b.dirY);
  if (l <= kSame) {
    b.NPKT = 0;
    return false;
  }
  const double c = b.dirX / l, s = b.dirY / l;
  double along = 0, across = 0;
  MKTXTVEK(dx, dy, c, s, along, across);
  b.newOffsets[k] += across;
  for (int32_t i = 1; i <= n; ++i) b.newTexts[i] = CopyText(b.newTexts[i]);
  int32_t record = 0;
  HKBILDEN(record, view);
  b.NPKT = 0;
  Show(obj, 0);
  IDXPUTDAT(obj, record);
  Show(obj, 1);
  UNDOPUSH(kUndoRecordReplaced, LISPUSH(LISPUSH(0, e.rec), obj), 0);
  return true;
}

}  // namespace

void MKTXTVEK(const double& dx, const double& dy, const double& c, const double& s, double& along, double& across) {
  along = dx * c + dy * s;
  across = dy * c - dx * s;
  if (std::fabs(along) <= kSame) along = 0;
  if (std::fabs(across) <= kSame) across = 0;
}

void BEMATVERWAHL(double& x, double& y, int32_t& textList) {
  SetKernelSnapFilter(kFilterDimensionTexts);
  double ox = 0, oy = 0, oz = 0;
  int32_t element = -1, part = 0;
  KernelSnapText(x, y, ox, oy, oz, element, part);
  ClearKernelSnapFilter();
  if (element <= 0 || part == 0) {
    Message(kMsgNoDimensionText);
    return;
  }
  // The anchor is the text's reference point of the snapped frame.
  const Punkt3D anchor = KernelSnapResult().points[2];
  BEMATVERRESET(textList);
  g_move = {anchor.x, anchor.y, true};
  textList = LISPUSH(LISPUSH(0, element), part);
  x = anchor.x;
  y = anchor.y;
}

void BEMATVER(const double& x, const double& y, int32_t& textList) {
  if (textList <= 0 || !g_move.pending) {
    BEMATVERRESET(textList);
    return;
  }
  int32_t part = 0, obj = 0;
  textList = LISPOP(textList, part);
  textList = LISPOP(textList, obj);
  const double dx = x - g_move.anchorX, dy = y - g_move.anchorY;
  g_move.pending = false;
  DELLIS(textList);
  textList = 0;
  if (std::fabs(dx) <= kSame && std::fabs(dy) <= kSame) return;
  if (ReadObj(obj).type == kHeightType && part > 0)
    MoveHeightLabel(obj, part, dx, dy);
  else
    MoveValueText(obj, part, dx, dy);
}

void BEMATVERRESET(int32_t& textList) {
  DELLIS(textList);
  textList = 0;
  g_move.pending = false;
}

void HKTXTUMRISS(const int32_t& obj, const int32_t& k, const double& x0, const double& y0, double* segments,
                 const int32_t& capacity, int32_t& count) {
  count = 0;
  int32_t record = 0, view = 0;
  if (capacity <= 0 || !LoadHeightEntry(obj, k, record, view)) return;
  KernelDimensionBlock& b = B();
  // The label's tip: along the reference direction by its height, across
  // it (the direction turned counter-clockwise) by its offset.
  double ux = 1, uy = 0;
  const double l = std::hypot(b.dirX, b.dirY);
  if (l > kSame) ux = b.dirX / l, uy = b.dirY / l;
  const double along = b.newDist[k] - b.newDist[1], across = b.newOffsets[k];
  HeightMarkFrame& f = CHKFRAME;
  f.tx = ux * along - uy * across;
  f.ty = uy * along + ux * across;
  f.code = b.newMarks[k];
  f.qx = f.qy = 0;
  if (b.newPoints[k] > 0) {
    double z = 0;
    GETPKTD(b.newPoints[k], f.qx, f.qy, z);
  }
  HKACHSEN(0.0, 0.0, b.dirX, b.dirY);
  int32_t nA = 0, nB = 0;
  double xA[3], yA[3], xB[4], yB[4], xR[2], yR[2];
  HKSYMBOL(nA, xA, yA, nB, xB, yB, xR, yR);
  b.NPKT = 0;
  // The outline's edges and the reference line, in the picture plane.
  auto toView = [&](double x, double y, double* out) {
    double w[3], v[3];
    LOKWELT(x, y, 0.0, w[0], w[1], w[2]);
    WELTANS(w[0], w[1], w[2], v[0], v[1], v[2]);
    PROJPKT(v[0], v[1], v[2]);
    out[0] = v[0] - x0;
    out[1] = v[1] - y0;
  };
  auto edge = [&](double xa, double ya, double xb, double yb) {
    if (count >= capacity) return;
    toView(xa, ya, segments + 4 * count);
    toView(xb, yb, segments + 4 * count + 2);
    ++count;
  };
  for (int32_t i = 1; i < nB; ++i) edge(xB[i - 1], yB[i - 1], xB[i], yB[i]);
  edge(xR[0], yR[0], xR[1], yR[1]);
}

void BEMATVERVORSCH(const int32_t& textList, double* corners, const int32_t& capacity, int32_t& count, double* segments,
                    const int32_t& segmentCapacity, int32_t& segmentCount) {
  count = segmentCount = 0;
  if (textList <= 0 || !g_move.pending) return;
  const int32_t part = LISVAL(textList);
  const int32_t obj = LISVAL(LISREST(textList));
  if (obj <= 0) return;
  count = TextFrames(obj, part, g_move.anchorX, g_move.anchorY, corners, capacity);
  if (part > 0) HKTXTUMRISS(obj, part, g_move.anchorX, g_move.anchorY, segments, segmentCapacity, segmentCount);
}

void KernelDimensionTextOutlines(const int32_t& textList, Vektor2 (*quads)[4], const int32_t& quadCapacity,
                                 int32_t& quadCount, Vektor2 (*lines)[2], const int32_t& lineCapacity,
                                 int32_t& lineCount) {
  const int32_t boxes = std::max(quadCapacity, 0), edges = std::max(lineCapacity, 0);
  std::vector<double> corners(8 * static_cast<std::size_t>(boxes) + 1), segments(4 * static_cast<std::size_t>(edges) + 1);
  BEMATVERVORSCH(textList, corners.data(), boxes, quadCount, segments.data(), edges, lineCount);
  for (int32_t i = 0; i < quadCount; ++i)
    for (int k = 0; k < 4; ++k) quads[i][k] = {corners[8 * i + 2 * k], corners[8 * i + 2 * k + 1]};
  for (int32_t i = 0; i < lineCount; ++i)
    for (int k = 0; k < 2; ++k) lines[i][k] = {segments[4 * i + 2 * k], segments[4 * i + 2 * k + 1]};
}

namespace {

constexpr int32_t kParHeightMask = 427;
constexpr int32_t kParHeightTextReset = 430;
constexpr int32_t kParNewHeight = 422;
constexpr int32_t kHeightTextDistanceBits = 0x700;  // bits 8 to 10
constexpr int32_t kFilterHeightMarks = 12;

// Rebuilds the loaded height mark in place (the object keeps its number)
// and notes the step on the undo list.
void RewriteHeightMark(int32_t obj, int32_t oldRecord, int32_t view, int32_t& undo) {
  const int32_t record = WriteHeightMark(view);
  IDXPUTDAT(obj, record);
  Show(obj, 1);
  undo = LISPUSH(LISPUSH(undo, oldRecord), obj);
}

}  // namespace

void HKPARAM(const int32_t& mask) {
  KernelDimensionBlock& b = B();
  unsigned char* w = reinterpret_cast<unsigned char*>(&b.heightParams[1]);
  const double c = Services().GETPAR(kParHeightScale) / 10000.0;
  const auto par = [](int32_t n) { return Services().GETPAR(n); };
  const auto ipar = [](int32_t n) { return Services().IGTPAR(n); };
  const auto has = [&](int32_t bit) { return (mask & (1 << bit)) != 0; };
  WriteStyleFields(w, kHeightStyleFields, mask, c);
  if (has(0))
    for (int32_t i = 1; i <= b.NPKT; ++i) b.newMarks[i] = b.newMarks[i] % 10 + 10 * ipar(390);
  PutByte(w, 6, 2);
  PutByte(w, 7, 0);
  int16_t flags = 0;
  std::memcpy(&flags, w + 36, sizeof flags);
  PutInt16(w, 36, MergedFlags(flags, ipar(392), has(17), has(18)));
  PutInt16(w, 38, 0);
  if (has(20)) PutFloat(w, 8, par(393) * par(378) * c);
  if (has(21)) PutFloat(w, 16, SlantFactor(par(380)));
  if (has(23)) PutInt16(w, 58, ipar(794) - 1);
  PutFloat(w, 60, GETEBFAKTOR());
}

void HKNEUPAR(int32_t& selection) {
  int32_t mask = 0;
  bool resetTexts = false;
  if (!ChangeRequest(kParHeightMask, kParHeightTextReset, kHeightTextDistanceBits, selection, mask, resetTexts)) return;
  KernelDimensionBlock& b = B();
  ChangeEachOfType(selection, kHeightType, [&](int32_t obj, const ObjEntry& e, int32_t& undo) {
    int32_t view = 0;
    HKLADEN(e.rec, view);
    Show(obj, 0);
    std::vector<int32_t> fresh;
    for (int32_t i = 1; i <= b.NPKT; ++i)
      if (resetTexts && b.newTexts[i] > 0) fresh.push_back(b.newTexts[i] = BEMTXTPUTW(b.newTexts[i], 0.0, 0.0));
    HKPARAM(mask);
    RewriteHeightMark(obj, e.rec, view, undo);
    for (int32_t h : fresh)
      if (h > 0) MEMLOESI(h);  // the record holds its own copies
  });
}

void HKHOEHEWAHL(const double& x, const double& y, int32_t& markList, int32_t& entry) {
  const int32_t obj = KernelSnapElementOfKind(kFilterHeightMarks, x, y);
  if (obj <= 0 || ReadObj(obj).type != kHeightType) {
    Message(kMsgNoHeightMark);
    return;
  }
  int32_t view = 0;
  HKLADEN(ReadObj(obj).rec, view);
  entry = NearestHeightLabel(x, y);
  B().NPKT = 0;
  if (entry <= 0) {
    Message(kMsgNoHeightMark);
    return;
  }
  HKHOEHERESET(markList);
  markList = LISPUSH(0, obj);
  PUTMARKLIS(markList, kSelectionSlot);
  ZEIGMARKLIS(kSelectionSlot, 1);
}

void HKHOEHE(int32_t& markList, const int32_t& entry) {
  if (markList <= 0) return;
  int32_t taken = 0;
  NIMMMARKLIS(taken, kSelectionSlot);
  int32_t obj = 0;
  markList = LISPOP(markList, obj);
  DELLIS(markList);
  markList = 0;
  int32_t record = 0, view = 0;
  if (!LoadHeightEntry(obj, entry, record, view)) return;
  KernelDimensionBlock& b = B();
  Show(obj, 0);
  const float factor = ParamReal(b.heightParams, 16);
  const double f = factor != 0 ? factor : 1.0;
  const double wanted = Services().GETPAR(kParNewHeight);
  const float first = static_cast<float>(wanted - (b.newDist[entry] - b.newDist[1]) / f);
  // The height the label shows already: nothing to change, no step kept.
  if (first == ParamReal(b.heightParams, 17)) {
    b.NPKT = 0;
    Show(obj, 1);
    return;
  }
  SetParamReal(b.heightParams, 17, first);
  int32_t undo = 0;
  RewriteHeightMark(obj, record, view, undo);
  UNDOPUSH(kUndoRecordReplaced, undo, 0);
}

void HKHOEHERESET(int32_t& markList) {
  if (markList > 0) {
    int32_t taken = 0;
    NIMMMARKLIS(taken, kSelectionSlot);
  }
  DELLIS(markList);
  markList = 0;
}

namespace {

constexpr int32_t kParAngleMask = 432;
constexpr int32_t kParAngleTextReset = 435;
constexpr int32_t kParAngleScale = 417;
constexpr int32_t kAngleTextDistanceBits = 0x300;  // bits 8 and 9

void ApplyAngleParams(int32_t mask) {
  unsigned char* w = reinterpret_cast<unsigned char*>(&B().angleParams[1]);
  const double c = Services().GETPAR(kParAngleScale) / 10000.0;
  const auto par = [](int32_t n) { return Services().GETPAR(n); };
  const auto has = [&](int32_t bit) { return (mask & (1 << bit)) != 0; };
  WriteStyleFields(w, kAngleStyleFields, mask, c);
  int16_t flags = 0;
  std::memcpy(&flags, w + 32, sizeof flags);
  PutInt16(w, 32, MergedFlags(flags, Services().IGTPAR(415), has(16), has(17)));
  if (has(19)) PutFloat(w, 8, par(416) * par(400) * c);
  if (has(20)) PutFloat(w, 16, SlantFactor(par(402)));
  PutByte(w, 6, 0);
  PutByte(w, 7, 0);
  PutInt16(w, 34, 0);
}

}  // namespace

void WKNEUPAR(int32_t& selection) {
  int32_t mask = 0;
  bool resetTexts = false;
  if (!ChangeRequest(kParAngleMask, kParAngleTextReset, kAngleTextDistanceBits, selection, mask, resetTexts)) return;
  KernelDimensionBlock& b = B();
  ChangeEachOfType(selection, kAngleType, [&](int32_t obj, const ObjEntry& e, int32_t& undo) {
    int32_t view = 0;
    WKLADEN(e.rec, view);
    Show(obj, 0);
    const int32_t text = b.newTexts[1];
    b.newTexts[1] = text > 0 ? (resetTexts ? BEMTXTPUTW(text, 0.0, 0.0) : MEMCOPYI(text)) : 0;
    ApplyAngleParams(mask);
    const int32_t legs[2] = {b.refPoints[4], b.refPoints[5]};
    int32_t record = 0;
    WKBILDEN(record, view, legs);
    b.NPKT = 0;
    IDXPUTDAT(obj, record);
    Show(obj, 1);
    undo = LISPUSH(LISPUSH(undo, e.rec), obj);
  });
}
