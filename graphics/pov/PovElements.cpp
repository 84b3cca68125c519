// The building elements of a POV-Ray scene: their textures in the textures
// pass, their meshes in the scene pass.

#include "geom/OTriangle.h"
#include "graphics/pov/HSchnittPov.h"
#include "graphics/pov/PovTriangleOutput.h"
#include "graphics/pov/VisitorPov.h"
#include "kernel/attributes.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoProfil.h"
#include "model/AoVBlock.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "kernel/element_kinds.h"
#include "model/ObjRef.h"
#include "store/MemMem.h"

#include <vector>

struct VisitorPov::KeptWall {
  ObjRef reference;
  Ao::Wand wall;
};

namespace {

// Whether every member of the lists is a wall.
bool OnlyWalls(const int32_t* lists, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    for (int32_t cursor = lists[i], obj = 0; MemListNext(cursor, obj) != 0;) {
      const ObjRef r(obj, 0);
      if (KindOf(r.objClass, r.typeCode) != ElementKind::Wand) return false;
    }
  return true;
}

int32_t RecordOf(const Ao::OTyp& o) { return o.ref ? o.ref->recordHandle : 0; }

}  // namespace

void VisitorPov::DeclareAreaTextures(const int32_t* areaLists, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    for (int32_t cursor = areaLists[i], area = 0; MemListNext(cursor, area) != 0;) {
      const int32_t material = GETATT(area, 20);
      DeclareTextureByHandle(material > 0 ? material : 0, 1);
    }
}

// Inside a composite every member keeps to the step its owner is in; alone
// (all switches 1) an element runs both steps.
void VisitorPov::Single(const char* label, int32_t id1, int32_t id2, const int32_t* depthLists, int32_t depthCount,
                        const int32_t* areaLists, int32_t areaCount, int32_t cutOuts, bool caps,
                        bool /*honoursSwitches*/, bool markPair, Ao::Wand* wall) {
  const int32_t r = depthLists ? BlockInView(depthLists, depthCount) : 1;
  if (r == 0) return;
  if (pass == 1) {
    DeclareAreaTextures(areaLists, areaCount);
    return;
  }
  if (pass != 2) return;
  if (buildMesh == 1) {
    if (collectOutlines == 1) BeginMesh(label, id1, id2);
    const int32_t marked = markPair && wall ? Ao::MarkAreaPair(*wall, 1) : 0;
    for (int32_t i = 0; i < areaCount; ++i) {
      if (collectOutlines == 1) {
        if (outputAreas == 1) otrEngine.Begin(this, -1);
        otrEngine.otrAddNormals(areaLists[i]);
      }
      if (outputAreas == 1) OtrPovFlaechen(otrEngine, areaLists[i], cutOuts);
    }
    if (marked != 0) Ao::MarkAreaPair(*wall, 0);
  }
  if (finishMesh == 1) {
    if (caps && (r & (2 | 4)) != 0) sectionWriter->WriteCaps(r & (2 | 4), areaLists, areaCount, cutOuts);
    OtrPovObjekte(otrEngine, cutOuts, *this);
    EndMesh();
  }
}

void VisitorPov::Composite(const char* label, int32_t id1, int32_t id2, const int32_t* lists, int32_t count) {
  const auto visitMembers = [&] {
    for (int32_t i = 0; i < count; ++i) VisitList(lists[i], 0);
  };
  if (pass == 1) {
    visitMembers();
    return;
  }
  if (pass != 2) return;
  BeginMesh(label, id1, id2);
  otrEngine.Begin(this, -1);
  // A run of walls keeps the walls its first step visited (those of
  // visible layers and views, in order) for the other two.
  std::deque<KeptWall> walls;
  std::deque<KeptWall>* const outer = keptWalls;
  const bool keep = OnlyWalls(lists, count);
  const auto again = [&] {
    if (!keep) {
      visitMembers();
      return;
    }
    for (KeptWall& k : walls) VisitWand(k.wall);
  };
  buildMesh = 1, finishMesh = 0, collectOutlines = 1, outputAreas = 0;
  keptWalls = keep ? &walls : nullptr;
  visitMembers();
  keptWalls = outer;
  collectOutlines = 0, outputAreas = 1;
  again();
  buildMesh = 0, finishMesh = 1;
  again();
  collectOutlines = 1, buildMesh = 1;
  EndMesh();
}

void VisitorPov::VisitVoll(Ao::Voll& o) {
  Single("Voll", o.number, RecordOf(o), &o.edgeList, 1, &o.faceList, 1, o.attachedList, true, true, false, nullptr);
}

void VisitorPov::VisitDach(Ao::Dach& o) {
  Single("Dach", o.number, RecordOf(o), &o.edgeList, 1, &o.faceList, 1, o.attachedList, false, false, false,
         nullptr);
}

void VisitorPov::VisitWand3(Ao::Wand3& o) {
  Single("Wand3", o.number, RecordOf(o), &o.edgeList, 1, &o.faceList, 1, o.attachedList, false, true, false,
         nullptr);
}

void VisitorPov::VisitWand(Ao::Wand& o) {
  if (keptWalls && o.ref) {
    keptWalls->push_back({*o.ref, o});
    KeptWall& k = keptWalls->back();
    k.wall.ref = &k.reference;
    std::deque<KeptWall>* const kept = keptWalls;
    keptWalls = nullptr;
    VisitWand(k.wall);
    keptWalls = kept;
    return;
  }
  Single("Wand", o.number, RecordOf(o), o.edges, Ao::Wand::kLists, o.faces, Ao::Wand::kLists, o.attachedList, true,
         true, true, &o);
}

void VisitorPov::VisitEFl(Ao::EFl& o) {
  Single("EFl", o.number, RecordOf(o), &o.edgeList, 1, &o.faceList, 1, o.attachedList, false, false, false,
         nullptr);
}

// A terrain mesh is written whatever the view's depth limits are.
void VisitorPov::VisitNetz(Ao::Netz& o) {
  Single("Netz", o.number, RecordOf(o), nullptr, 0, &o.faceList, 1, o.attachedList, false, false, false, nullptr);
}

// Voids declare their textures (their faces come with the elements they
// are cut out of) and are never scene objects of their own.
void VisitorPov::VisitLeer(Ao::Leer& o) {
  if (BlockInView(&o.figureList, 1) == 0) return;
  if (pass == 1) DeclareAreaTextures(&o.areaList, 1);
}

void VisitorPov::VisitProfil(Ao::Profil& o) {
  std::vector<int32_t> lists;
  for (int32_t cursor = o.bodyLists, list = 0; LISNEXT(cursor, list) != 0;) lists.push_back(list);
  Composite("Profil", o.profileNumber, RecordOf(o), lists.data(), static_cast<int32_t>(lists.size()));
}

void VisitorPov::VisitMZug(Ao::OTyp& o) {
  const int32_t list = static_cast<Ao::MZug&>(o).wallList;
  Composite("MZUG", 0, RecordOf(o), &list, 1);
}

void VisitorPov::VisitVBlock(Ao::OTyp& o) { VisitList(static_cast<Ao::VBlock&>(o).members, 0); }
