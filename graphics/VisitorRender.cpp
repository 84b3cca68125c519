#include "graphics/VisitorRender.h"

#include "geom/OTriangle.h"
#include "graphics/TriangleOutput.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"

VisitorRender::VisitorRender(FaceSink& sink) : m_sink(sink) { View().SyncFromKernel(); }

int32_t VisitorRender::Accept(ObjRef& r) {
  if (r.activity <= 0) return 0;
  switch (r.objClass) {
    case 2:
      return (r.typeCode >= 1 && r.typeCode <= 8) || r.typeCode == 18 || r.typeCode == 19 || r.typeCode == 20 ||
                     r.typeCode == 60 || r.typeCode == 61
                 ? 1
                 : 0;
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

int32_t VisitorRender::InView(const int32_t* lists, int32_t count) { return BlockInView(lists, count); }

void VisitorRender::FaceList(int32_t list, int32_t openings) {
  if (triangulate != 0) {
    if (emit != 0) otrEngine.Begin(this, pass);
    otrEngine.otrAddNormals(list);
  }
  if (emit != 0) OtrRenderFlaechen(otrEngine, list, openings, m_sink);
}

void VisitorRender::Body(int32_t faceList, int32_t openings) {
  if (InView(&faceList, 1) == 0) return;
  if (faces != 0) FaceList(faceList, openings);
}

void VisitorRender::VisitVoll(Ao::Voll& o) { Body(o.faceList, o.attachedList); }
void VisitorRender::VisitWand3(Ao::Wand3& o) { Body(o.faceList, o.attachedList); }
void VisitorRender::VisitDach(Ao::Dach& o) { Body(o.faceList, o.attachedList); }
void VisitorRender::VisitEFl(Ao::EFl& o) { Body(o.faceList, o.attachedList); }
void VisitorRender::VisitNetz(Ao::Netz& o) { Body(o.areaList, o.voidList); }
void VisitorRender::VisitLeer(Ao::Leer& o) { Body(o.areaList, 0); }

void VisitorRender::VisitWand(Ao::Wand& o) {
  if (InView(o.faces, Ao::Wand::kLists) == 0) return;
  if (faces == 0) return;
  const int32_t marked = Ao::MarkAreaPair(o, 1);
  for (int32_t list : o.faces) FaceList(list, o.attachedList);
  if (marked != 0) Ao::MarkAreaPair(o, 0);
}

void VisitorRender::Compound(int32_t list) {
  otrEngine.Begin(this, pass);
  const int32_t keepSections = sections;
  sections = 0;
  emit = 0;
  VisitList(list, 0);
  triangulate = 0;
  emit = 1;
  VisitList(list, 0);
  triangulate = 1;
  faces = 1;
  sections = keepSections;
}

void VisitorRender::VisitMZug(Ao::OTyp& o) { Compound(static_cast<Ao::MZug&>(o).wallList); }
