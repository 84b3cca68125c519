#include "commands/SolidInputCommands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "commands/VoidArcFitting.h"
#include "graphics/ScreenDraw.h"
#include "kernel/KernelServices.h"
#include "kernel/body_input.h"
#include "kernel/polyline_input.h"
#include "kernel/roof_input.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/startup.h"
#include "model/AFigur.h"
#include "kernel/list_walkers.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kSolidBar = 1201;
constexpr int32_t kVoidBar = 1202;
constexpr int32_t kTextBase = 13167;
constexpr int32_t kTextTop = 13168;
constexpr int32_t kTextHost = 13169;
constexpr int32_t kTextVoidBase = 13170;
constexpr int32_t kTextVoidTop = 13171;

int32_t Mode() { return ParInt(kParSolidInputMode, 1); }

}  // namespace

Cmd_EING_VOLL_1::Cmd_EING_VOLL_1() : Cmd_EING_VOLL_1(kSolidBar, kParSolidMenuLayer) {}

Cmd_EING_VOLL_1::Cmd_EING_VOLL_1(int32_t paramBarId, int32_t layerParam)
    : TwoOutlineInput(paramBarId, layerParam, {kTextBase, kParZBottom}, {kTextTop, kParZTop}) {}

void Cmd_EING_VOLL_1::CloseOutline() { FLSCHLIESS(segmentList, areaList); }

void Cmd_EING_VOLL_1::LowerOutlineClosed() {
  if (areaList == 0 || Mode() != 1) return;
  // The top is the base repeated at the top height.
  int32_t none = 0;
  FLSCHLIESS(none, areaList);
  CreateElement();
  UpperOutlineDone();
}

// The material field shows the material the next element takes.
void Cmd_EING_VOLL_1::UpperOutlineDone() {
  if (Parameter* material = FindParameter(kParMaterial)) material->RefreshInputs();
}

void Cmd_EING_VOLL_1::CreateElement() { VOLL2FL(areaList); }

// ---- the voids

template <class Solid>
int32_t VoidInput<Solid>::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  host = 0;
  return Solid::Start(view, previous, restart);
}

template <class Solid>
int32_t VoidInput<Solid>::IsIdle() {
  return host == 0 ? 1 : 0;
}

template <class Solid>
void VoidInput<Solid>::BuildPrompt() {
  if (host == 0) {
    this->prompt = tirk::res::Text16(kTextHost);
    return;
  }
  this->promptPrefix = tirk::res::Text16(Entered() == 0 ? kTextVoidBase : kTextVoidTop);
  Cmd_EinPoly::BuildPrompt();
}

template <class Solid>
void VoidInput<Solid>::ClearPolygon() {
  Solid::ClearPolygon();
  WIRTFREI(host);
}

template <class Solid>
void VoidInput<Solid>::AddPoint(double x, double y) {
  if (host == 0)
    WIRTWAHL(x, y, host);
  else
    Solid::AddPoint(x, y);
}

template <class Solid>
void VoidInput<Solid>::UndoPoint() {
  if (host != 0 && Entered() == 0 && this->segmentList == 0 && this->lastPoint == 0) {
    WIRTFREI(host);
    this->Reset(0);
    return;
  }
  Solid::UndoPoint();
}

template class VoidInput<Cmd_EING_VOLL_1>;
template class VoidInput<Cmd_EING_VOLL_2>;

Cmd_EING_LEER_1::Cmd_EING_LEER_1() : VoidInput(kVoidBar, kParVoidMenuLayer) {}

void Cmd_EING_LEER_1::CreateElement() {
  if (host == 0) return;
  FitVoidArcsToHost(areaList, host);
  LEER2FL(areaList, host);
}

// ---- layers

namespace {

constexpr int32_t kLayerSolidBar = 1401;
constexpr int32_t kLayerVoidBar = 1402;
constexpr int32_t kMaxLayerSegments = 200;
constexpr int32_t kTextSolid = 13166;

}  // namespace

Cmd_EING_VOLL_2::Cmd_EING_VOLL_2() : Cmd_EING_VOLL_2(kLayerSolidBar, kParSolidMenuLayer) {}

Cmd_EING_VOLL_2::Cmd_EING_VOLL_2(int32_t paramBarId, int32_t layerParam)
    : Cmd_EinPoly(paramBarId, {.promptText = kTextSolid,
                               .menuLayerParam = layerParam,
                               .heightParam = kParLayerZ,
                               .rejectDuplicate = 0}) {}

int32_t Cmd_EING_VOLL_2::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  faceList = 0;
  linkAttrList = 0;
  return Cmd_EinPoly::Start(view, previous, restart);
}

void Cmd_EING_VOLL_2::Reset(int32_t showBar) {
  promptPrefix = tirk::res::Text16(faceList == 0 ? kTextBase : kTextTop);
  Cmd_EinPoly::Reset(showBar);
}

int32_t Cmd_EING_VOLL_2::IsIdle() { return Cmd_EinPoly::IsIdle() != 0 && faceList == 0 ? 1 : 0; }

void Cmd_EING_VOLL_2::ClearPolygon() {
  if (lastPoint != 0 || segmentList != 0) Finish();
  Finish();
  DELLIS(linkAttrList);
  linkAttrList = 0;
  Cmd_EinPoly::ClearPolygon();
}

void Cmd_EING_VOLL_2::RedrawKept() {
  if (faceList > 0) ZEIGELEMLIS(faceList, 1);
}

int32_t Cmd_EING_VOLL_2::AcceptStartPoint(double, double) {
  SegmentsAdded(1);
  return 1;
}

int32_t Cmd_EING_VOLL_2::SegmentsAdded(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    linkAttrList = LISPUSH(linkAttrList, ParInt(kParLinkLineType));
    linkAttrList = LISPUSH(linkAttrList, ParInt(kParLinkColour));
  }
  return 1;
}

void Cmd_EING_VOLL_2::RemoveLastSegment(int32_t& last) {
  int32_t value = 0;
  if (linkAttrList > 0) linkAttrList = LISPOP(linkAttrList, value);
  if (linkAttrList > 0) linkAttrList = LISPOP(linkAttrList, value);
  Cmd_EinPoly::RemoveLastSegment(last);
}

void Cmd_EING_VOLL_2::PrepareLayer(int32_t& figures) {
  if (figures <= 0) return;
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) Services().ZEIGELEM(fig, 0);
  int32_t count = LENLIS(figures), kind = 1;
  FGLISZU(figures, count, kind);
  if (kind != 2) {
    // Figures and attribute pairs in input order.
    std::vector<int32_t> entered;
    for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) entered.insert(entered.begin(), fig);
    DELLIS(figures);
    figures = 0;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t cursor = linkAttrList, colour = 0, lineType = 0;
         LISNEXT(cursor, colour) != 0 && LISNEXT(cursor, lineType) != 0;)
      pairs.insert(pairs.begin(), {colour, lineType});
    DELLIS(linkAttrList);
    linkAttrList = 0;
    const std::pair<int32_t, int32_t> current{ParInt(kParLinkColour), ParInt(kParLinkLineType)};
    std::vector<std::pair<int32_t, int32_t>> perSegment;
    for (size_t k = 0; k < entered.size(); ++k) {
      const std::pair<int32_t, int32_t> pair = k < pairs.size() ? pairs[k] : current;
      int32_t type = 0, pen = 0, lineType = 0, pts[5] = {};
      Records().getFig(entered[k], type, pen, lineType, pts, 5);
      int32_t pieces = 0;
      if (type == 1 || type == 2) {
        figures = LISPUSH(figures, entered[k]);
        pieces = 1;
      } else {
        BOGZERLEG(entered[k], figures, pieces);
      }
      perSegment.insert(perSegment.end(), static_cast<size_t>(pieces), pair);
    }
    if (static_cast<int32_t>(perSegment.size()) > kMaxLayerSegments) {
      DELRECLIS(figures, 0);
      figures = 0;
      Services().MELDUNG(52);
      return;
    }
    // The first figure's pair at the head, colour first.
    for (auto it = perSegment.rbegin(); it != perSegment.rend(); ++it) {
      linkAttrList = LISPUSH(linkAttrList, it->second);
      linkAttrList = LISPUSH(linkAttrList, it->first);
    }
    // Each figure runs the other way and the list is in entry order.
    REVFGLIS(figures);
    int32_t message = 0;
    FLPLANAR(figures, message);
    // The newest layer so far stays on the stack.
    const int32_t previous = SCHNITTPOP();
    if (previous > 0) {
      SCHNITTPUSH(previous);
      MergeLayer(previous, figures);
    }
  }
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) Services().ZEIGELEM(fig, 1);
}

namespace {

// Same kind, pen, line type and, slot by slot, the same coordinates.
bool SameFigure(const AFigur& a, const AFigur& b) {
  constexpr double kTol = 1e-6;
  if (a.subtype != b.subtype || a.pen != b.pen || a.lineType != b.lineType) return false;
  int slots[4];
  const int n = a.UsedSlots(slots);
  for (int i = 0; i < n; ++i) {
    const Punkt3D& p = a.pt[slots[i]];
    const Punkt3D& q = b.pt[slots[i]];
    if (std::fabs(p.x - q.x) > kTol || std::fabs(p.y - q.y) > kTol || std::fabs(p.z - q.z) > kTol) return false;
  }
  return n > 0;
}

}  // namespace

void Cmd_EING_VOLL_2::MergeLayer(int32_t previous, int32_t& figures) {
  std::vector<AFigur> old;
  for (int32_t cursor = previous, fig = 0; LISNEXT(cursor, fig) != 0;)
    if (fig > 0) old.emplace_back(fig, 1);
  // Point of a replaced figure -> the matching point of its replacement.
  std::vector<std::pair<int32_t, int32_t>> moved;
  std::vector<int32_t> merged;
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) {
    const AFigur a(fig, 1);
    const auto match = std::find_if(old.begin(), old.end(), [&a](const AFigur& b) { return SameFigure(a, b); });
    if (match == old.end()) {
      merged.push_back(fig);
      continue;
    }
    for (int slot : {0, 1})
      if (a.pointNr[slot] != match->pointNr[slot]) moved.emplace_back(a.pointNr[slot], match->pointNr[slot]);
    DELRECOBJ(fig);
    REFOBJ(match->objNr);
    merged.push_back(match->objNr);
  }
  DELLIS(figures);
  figures = 0;
  for (auto it = merged.rbegin(); it != merged.rend(); ++it) figures = LISPUSH(figures, *it);
  if (moved.empty()) return;
  for (int32_t fig : merged) {
    const facework::Fig f = facework::ReadFig(fig);
    // A point figure holds its point once.
    int32_t ends[2] = {f.First(), f.Last()};
    const int count = f.count > 1 ? 2 : f.count;
    bool changed = false;
    for (int k = 0; k < count; ++k) {
      const int32_t point = ends[k];
      const auto it = std::find_if(moved.begin(), moved.end(), [point](const auto& m) { return m.first == point; });
      if (it == moved.end()) continue;
      facework::MovePointRef(point, it->second);
      ends[k] = it->second;
      changed = true;
    }
    if (changed) facework::SetEnds(fig, f, ends[0], count > 1 ? ends[1] : ends[0]);
  }
}

void Cmd_EING_VOLL_2::Finish() {
  if (segmentList != 0 || lastPoint != 0) {
    if (segmentList == 0 && faceList != 0) EINGPUNKT(segmentList, lastPoint);
    if (segmentList != 0) {
      PrepareLayer(segmentList);
      SCHNITTNEU(segmentList, linkAttrList, faceList);
    }
  } else if (faceList != 0) {
    VOLLFLLIS(faceList);
    CreateElement();
  }
  DELLIS(linkAttrList);
  linkAttrList = 0;
  Cmd_EinPoly::Finish();
}

void Cmd_EING_VOLL_2::UndoPoint() {
  if (segmentList == 0 && lastPoint == 0 && faceList != 0) {
    SCHNITTZUR(faceList);
    if (faceList == 0) Reset(0);
    return;
  }
  Cmd_EinPoly::UndoPoint();
}

void Cmd_EING_VOLL_2::CreateElement() {
  int32_t obj = 0;
  VOLLERZEUG(0, faceList, obj);
  faceList = 0;
}

Cmd_EING_LEER_2::Cmd_EING_LEER_2() : Cmd_EING_LEER_2(kLayerVoidBar) {}
Cmd_EING_LEER_2::Cmd_EING_LEER_2(int32_t paramBarId) : VoidInput(paramBarId, kParVoidMenuLayer) {}

void Cmd_EING_LEER_2::CreateElement() {
  if (host == 0) return;
  FitVoidArcsToHost(faceList, host);
  int32_t obj = 0;
  VOLLERZEUG(host, faceList, obj);
  faceList = 0;
  if (obj > 0) HideSharedEdges(obj);
}

void Cmd_EING_LEER_2::HideSharedEdges(int32_t obj) {
  constexpr int32_t kSharedFaceType = 7;
  std::vector<std::pair<int32_t, int32_t>> faces;  // type, outline
  for (int32_t cursor = GETATT(obj, 12), face = 0; LISNEXT(cursor, face) != 0;) {
    if (face <= 0) continue;
    AreaFields a;
    Records().getArea(face, a);
    faces.emplace_back(a.type, a.outline);
  }
  for (int32_t cursor = GETATT(obj, 11), fig = 0; LISNEXT(cursor, fig) != 0;) {
    int found = 0;
    for (const auto& [type, outline] : faces) {
      if (type != kSharedFaceType || FINDLIS(outline, fig) == 0) continue;
      if (++found == 2) {
        PUTATT(fig, 2, 0);
        break;
      }
    }
  }
}

// ---- polygon and free body

Cmd_EING_POLY::Cmd_EING_POLY()
    : Cmd_EinPoly(1205, {.promptText = 13172, .menuLayerParam = kParPolylineMenuLayer, .heightParam = kParFigureZ}) {}

void Cmd_EING_POLY::ClearPolygon() {
  EINGPOLY(segmentList);
  Cmd_EinPoly::ClearPolygon();
}

void Cmd_EING_POLY::Finish() {
  EINGPOLY(segmentList);
  Cmd_EinPoly::Finish();
}

Cmd_EING_FREI::Cmd_EING_FREI() {
  choiceParam = kParFreeBodyKind;
  subCount = 2;
  SetSub(1, std::make_unique<Cmd_EING_VOLL_2>(kSolidBar, kParSolidMenuLayer));
  SetSub(2, std::make_unique<Cmd_EING_LEER_2>(kLayerVoidBar));
}

int32_t Cmd_EING_FREI::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  Parameter* mode = FindParameter(kParSolidInputMode);
  savedMode = mode ? mode->GetInt() : 1;
  if (mode) mode->SetInt(3);
  return Cmd_Multi::Start(view, previous, restart);
}

void Cmd_EING_FREI::End(GraphikInput& view, int32_t by) {
  Cmd_Multi::End(view, by);
  if (Parameter* mode = FindParameter(kParSolidInputMode)) mode->SetInt(savedMode);
}

Cmd_EING_VOLL::Cmd_EING_VOLL() {
  choiceParam = kParSolidInputMode;
  subCount = 3;
  SetSub(1, std::make_unique<Cmd_EING_VOLL_1>());
  ShareSub(2, 1);
  SetSub(3, std::make_unique<Cmd_EING_VOLL_2>());
}

Cmd_EING_LEER::Cmd_EING_LEER() {
  choiceParam = kParSolidInputMode;
  subCount = 3;
  SetSub(1, std::make_unique<Cmd_EING_LEER_1>());
  ShareSub(2, 1);
  SetSub(3, std::make_unique<Cmd_EING_LEER_2>());
}
