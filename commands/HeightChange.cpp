#include "commands/HeightChange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "app/ErrorReport.h"
#include "graphics/DrawServices.h"
#include "graphics/VisitorDump.h"
#include "kernel/attributes.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kBar = 1267;
constexpr int32_t kModeParam = 6029;
constexpr int32_t kHeightPick = 66;
constexpr int32_t kSelectionSlot = 4;
constexpr int32_t kNewBottom = 6027;
constexpr int32_t kNewTop = 6028;
constexpr int32_t kTakeHeights = 6030;
constexpr int32_t kShownBottom = 6031;
constexpr int32_t kShownTop = 6032;
constexpr int32_t kAddOrTake = 5166;
constexpr int32_t kZeroPointZ = 5076;
constexpr int32_t kZeroPointValid = 5077;
constexpr int32_t kVaries = 13868;
constexpr int32_t kNothingDefined = 10006;
constexpr int32_t kTwoHeightsOnly = 10450;
constexpr double kSame = 1e-6;

// Every point the objects use, through their reference reports.
class PointCollector : public VisitorDump {
 public:
  void VisitPointRef(int32_t point) override {
    if (point > 0 && seen_.insert(point).second) points.push_back(point);
  }
  std::vector<int32_t> points;

 private:
  std::unordered_set<int32_t> seen_;
};

double Z(int32_t point) {
  double x = 0, y = 0, z = 0;
  PKTGET(point, x, y, z);
  return z;
}

bool Same(double a, double b) { return std::fabs(a - b) < kSame; }

// Whether every point lies on the lowest or the highest height.
bool OnTwoHeights(const std::vector<int32_t>& points, double bottom, double top) {
  for (const int32_t p : points) {
    const double z = Z(p);
    if (!Same(z, bottom) && !Same(z, top)) return false;
  }
  return true;
}

double Par(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetDouble() : 0.0;
}

void SetParText(int32_t id, const std::string& text) {
  if (Parameter* p = FindParameter(id)) {
    p->SetText(text);
    p->NotifyChanged(nullptr);
  }
}

std::string Shown(double value) {
  if (ParInt(kZeroPointValid) == 2) value += Par(kZeroPointZ);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

// The elements attached to a body or a wall.
bool HasAttachments(const ObjEntry& e) {
  return e.cls == 2 && (e.type == 1 || e.type == 2 || e.type == 3 || e.type == 7 || e.type == 61);
}

}  // namespace

std::vector<int32_t> ElementPoints(int32_t obj) {
  PointCollector collector;
  collector.VisitObject(obj, 0);
  return collector.points;
}

bool HeightRange(const std::vector<int32_t>& points, double& bottom, double& top) {
  if (points.empty()) return false;
  bottom = top = Z(points.front());
  for (const int32_t p : points) {
    bottom = std::min(bottom, Z(p));
    top = std::max(top, Z(p));
  }
  return true;
}

Cmd_HOEHE_NEU::Cmd_HOEHE_NEU() : Cmd_Select(kBar, kModeParam, 1) {
  SetSelectionPrompts(13865, 13866, 13867);
  filterCode = kHeightPick;
}

int32_t Cmd_HOEHE_NEU::Accept(int32_t& found) {
  std::vector<int32_t> accepted, refused;
  for (int32_t cursor = found, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj <= 0) continue;
    const std::vector<int32_t> points = ElementPoints(obj);
    double b = 0, t = 0;
    if (HeightRange(points, b, t) && OnTwoHeights(points, b, t))
      accepted.push_back(obj);
    else
      refused.push_back(obj);
  }
  DELLIS(found);
  found = 0;
  if (!refused.empty()) ShowError(nullptr, kTwoHeightsOnly, 0);
  int32_t list = 0;
  for (auto it = accepted.rbegin(); it != accepted.rend(); ++it) list = LISPUSH(list, *it);
  if (accepted.empty()) return 0;
  // The common heights: a single-height element gives way to the first one
  // with two heights.
  double b = 0, t = 0;
  HeightRange(ElementPoints(accepted.front()), b, t);
  bool flat = Same(b, t), bottomsVary = false, topsVary = false;
  for (size_t k = 1; k < accepted.size(); ++k) {
    double b2 = 0, t2 = 0;
    HeightRange(ElementPoints(accepted[k]), b2, t2);
    if (!Same(t2, t) && !Same(b2, t2)) {
      if (flat) {
        t = t2;
        flat = false;
      } else {
        topsVary = true;
      }
    }
    if (!Same(b2, b)) bottomsVary = true;
  }
  const std::string varies(tirk::res::Text(kVaries));
  SetParText(kShownBottom, bottomsVary ? varies : Shown(b));
  SetParText(kShownTop, topsVary ? varies : Shown(t));
  if (ParInt(kTakeHeights) == 2) {
    double fb = 0, ft = 0;
    HeightRange(ElementPoints(accepted.front()), fb, ft);
    if (Parameter* p = FindParameter(kNewBottom)) p->SetDouble(fb), p->NotifyChanged(nullptr);
    if (Parameter* p = FindParameter(kNewTop)) p->SetDouble(ft), p->NotifyChanged(nullptr);
  }
  return list;
}

void Cmd_HOEHE_NEU::SelectWindow(double x1, double y1, double x2, double y2) {
  int32_t found = 0;
  WAHLFENSTER(filterCode, clickMode, selection, x1, y1, x2, y2, found);
  if (ParInt(kAddOrTake) == 1) found = Accept(found);
  int32_t slot = kSelectionSlot;
  WAHLMISCH(selection, found, slot);
}

int32_t Cmd_HOEHE_NEU::AddToSelection(int32_t found) {
  if (found <= 0) return 0;
  if (ParInt(kAddOrTake) == 1) {
    int32_t list = LISPUSH(0, found);
    list = Accept(list);
    if (list <= 0) return 0;
    DELLIS(list);
  }
  return Cmd_Select::AddToSelection(found);
}

void Cmd_HOEHE_NEU::Finish() {
  if (selection <= 0) {
    ShowError(nullptr, kNothingDefined, 0);
    return;
  }
  int32_t held = 0;
  NIMMMARKLIS(held, kSelectionSlot);
  if (held > 0 && held != selection) DELLIS(held);
  double newBottom = Par(kNewBottom), newTop = Par(kNewTop);
  if (newTop < newBottom) std::swap(newBottom, newTop);
  int32_t stamp = 0;
  PKTSETTAG(stamp, stamp);
  IdxMarkList(selection, 1);
  // Pairs (point, its moved copy), each point once.
  int32_t pairs = 0;
  const auto move = [&](int32_t p, double z) {
    if (PKTGETTAG(p) != 0) return;
    double x = 0, y = 0, old = 0;
    PKTGET(p, x, y, old);
    if (Same(z, old)) return;
    const int32_t moved = PktMemNew(x, y, z);
    PKTSETTAG(p, moved);
    pairs = LISPUSH(pairs, moved);
    pairs = LISPUSH(pairs, p);
  };
  for (int32_t cursor = selection, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj <= 0) continue;
    const std::vector<int32_t> points = ElementPoints(obj);
    double b = 0, t = 0;
    if (!HeightRange(points, b, t)) continue;
    const double shift = newBottom - b;
    for (const int32_t p : points) {
      const double z = Z(p);
      move(p, Same(z, b) ? newBottom : Same(z, t) ? newTop : z + shift);
    }
    const ObjEntry e = ReadObj(obj);
    if (!HasAttachments(e) || Same(shift, 0.0)) continue;
    for (int32_t c = GETATT(obj, 6), sub = 0; LISNEXT(c, sub) != 0;) {
      if (sub <= 0 || IdxMemIsMarked(sub) != 0 || ReadObj(sub).act < 1) continue;
      for (const int32_t p : ElementPoints(sub)) move(p, Z(p) + shift);
    }
  }
  IdxMarkList(selection, 0);
  DELLIS(selection);
  selection = 0;
  PKTSETTAG(stamp, stamp);
  if (pairs <= 0) return;
  SwapPointsAsUndoStep(pairs);
}
