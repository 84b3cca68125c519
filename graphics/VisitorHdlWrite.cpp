#include "graphics/VisitorHdlWrite.h"

#include <algorithm>

#include "graphics/FaceKinds.h"
#include "graphics/GraphikOutput.h"
#include "graphics/HSchnitt.h"
#include "graphics/KernelGraphics.h"
#include "kernel/attributes.h"
#include "kernel/contour_faces.h"
#include "kernel/export2d_writers.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/view_state.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/face_polygons.h"
#include "kernel/geometry.h"
#include "kernel/hidden_line_file.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoPoly.h"
#include "model/AoProfil.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "model/PolyModule.h"
#include "model/library/PlacedSymbolExport.h"
#include "store/MemMem.h"

void VisitorHdlWrite::Run() {
  VisitorHdlWrite visitor;
  visitor.LoadViewMatrices();
  visitor.m_layer = 0;
  if (g_curOutput) visitor.SetClipBox(g_curOutput->Window());
  visitor.VisitList(GETOBJLIS(), 0);
}

int32_t VisitorHdlWrite::Accept(ObjRef& r) {
  return Visitor3D::Accept(r) != 0 && IsOfFaceKinds(r, kFaceBodyKinds) ? 1 : 0;
}

int32_t VisitorHdlWrite::SetLayer(int32_t layer) {
  m_layer = layer;
  SETEBENE(m_layer);
  return 1;
}

void VisitorHdlWrite::Faces(const int32_t* lists, int32_t count, int32_t inserted) {
  if (inserted == 0) {
    for (int32_t i = 0; i < count; ++i)
      for (int32_t cursor = lists[i], area = 0; LISNEXT(cursor, area) != 0;) FLHDL(area);
    return;
  }
  // Openings and other inserted objects cut holes into the faces they lie in.
  FaceGroups groups;
  for (int32_t i = 0; i < count; ++i) FLLISANF(lists[i], groups);
  for (int32_t cursor = inserted, holder = 0; LISNEXT(cursor, holder) != 0;) {
    int32_t cls = 0, type = 0, activity = 0, record = 0;
    GETOBJ(holder, cls, type, activity, record);
    if (activity <= 0) continue;
    const int32_t object = GETATT(holder, 18);
    const int32_t parts = GETATT(object, 11);
    if (BlockInView(&parts, 1) == 0) continue;
    const int32_t kept = m_layer;
    SetLayer(GETATT(object, 1));
    FLLISPAAR(0, object, groups);
    SetLayer(kept);
  }
  FLLISENDE(groups);
}

// The in-view test measures the element by its edges: the extent walk
// passes over area objects.
void VisitorHdlWrite::Body(int32_t layer, int32_t edgeList, int32_t faceList, int32_t inserted) {
  if (BlockInView(&edgeList, 1) == 0) return;
  SetLayer(layer);
  Faces(&faceList, 1, inserted);
  CutSurface(&faceList, 1, inserted);
}

// The cut surface at the front depth limit is joined from the cut lines the
// faces left. Contours joined that way cannot hold holes, so where inserted
// objects cut into the body its caps are built from the faces instead.
void VisitorHdlWrite::CutSurface(const int32_t* lists, int32_t count, int32_t inserted) {
  if (inserted == 0 && CZNG2D.lineCount > 0) {
    KONTURSCHR(0);
    return;
  }
  LineFileDiscard();
  Caps(lists, count, inserted);
}

// A body cut open at a depth limit is closed there by its cap, which hides
// what lies behind it. The limits it crosses are found from the depths of
// its faces' corners in the view.
void VisitorHdlWrite::Caps(const int32_t* lists, int32_t count, int32_t inserted) {
  if (GETTIEFAKT() <= 0) return;
  double zmin = 1e300, zmax = -1e300;
  for (int32_t i = 0; i < count; ++i)
    for (int32_t cursor = lists[i], area = 0; LISNEXT(cursor, area) != 0;) {
      AreaFields a;
      Records().getArea(area, a);
      int32_t n = 0;
      FIGLISPOLY(a.outline, n);
      for (int32_t k = 1; k <= n; ++k) {
        double x = 0, y = 0, z = 0;
        GETPKTM(CPOLYG.POLYPKT[k], x, y, z);
        zmin = std::min(zmin, z);
        zmax = std::max(zmax, z);
      }
    }
  const double low = CALLG.view.lowerLimit, high = CALLG.view.upperLimit;
  int32_t flags = 0;
  if (zmin < low && zmax > low) flags |= 2;
  if (zmin < high && zmax > high) flags |= 4;
  if (flags == 0) return;
  HSchnittHdl caps(this);
  caps.Process(flags, lists, count, inserted);
}

void VisitorHdlWrite::VisitVoll(Ao::Voll& o) { Body(o.layer, o.edgeList, o.faceList, o.attachedList); }
void VisitorHdlWrite::VisitDach(Ao::Dach& o) { Body(o.layer, o.edgeList, o.faceList, o.attachedList); }
void VisitorHdlWrite::VisitWand3(Ao::Wand3& o) { Body(o.layer, o.edgeList, o.faceList, o.attachedList); }
// A surface has neither inserted objects nor a cut area of its own.
void VisitorHdlWrite::VisitEFl(Ao::EFl& o) { Surface(o.layer, o.edgeList, o.faceList); }
void VisitorHdlWrite::VisitNetz(Ao::Netz& o) { Surface(o.layer, o.edgeList, o.faceList); }

void VisitorHdlWrite::Surface(int32_t layer, int32_t edgeList, int32_t faceList) {
  if (BlockInView(&edgeList, 1) == 0) return;
  SetLayer(layer);
  Faces(&faceList, 1, 0);
  LINFLAECHE();
}

// A polygon's lines are drawn where no face covers them.
void VisitorHdlWrite::VisitPoly(Ao::Poly& o) {
  if (BlockInView(&o.figureList, 1) == 0 || !o.ref) return;
  SetLayer(o.layer);
  int32_t record = o.ref->recordHandle;
  HDLPOLY(record);
}

void VisitorHdlWrite::VisitWand(Ao::Wand& o) {
  if (BlockInView(o.edges, Ao::Wand::kLists) == 0) return;
  SetLayer(o.layer);
  // The side areas written in pairs are passed over where holes are cut.
  const int32_t marked = Ao::MarkAreaPair(o, 1);
  Faces(o.faces, Ao::Wand::kLists, o.attachedList);
  CutSurface(o.faces, Ao::Wand::kLists, o.attachedList);
  if (marked != 0) Ao::MarkAreaPair(o, 0);
}

void VisitorHdlWrite::VisitProfil(Ao::Profil& o) {
  SetLayer(o.layer);
  const int32_t own = o.ref ? o.ref->objectNumber : 0;
  for (int32_t cursor = o.bodyLists, bodies = 0; LISNEXT(cursor, bodies) != 0;) VisitList(bodies, own);
}

void VisitorHdlWrite::VisitVBlock(Ao::OTyp& o) {
  const int32_t own = o.ref ? o.ref->objectNumber : 0;
  if (own != 0) VisitList(GETATT(own, 17), own);
}

void VisitorHdlWrite::VisitMZug(Ao::OTyp& o) {
  VisitList(static_cast<Ao::MZug&>(o).wallList, o.ref ? o.ref->objectNumber : 0);
}

void VisitorHdlWrite::VisitBibQuad(Ao::OTyp& o) {
  auto& placed = static_cast<Ao::BibQuad&>(o);
  SetLayer(placed.layer);
  if (ExportsSymbolMembers(placed)) {
    KernelSymbolPlacement placement(placed);
    VisitObject(placed.symbol, 0);
  } else {
    for (const auto& face : kCuboidFaces) HDLBIBQFL(placed.corners, face);
  }
  SetLayer(placed.layer);
  VisitList(placed.attached, o.ref ? o.ref->objectNumber : 0);
}

void VisitorHdlWrite::VisitBibSym(Ao::OTyp& o) { VisitList(static_cast<Ao::BibSym&>(o).members, 0); }

void InstallHiddenLineWalk() { SetHiddenLineModelWalk(&VisitorHdlWrite::Run); }
