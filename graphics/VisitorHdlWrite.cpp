#include "graphics/VisitorHdlWrite.h"

#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "kernel/element_list.h"
#include "kernel/face_polygons.h"
#include "kernel/geometry.h"
#include "kernel/hidden_line_file.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "store/MemMem.h"

void VisitorHdlWrite::Run() {
  VisitorHdlWrite visitor;
  visitor.LoadViewMatrices();
  visitor.m_layer = 0;
  if (g_curOutput) visitor.SetClipBox(g_curOutput->Window());
  visitor.VisitList(GETOBJLIS(), 0);
}

int32_t VisitorHdlWrite::Accept(ObjRef& r) {
  if (Visitor3D::Accept(r) == 0) return 0;
  switch (r.objClass) {
    case 2:
      return (r.typeCode >= 1 && r.typeCode <= 8) || r.typeCode == 19 || r.typeCode == 20 || r.typeCode == 61 ? 1 : 0;
    case 3:
      return r.typeCode == 3 ? 1 : 0;
    case 4:
      return r.typeCode == 1 ? 1 : 0;
    case 6:
      return r.typeCode == 22 || r.typeCode == 23 ? 1 : 0;
    default:
      return 0;
  }
}

int32_t VisitorHdlWrite::SetLayer(int32_t layer) {
  m_layer = layer;
  SETEBENE(m_layer);
  return 1;
}

void VisitorHdlWrite::Areas(int32_t faceList) {
  for (int32_t cursor = faceList, area = 0; LISNEXT(cursor, area) != 0;) FLHDL(area);
}

void VisitorHdlWrite::Body(int32_t layer, int32_t faceList) {
  if (BlockInView(&faceList, 1) == 0) return;
  SetLayer(layer);
  Areas(faceList);
}

void VisitorHdlWrite::VisitVoll(Ao::Voll& o) { Body(o.layer, o.faceList); }
void VisitorHdlWrite::VisitDach(Ao::Dach& o) { Body(o.layer, o.faceList); }
void VisitorHdlWrite::VisitWand3(Ao::Wand3& o) { Body(o.layer, o.faceList); }
void VisitorHdlWrite::VisitEFl(Ao::EFl& o) { Body(o.layer, o.faceList); }
void VisitorHdlWrite::VisitNetz(Ao::Netz& o) { Body(o.layer, o.areaList); }

void VisitorHdlWrite::VisitWand(Ao::Wand& o) {
  if (BlockInView(o.faces, Ao::Wand::kLists) == 0) return;
  SetLayer(o.layer);
  for (int32_t list : o.faces) Areas(list);
}

void VisitorHdlWrite::VisitMZug(Ao::OTyp& o) {
  VisitList(static_cast<Ao::MZug&>(o).wallList, o.ref ? o.ref->objectNumber : 0);
}

void InstallHiddenLineWalk() { SetHiddenLineModelWalk(&VisitorHdlWrite::Run); }
