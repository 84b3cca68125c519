#pragma once

#include <cstdint>

#include "kernel/element_kinds.h"
#include "model/ObjRef.h"

class VisitorGraf;

namespace Ao {
class OTyp;
class Bat;
class Line;
class Point;
class Arc;
class Bogen4P;
class Voll;
class Dach;
class Leer;
class EFl;
class Netz;
class Profil;
class Wand3;
class Wand;
class Poly;
class Text;
class TxtB;
class FBVoll;
class FBLeer;
class ETxt;
class EMau;
class Flaeche;
class Wand10;
class WandDB;
class WandNische;
class Marker;
class MK;
class HK;
class WK;
class BK;
class FK;
}  // namespace Ao

// The root of every walk over the drawing model. A walk runs over kernel
// lists of object numbers; each number becomes a temporary model object of
// its class, is filtered (Accept, then the layer and view tests of its
// kind) and is handed to exactly one typed visit. Derived visitors override
// the typed visits (or VisitOther, where every typed visit ends) of the
// kinds they care about.
//
// The tests of each kind are its descriptor's
// (kernel/element_kinds.h); how its objects reach their typed visit is one
// row per kind of the walk's table (Visitor3D.cpp).
class Visitor3D {
 public:
  Visitor3D() = default;
  Visitor3D(const Visitor3D&) = delete;
  Visitor3D& operator=(const Visitor3D&) = delete;
  virtual ~Visitor3D() = default;

  virtual int32_t Reset();
  // Builds the reference of the object number (with the extra value) and visits it.
  virtual int32_t VisitObject(int32_t obj, int32_t extra);
  virtual int32_t Visit(ObjRef& reference);
  // Every value of the kernel list, in list order; returns 0. A top-level
  // walk may take the list, the table entries and the lines' fields from
  // an earlier walk while the stores stand still (Visitor3D.cpp).
  virtual int32_t VisitList(int32_t list, int32_t extra);
  // 1 when the reference is present (first state byte positive).
  virtual int32_t Accept(ObjRef& reference);
  virtual int32_t IsLayerVisible(int32_t layer);
  virtual int32_t IsViewVisible(int32_t viewCode);
  virtual void VisitUnknown(ObjRef& reference);
  virtual void BeginObject(ObjRef& reference);
  virtual int32_t EndObject(ObjRef& reference);
  virtual void VisitOther(Ao::OTyp& object);

  virtual void VisitLine(Ao::Line& object);
  virtual void VisitPoint(Ao::Point& object);
  virtual void VisitArc(Ao::Arc& object);
  virtual void VisitBogen4P(Ao::Bogen4P& object);
  virtual void VisitText(Ao::Text& object);
  virtual void VisitBat(Ao::Bat& object);
  virtual void VisitVoll(Ao::Voll& object);
  virtual void VisitDach(Ao::Dach& object);
  virtual void VisitWand3(Ao::Wand3& object);
  virtual void VisitWand(Ao::Wand& object);
  virtual void VisitLeer(Ao::Leer& object);
  virtual void VisitPoly(Ao::Poly& object);
  virtual void VisitBibQuad(Ao::OTyp& object);
  virtual void VisitEFl(Ao::EFl& object);
  virtual void VisitEMau(Ao::EMau& object);
  virtual void VisitETxt(Ao::ETxt& object);
  virtual void VisitTxtB(Ao::TxtB& object);
  virtual void VisitMK(Ao::MK& object);
  virtual void VisitHK(Ao::HK& object);
  virtual void VisitWK(Ao::WK& object);
  virtual void VisitBK(Ao::BK& object);
  virtual void VisitFK(Ao::FK& object);
  virtual void VisitFBVoll(Ao::FBVoll& object);
  virtual void VisitFBLeer(Ao::FBLeer& object);
  virtual void VisitLQuSP(Ao::OTyp& object);
  virtual void VisitNetz(Ao::Netz& object);
  virtual void VisitProfil(Ao::Profil& object);
  virtual void VisitLquFlach(Ao::OTyp& object);
  virtual void VisitMZug(Ao::OTyp& object);
  virtual void VisitBibSym(Ao::OTyp& object);
  virtual void VisitFlaeche(Ao::Flaeche& object);
  virtual void VisitVBlock(Ao::OTyp& object);
  virtual void VisitVGrd(Ao::OTyp& object);
  virtual void VisitFPfad(Ao::OTyp& object);
  virtual void VisitFilmSq(Ao::OTyp& object);
  virtual void VisitKamera(Ao::OTyp& object);
  virtual void VisitFormText3D(Ao::OTyp& object);
  // Reached by no walk; derived visitors override it.
  virtual void VisitFramed(Ao::OTyp& object);
  virtual void VisitWand10(Ao::Wand10& object);
  virtual void VisitWandDB(Ao::WandDB& object);
  virtual void VisitWandNische(Ao::WandNische& object);
  virtual void VisitMarker(Ao::OTyp& object);

  // How many top-level walks of this thread took their objects from what an
  // earlier walk of the list kept (see VisitList), from the start on.
  static uint64_t KeptWalks();
  // How many of them drew their lines from the fields the walk kept (see
  // VisitList), from the start on.
  static uint64_t RetainedWalks();
  // And how many lines they drew so.
  static uint64_t RetainedLines();
  // How many lines member walks of this thread handed to their drawing
  // directly (see VisitList), from the start on.
  static uint64_t DirectMemberLines();

  // The visitor as the drawing visitor a kept walk may hand lines to
  // directly (Ao::Line::Draw), skipping their record load and the visit's
  // protocol; null (the default) where the visitor's protocol is not the
  // plain one for lines: its acceptance, the view and layer tests, the
  // begin and end of an object, and VisitLine ending in the line's Draw.
  virtual VisitorGraf* RetainedLineDrawer();

  // The layer and view tests without a visitor.
  static int32_t LayerVisible(int32_t layer) { return layer >= 0 ? 1 : 0; }
  static int32_t ViewVisible(int32_t viewCode);

  int32_t depth = 0;
  // While nonzero every layer counts as visible (members of a placed symbol).
  int32_t layerTestOff = 0;
  int32_t state1 = 0;
  int32_t state2 = 1;
  // Blocks whose members are being visited.
  int32_t blockDepth = 0;
  int32_t state3 = 0;
  // 0 plain, 1 drawing visitor, 5 extent visitor.
  int32_t visitorKind = 0;

 protected:
  // Kinds whose typed visit does nothing in this visitor (it ends in
  // VisitOther, and neither is overridden): their objects are accepted,
  // begun and ended as every object is, but not loaded for a visit.
  void PassOver(ElementKind kind) { m_passedOver |= uint64_t{1} << static_cast<int>(kind); }

 private:
  static_assert(kElementKinds <= 64, "one bit per kind");
  uint64_t m_passedOver = 0;
  // How the objects of a kind reach their typed visit.
  using KindVisit = void (*)(Visitor3D& visitor, ObjRef& reference, int tests);
  // The object loaded as its class, handed to a typed visit of the class or
  // of a base of it.
  template <class Kind, auto Visit>
  static void VisitAs(Visitor3D& visitor, ObjRef& reference, int tests);
  static void VisitChain(Visitor3D& visitor, ObjRef& reference, int tests);
  static void VisitBlock(Visitor3D& visitor, ObjRef& reference, int tests);
  static void VisitSymbol(Visitor3D& visitor, ObjRef& reference, int tests);
  // The table, one row per kind in the order of the kinds.
  static KindVisit KindVisitOf(ElementKind kind);

  // The visit of a built reference, with the look ahead of the live walk.
  int32_t VisitLive(ObjRef& reference);
  // The rest of a walk from a list cell on, read live.
  void VisitLiveFrom(int32_t cursor, int32_t extra);
  // A member walk from a list cell on, lines handed to the drawer directly.
  void VisitMembersDrawingLines(int32_t cursor, int32_t extra, VisitorGraf& drawer);
  // A top-level walk of a list from what an earlier walk kept (VisitList).
  void VisitKept(int32_t list, uint64_t changes, int32_t extra);

  // Writes of this visitor's visits that a later write undid, leaving the
  // stores' contents as they were (a symbol's busy flag set and cleared):
  // what a kept walk allows of the full change count's moving on.
  uint64_t m_undoneWrites = 0;
  // The number VisitObject was last given (its look ahead follows the walk).
  int32_t m_lastVisited = 0;
  // What the look ahead read of the table entries a few numbers on, kept
  // for the next visits' stages: only a hint, never what a visit draws.
  struct Ahead {
    int32_t number = 0;
    int32_t record = 0;
    ElementKind kind = ElementKind::None;
  };
  static constexpr uint32_t kAhead = 8;
  Ahead m_ahead[kAhead];
  const Ahead& PeekAhead(int32_t n);
};

// Kernel-callable: the visitor's walk of one list.
void ObjListVisit(Visitor3D& visitor, const int32_t& list);

// Member walks pass their owner's reference to the members as the extra
// value. A reference cannot live in the 32-bit extra value, so it is an
// entry of a program-wide table for the length of the member walk; 0 is
// none.
class OwnerRefScope {
 public:
  explicit OwnerRefScope(ObjRef* owner);
  ~OwnerRefScope();
  OwnerRefScope(const OwnerRefScope&) = delete;
  OwnerRefScope& operator=(const OwnerRefScope&) = delete;
  int32_t Extra() const { return m_extra; }

 private:
  int32_t m_extra = 0;
};
// The owner reference of an extra value; null for 0 or an entry no longer in use.
ObjRef* OwnerRefOf(int32_t extra);
