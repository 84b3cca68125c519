#include "kernel/view_store.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/section_list.h"
#include "kernel/startup.h"
#include "kernel/view_background.h"
#include "kernel/central_views.h"
#include "kernel/view_reset.h"
#include "kernel/views.h"

namespace {

constexpr int32_t kStandardViews = 5;
constexpr double kEmptyBox = 1e20;

// The store lives in memory for the run: records are found by position and
// replaced in place, so a plain array of fixed-size records serves.
struct Store {
  std::vector<std::vector<uint8_t>> records;
  ViewStoreState state;
};
Store g_store;

KernelView& V() { return CALLG.view; }

// The current background block goes back to its reset values; its numbering stays.
void ResetBackground() { CurrentViewBackground().Reset(); }

// Little-endian writer and reader over one record.
class RecordBytes {
 public:
  explicit RecordBytes(uint8_t* bytes) : m_bytes(bytes) {}
  void Int(int32_t& v, bool write) { Move(&v, 4, write); }
  void Doubles(double* v, int n, bool write) { Move(v, 8 * n, write); }
  void Bytes(uint8_t* v, int n, bool write) {
    if (write)
      std::memcpy(m_bytes + m_at, v, static_cast<size_t>(n));
    else
      std::memcpy(v, m_bytes + m_at, static_cast<size_t>(n));
    m_at += n;
  }
  int32_t At() const { return m_at; }

 private:
  // The host is little-endian (Linux on x86-64 and arm64), as the file is.
  void Move(void* v, int n, bool write) { Bytes(static_cast<uint8_t*>(v), n, write); }
  uint8_t* m_bytes;
  int32_t m_at = 0;
};

// The record layout, in both directions.
void Transfer(uint8_t* bytes, bool write) {
  KernelView& v = V();
  RecordBytes r(bytes);
  r.Int(v.kind, write);
  r.Int(v.storedProjection, write);
  r.Doubles(v.worldToView, 16, write);
  r.Doubles(v.viewToWorld, 16, write);
  r.Doubles(v.storedEye, 3, write);
  r.Doubles(&v.storedPlane, 1, write);
  r.Doubles(&v.lowerLimit, 1, write);
  r.Doubles(&v.upperLimit, 1, write);
  r.Int(v.attribute, write);
  r.Doubles(&v.windows[0][0], 40, write);
  r.Int(v.windowNumber, write);
  static_assert(kViewBackgroundOffset + ViewBackground::kFixedBytes == kViewRecordSize);
  uint8_t* background = bytes + kViewBackgroundOffset;
  if (write)
    ANSIPARWRITE(background);
  else
    ANSIPARREAD(background);
}

int32_t ViewKindOf(const std::vector<uint8_t>& record) {
  int32_t kind = 0;
  std::memcpy(&kind, record.data(), 4);
  return kind;
}

bool PlanOrTop() { return V().kind == KernelView::kTopView || V().kind == KernelView::kFloorPlanView; }

void TakeScreenWindows() {
  KernelView& v = V();
  Services().GETZOOMBOXES(v.windowNumber, v.windows);
  if (PlanOrTop()) ANSFENSTSICH();
}

// The extent in world (flag 0) or view coordinates (1), then the boxes.
void Extent(int32_t flag) { GETZNGEXT(flag); }

void CentreOf(const double box[6], double c[3]) {
  c[0] = (box[0] + box[1]) / 2;
  c[1] = (box[2] + box[3]) / 2;
  c[2] = (box[4] + box[5]) / 2;
}

// Step 8 of a switch: the target's reference point goes to the centre of
// window 1 of the current set.
void Centre() {
  KernelView& v = V();
  const double wc[2] = {(v.windows[0][0] + v.windows[0][2]) / 2, (v.windows[0][1] + v.windows[0][3]) / 2};
  double p[3] = {0, 0, 0};
  // The standard views by their kind, wherever the store keeps them: the
  // reference lies on the side of the drawing the view looks from.
  if (v.kind >= 0 && v.kind < kStandardViews) {
    // E is the world extent itself; its image through the view-to-world
    // matrix (the world box ANSBOXWELT makes of it) would swap the plan's
    // depth and the height in an elevation and move the drawing off the
    // window by its distance from the origin.
    Extent(0);
    double m[3];
    CentreOf(v.extent, m);
    const double* e = v.extent;
    double world[3] = {m[0], m[1], m[2]};
    if (v.kind == 3) world[1] = e[3];
    if (v.kind == 4) world[1] = e[2];
    if (v.kind == 2) world[0] = e[1];
    if (v.kind == 1) world[0] = e[0];
    WELTANS(world[0], world[1], world[2], p[0], p[1], p[2]);
  } else {
    Extent(1);
    const double* e = v.viewBox;
    if (v.kind == 6 || v.kind == 7) {
      p[0] = (e[0] + e[1]) / 2;
      p[1] = (e[2] + e[3]) / 2;
    } else {
      p[0] = wc[0];
      p[1] = wc[1];
      p[2] = v.kind == KernelView::kFloorPlanView ? 0.0 : e[5];
    }
    if (v.storedProjection == KernelView::kCentralProjection) {
      v.projection = KernelView::kCentralProjection;
      p[2] = 0;
    }
  }
  const double q[3] = {wc[0], wc[1], 0};
  MATVERSCH(v.worldToView, v.viewToWorld, p, q);
}

// Step 7: an oblique projection is dropped while parameter 5157 is 4.
void AfterRead() {
  KernelView& v = V();
  if (v.storedProjection == KernelView::kObliqueProjection && Services().IGTPAR(157) == 4) v.storedProjection = 0;
}

// The common end of a switch (the top view's keeps its world extent).
void FinishSwitch(int32_t& error, bool viewExtent = true) {
  KernelView& v = V();
  if (viewExtent) Extent(1);
  if (PlanOrTop()) ANSFENSTHOL();
  Services().SETZOOMBOXES(v.windowNumber, v.windows);
  ANSINIT(1);
  error = 0;
}

}  // namespace

void RESANSDAT() {
  KernelView& v = V();
  g_store.records.clear();
  g_store.state = ViewStoreState{};
  v.projection = 0;
  v.storedProjection = 0;
  v.attribute = 0;
  std::memset(v.storedEye, 0, sizeof v.storedEye);
  v.storedPlane = 0;
  v.spareProjection = 0;
  v.lowerLimit = -kEmptyBox;
  v.upperLimit = kEmptyBox;
  ANSIPARINIT();
}

void INITANSDAT(int32_t& error) {
  RESANSDAT();
  error = 0;
}

void ENDEANSDAT() {
  g_store.records.clear();
  g_store.records.shrink_to_fit();
}

void ZNGFENSTAKT() {
  KernelView& v = V();
  v.storedProjection = v.projection;
  if (v.projection == KernelView::kCentralProjection) {
    std::memcpy(v.storedEye, v.eye, sizeof v.storedEye);
    v.storedPlane = v.plane;
  }
}

void SICHANSDAT() {
  ZNGFENSTAKT();
  auto& records = g_store.records;
  int32_t position = 0;
  const auto count = static_cast<int32_t>(records.size());
  while (position < count && ViewKindOf(records[static_cast<size_t>(position)]) != V().kind) ++position;
  if (position == count) records.emplace_back(kViewRecordSize);
  g_store.state.highestCount = std::max(g_store.state.highestCount, position + 1);
  g_store.state.recordNumber = position;
  Transfer(records[static_cast<size_t>(position)].data(), true);
}

void LESANSDAT(const int32_t& position, int32_t& error) {
  g_store.state.recordNumber = position;
  if (position >= 0 && position < static_cast<int32_t>(g_store.records.size()))
    Transfer(g_store.records[static_cast<size_t>(position)].data(), false);
  error = 0;
}

void SUCHANSDAT(const int32_t& kind, int32_t& position, int32_t& error) {
  error = 1;
  position = 0;
  for (const auto& record : g_store.records) {
    if (ViewKindOf(record) == kind) {
      error = 0;
      return;
    }
    ++position;
  }
}

void ANSVORSICH() {
  Services().Reset(KernelModule::Drawing2D);
  // A named section takes the view it is left in.
  if (V().kind == KernelView::kSectionView && g_CurSectionNo >= 6) Services().SCHNITTSPEICH(1);
  ZNGFENSTAKT();
  Services().ANSHGLESEN();
}

void ANSSPEICH() {
  TakeScreenWindows();
  ANSVORSICH();
  SICHANSDAT();
}

namespace {

// A drawing file may keep the top view's record in any slot: it is found by
// its kind, never taken from the first slot. Without one the top view looks
// straight down on the world.
void ReadTopView() {
  int32_t position = 0, missing = 0, error = 0;
  SUCHANSDAT(KernelView::kTopView, position, missing);
  if (missing == 0) {
    LESANSDAT(position, error);
    return;
  }
  KernelIdentity(V().worldToView);
  KernelIdentity(V().viewToWorld);
  V().projection = V().storedProjection = 0;
}

}  // namespace

void ANSGRUNDRISS() {
  KernelView& v = V();
  int32_t error = 0;
  ReadTopView();
  ANSFENSTHOL();
  v.kind = KernelView::kFloorPlanView;
  int32_t position = 0;
  SUCHANSDAT(KernelView::kFloorPlanView, position, error);
  g_store.state.recordNumber = position;
  Services().SETZOOMBOXES(v.windowNumber, v.windows);
  ResetBackground();
  ANSINIT(1);
}

void ANSWECHSEL(const int32_t& kind, int32_t& error) {
  KernelView& v = V();
  error = 1;
  if (kind == v.kind || v.lock == 1) return;
  TakeScreenWindows();
  ANSVORSICH();
  if (kind == KernelView::kTopView) {
    SICHANSDAT();
    v.kind = KernelView::kTopView;
    ReadTopView();
    AfterRead();
    // In the top view world and view coordinates are one: no centring.
    Extent(0);
    FinishSwitch(error, false);
    return;
  }
  int32_t position = 0, missing = 0;
  SUCHANSDAT(kind, position, missing);
  if (missing != 0) {
    if (kind == KernelView::kPerspectiveView) {
      // The first perspective of a drawing looks at it from the front.
      FirstPerspective();
      SICHANSDAT();
      error = 0;
      return;
    } else {
      // A drawing that keeps no record of an elevation is still seen from
      // that side: the view is made as a new drawing makes it, with its
      // windows. The plan's zoom windows lie in plan coordinates and would
      // show some other part of the elevation, or nothing at all.
      double m[16], mi[16];
      if (!StandardViewMatrices(kind, m, mi)) return;
      SICHANSDAT();
      v.kind = kind;
      std::memcpy(v.worldToView, m, sizeof m);
      std::memcpy(v.viewToWorld, mi, sizeof mi);
      NewDrawingWindows(v);
      v.projection = v.storedProjection = 0;
      v.lowerLimit = -kEmptyBox;
      v.upperLimit = kEmptyBox;
      SICHANSDAT();
    }
    error = 0;
  } else {
    SICHANSDAT();
    int32_t readError = 0;
    LESANSDAT(position, readError);
    AfterRead();
  }
  Centre();
  FinishSwitch(error);
}

void ANSFENSTSICH() {
  KernelView& v = V();
  if (!PlanOrTop()) return;
  std::memcpy(v.savedWindows, v.windows, sizeof v.savedWindows);
  v.savedWindowNumber = v.windowNumber;
}

void ANSFENSTHOL() {
  KernelView& v = V();
  if (!PlanOrTop()) return;
  std::memcpy(v.windows, v.savedWindows, sizeof v.windows);
  v.windowNumber = v.savedWindowNumber;
}

void GETANSFENST(int32_t& number, double* windows) {
  number = V().savedWindowNumber;
  std::memcpy(windows, V().savedWindows, sizeof V().savedWindows);
}

void ANSFENSTPASS() { Services().ANSFENSTPRUEF(V().savedWindows); }

const ViewStoreState& GetViewStoreState() { return g_store.state; }

void FitStoredViewWindows(void (*fit)(double windows[10][4])) {
  for (auto& record : g_store.records) {
    double windows[10][4];
    std::memcpy(windows, record.data() + kViewWindowSetOffset, sizeof windows);
    fit(windows);
    std::memcpy(record.data() + kViewWindowSetOffset, windows, sizeof windows);
  }
}

void GetViewBackground(uint8_t* bytes) { CurrentViewBackground().ToFixed(bytes); }

void SetViewBackground(const uint8_t* bytes) { CurrentViewBackground().FromFixed(bytes); }

void SetViewStoreSlot(int32_t position) { g_store.state.recordNumber = position; }

int32_t ViewStoreCount() { return static_cast<int32_t>(g_store.records.size()); }

const std::vector<uint8_t>& ViewStoreRecord(int32_t position) {
  return g_store.records.at(static_cast<size_t>(position));
}

bool ReplaceViewStore(std::vector<std::vector<uint8_t>> records, int32_t recordNumber) {
  for (const auto& r : records)
    if (r.size() != static_cast<size_t>(kViewRecordSize)) return false;
  g_store.records = std::move(records);
  g_store.state.recordNumber = recordNumber;
  g_store.state.highestCount = static_cast<int32_t>(g_store.records.size());
  return true;
}
