#include "graphics/Visitor3D.h"

#include "app/DebugLog.h"
#include "graphics/DrawServices.h"
#include "kernel/views.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoDach.h"
#include "model/AoEMau.h"
#include "model/AoFlaeche.h"
#include "model/AoLeer.h"
#include "model/AoLine.h"
#include "model/AoMZug.h"
#include "model/AoPoint.h"
#include "model/AoPoly.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand10.h"
#include "model/AoWand3.h"
#include "model/AoWandDB.h"
#include "model/AoWandNische.h"
#include "store/MemMem.h"

#include <cstdio>
#include <vector>

namespace {

// Tests of a kind: its layer, its view code (the view first).
constexpr int kNone = 0;
constexpr int kLayer = 1;
constexpr int kView = 2;

// A kind whose model class is not in the program yet: the two header-near
// fields the walk tests (layer and view code, or view code and layer); it
// draws through the drawing services.
class PendingKind : public Ao::OTyp {
 public:
  explicit PendingKind(ObjRef* r) { Load(r); }
  int32_t RecordSize() const override { return 12; }
  void Draw(VisitorGraf& visitor) override {
    if (ref) GetDrawServices().DrawObject(visitor, ref->objectNumber, ref->extra);
  }
  int16_t first = 0;   // offset 8
  int16_t second = 0;  // offset 10

 protected:
  void Fields(Ao::RecordIO& io) override {
    io.Field<8>(first);
    io.Field<10>(second);
  }
};

template <class Kind>
int16_t LayerOf(const Kind& object) {
  if constexpr (requires { object.layer; })
    return object.layer;
  else
    return 0;
}

template <class Kind>
int16_t ViewCodeOf(const Kind& object) {
  if constexpr (requires { object.viewCode; })
    return object.viewCode;
  else
    return 0;
}

std::vector<ObjRef*>& OwnerTable() {
  static std::vector<ObjRef*> table;
  return table;
}

}  // namespace

int32_t Visitor3D::Reset() {
  depth = 0;
  layerTestOff = 0;
  state1 = 0;
  state2 = 1;
  blockDepth = 0;
  state3 = 0;
  return 0;
}

int32_t Visitor3D::VisitObject(int32_t obj, int32_t extra) {
  ObjRef reference(obj, extra);
  return Visit(reference);
}

int32_t Visitor3D::VisitList(int32_t list, int32_t extra) {
  int32_t cursor = list;
  int32_t obj = 0;
  while (MemListNext(cursor, obj)) VisitObject(obj, extra);
  return 0;
}

int32_t Visitor3D::Accept(ObjRef& reference) { return reference.activity > 0 ? 1 : 0; }

int32_t Visitor3D::IsLayerVisible(int32_t layer) {
  if (layerTestOff != 0) return 1;
  return LayerVisible(layer);
}

int32_t Visitor3D::ViewVisible(int32_t viewCode) {
  if (viewCode < 1) return 1;
  return ANSVERGL(viewCode) > 0 ? 1 : 0;
}

int32_t Visitor3D::IsViewVisible(int32_t viewCode) { return ViewVisible(viewCode); }

void Visitor3D::VisitUnknown(ObjRef& reference) {
  char text[96];
  std::snprintf(text, sizeof text, "VisUnKnown! id: %d, type: %d, subtype: %d", reference.objectNumber,
                reference.objClass, reference.typeCode);
  GetDrawServices().ShowMessageBox(text, "Visitor3D");
  DebugLog("VisUnknown: \n");
  DebugLog("id: %d, type: %d, subtype: %d\n", reference.objectNumber, reference.objClass, reference.typeCode);
}

void Visitor3D::BeginObject(ObjRef&) {}
int32_t Visitor3D::EndObject(ObjRef&) { return 1; }
void Visitor3D::VisitOther(Ao::OTyp&) {}

void Visitor3D::VisitLine(Ao::Line& o) { VisitOther(o); }
void Visitor3D::VisitPoint(Ao::Point& o) { VisitOther(o); }
void Visitor3D::VisitArc(Ao::Arc& o) { VisitOther(o); }
void Visitor3D::VisitBogen4P(Ao::Bogen4P& o) { VisitOther(o); }
void Visitor3D::VisitText(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitBat(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitVoll(Ao::Voll& o) { VisitOther(o); }
void Visitor3D::VisitDach(Ao::Dach& o) { VisitOther(o); }
void Visitor3D::VisitWand3(Ao::Wand3& o) { VisitOther(o); }
void Visitor3D::VisitWand(Ao::Wand& o) { VisitOther(o); }
void Visitor3D::VisitLeer(Ao::Leer& o) { VisitOther(o); }
void Visitor3D::VisitPoly(Ao::Poly& o) { VisitOther(o); }
void Visitor3D::VisitBibQuad(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitEFl(Ao::EFl& o) { VisitOther(o); }
void Visitor3D::VisitEMau(Ao::EMau& o) { VisitOther(o); }
void Visitor3D::VisitETxt(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitTxtB(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitMK(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitHK(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitWK(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitBK(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFK(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFBVoll(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFBLeer(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitLQuSP(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitNetz(Ao::Netz& o) { VisitOther(o); }
void Visitor3D::VisitProfil(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitLquFlach(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitMZug(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitBibSym(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFlaeche(Ao::Flaeche& o) { VisitOther(o); }
void Visitor3D::VisitVBlock(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitVGrd(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFPfad(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFilmSq(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitKamera(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFormText3D(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFramed(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitWand10(Ao::Wand10& o) { VisitOther(o); }
void Visitor3D::VisitWandDB(Ao::WandDB& o) { VisitOther(o); }
void Visitor3D::VisitWandNische(Ao::WandNische& o) { VisitOther(o); }
void Visitor3D::VisitMarker(Ao::OTyp& o) { VisitOther(o); }

template <class Kind>
void Visitor3D::Dispatch(ObjRef& reference, void (Visitor3D::*visit)(Kind&), int tests) {
  Kind object(&reference);
  if ((tests & kView) && IsViewVisible(ViewCodeOf(object)) == 0) return;
  if ((tests & kLayer) && IsLayerVisible(LayerOf(object)) == 0) return;
  (this->*visit)(object);
}

void Visitor3D::DispatchPending(ObjRef& reference, void (Visitor3D::*visit)(Ao::OTyp&), int tests, bool viewFirst) {
  PendingKind object(&reference);
  const int16_t layer = viewFirst ? object.second : object.first;
  const int16_t viewCode = viewFirst ? object.first : object.second;
  if ((tests & kView) && IsViewVisible(viewCode) == 0) return;
  if ((tests & kLayer) && IsLayerVisible(layer) == 0) return;
  (this->*visit)(object);
}

int32_t Visitor3D::Visit(ObjRef& r) {
  ++depth;
  if (Accept(r) == 0) {
    --depth;
    return 0;
  }
  BeginObject(r);
  const auto pending = [this, &r](void (Visitor3D::*visit)(Ao::OTyp&), int tests) {
    DispatchPending(r, visit, tests, false);
  };
  bool known = true;
  switch (r.objClass) {
    case 1:
      switch (r.typeCode) {
        case 1: Dispatch<Ao::Line>(r, &Visitor3D::VisitLine, kNone); break;
        case 2: Dispatch<Ao::Point>(r, &Visitor3D::VisitPoint, kNone); break;
        case 3:
        case 4:
        case 5: Dispatch<Ao::Arc>(r, &Visitor3D::VisitArc, kNone); break;
        case 10: Dispatch<Ao::Bogen4P>(r, &Visitor3D::VisitBogen4P, kNone); break;
        case 11: pending(&Visitor3D::VisitText, kNone); break;
        case 12: pending(&Visitor3D::VisitBat, kNone); break;
        default: known = false;
      }
      break;
    case 2:
      switch (r.typeCode) {
        case 1: Dispatch<Ao::Voll>(r, &Visitor3D::VisitVoll, kLayer); break;
        case 2: Dispatch<Ao::Dach>(r, &Visitor3D::VisitDach, kLayer); break;
        case 3: Dispatch<Ao::Wand3>(r, &Visitor3D::VisitWand3, kLayer); break;
        case 4: Dispatch<Ao::Leer>(r, &Visitor3D::VisitLeer, kLayer); break;
        case 5: Dispatch<Ao::Poly>(r, &Visitor3D::VisitPoly, kView | kLayer); break;
        case 6: pending(&Visitor3D::VisitBibQuad, kLayer); break;
        case 7: Dispatch<Ao::EFl>(r, &Visitor3D::VisitEFl, kLayer); break;
        case 8: Dispatch<Ao::EMau>(r, &Visitor3D::VisitEMau, kLayer); break;
        case 9: pending(&Visitor3D::VisitETxt, kView | kLayer); break;
        case 10: pending(&Visitor3D::VisitTxtB, kView | kLayer); break;
        case 11: pending(&Visitor3D::VisitMK, kView | kLayer); break;
        case 12: pending(&Visitor3D::VisitHK, kView | kLayer); break;
        case 13: pending(&Visitor3D::VisitWK, kView | kLayer); break;
        case 14: pending(&Visitor3D::VisitBK, kView | kLayer); break;
        case 15: pending(&Visitor3D::VisitFK, kView | kLayer); break;
        case 16: pending(&Visitor3D::VisitFBVoll, kView | kLayer); break;
        case 17: pending(&Visitor3D::VisitFBLeer, kNone); break;
        case 18: pending(&Visitor3D::VisitLQuSP, kLayer); break;
        case 19: Dispatch<Ao::Netz>(r, &Visitor3D::VisitNetz, kLayer); break;
        case 20: pending(&Visitor3D::VisitProfil, kLayer); break;
        case 24: Dispatch<Ao::Wand10>(r, &Visitor3D::VisitWand10, kLayer); break;
        case 25: Dispatch<Ao::WandDB>(r, &Visitor3D::VisitWandDB, kNone); break;
        case 60: pending(&Visitor3D::VisitLquFlach, kLayer); break;
        case 61: Dispatch<Ao::Wand>(r, &Visitor3D::VisitWand, kLayer); break;
        case 64: DispatchPending(r, &Visitor3D::VisitFormText3D, kView | kLayer, true); break;
        case 68: Dispatch<Ao::WandNische>(r, &Visitor3D::VisitWandNische, kNone); break;
        case 69: pending(&Visitor3D::VisitMarker, kView | kLayer); break;
        default: known = false;
      }
      break;
    case 3:
      if (r.typeCode == 3) {
        Ao::MZug run;
        run.Load(&r);
        VisitMZug(run);
      } else
        known = false;
      break;
    case 4:
      // The symbol's busy flag guards against a symbol that holds itself;
      // it comes with the symbol's model class.
      if (r.typeCode == 1)
        pending(&Visitor3D::VisitBibSym, kNone);
      else
        known = false;
      break;
    case 5: Dispatch<Ao::Flaeche>(r, &Visitor3D::VisitFlaeche, kNone); break;
    case 6:
      switch (r.typeCode) {
        case 22:
        case 23:
          ++blockDepth;
          pending(&Visitor3D::VisitVBlock, kNone);
          --blockDepth;
          break;
        case 58: pending(&Visitor3D::VisitVGrd, kNone); break;
        case 59: pending(&Visitor3D::VisitFPfad, kLayer); break;
        case 62: pending(&Visitor3D::VisitFilmSq, kNone); break;
        case 63: pending(&Visitor3D::VisitKamera, kNone); break;
        default: known = false;
      }
      break;
    default: known = false;
  }
  if (!known) VisitUnknown(r);
  const int32_t result = EndObject(r);
  --depth;
  return result;
}

void ObjListVisit(Visitor3D& visitor, const int32_t& list) { visitor.VisitList(list, 0); }

OwnerRefScope::OwnerRefScope(ObjRef* owner) {
  if (!owner) return;
  std::vector<ObjRef*>& table = OwnerTable();
  table.push_back(owner);
  m_extra = static_cast<int32_t>(table.size());
}

OwnerRefScope::~OwnerRefScope() {
  if (m_extra == 0) return;
  std::vector<ObjRef*>& table = OwnerTable();
  // Scopes nest strictly; the table shrinks back to below this entry.
  if (table.size() >= static_cast<std::size_t>(m_extra)) table.resize(static_cast<std::size_t>(m_extra - 1));
}

ObjRef* OwnerRefOf(int32_t extra) {
  const std::vector<ObjRef*>& table = OwnerTable();
  if (extra < 1 || static_cast<std::size_t>(extra) > table.size()) return nullptr;
  return table[static_cast<std::size_t>(extra - 1)];
}
