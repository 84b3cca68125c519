#include "graphics/VisitorRender.h"

#include "geom/OTriangle.h"
#include "graphics/FaceKinds.h"
#include "graphics/HSchnitt.h"
#include "graphics/TriangleOutput.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoProfil.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "store/MemMem.h"

#include <vector>

VisitorRender::VisitorRender(FaceSink& sink) : m_sink(sink), m_sections(std::make_unique<HSchnittRender>(this, sink)) {
  View().SyncFromKernel();
}

VisitorRender::~VisitorRender() = default;

int32_t VisitorRender::Accept(ObjRef& r) {
  return r.activity > 0 && (IsOfFaceKinds(r, kFaceBodyKinds) || IsOfFaceKinds(r, kFaceLightKinds)) ? 1 : 0;
}

int32_t VisitorRender::InView(const int32_t* lists, int32_t count) { return BlockInView(lists, count); }

void VisitorRender::FaceList(int32_t list, int32_t openings) {
  if (triangulate != 0) {
    if (emit != 0) otrEngine.Begin(this, pass);
    otrEngine.otrAddNormals(list);
  }
  if (emit != 0) OtrRenderFlaechen(otrEngine, list, openings, m_sink);
}

void VisitorRender::Caps(int32_t code, const int32_t* lists, int32_t count, int32_t openings) {
  if (sections == 0 || (code & (2 | 4)) == 0) return;
  m_sections->ProcessInMode(pass, code & (2 | 4), lists, count, openings);
}

void VisitorRender::Body(int32_t edgeList, int32_t faceList, int32_t openings, bool caps) {
  const int32_t code = InView(&edgeList, 1);
  if (code == 0) return;
  if (faces != 0) FaceList(faceList, openings);
  if (caps) Caps(code, &faceList, 1, openings);
}

void VisitorRender::VisitVoll(Ao::Voll& o) { Body(o.edgeList, o.faceList, o.attachedList, true); }
void VisitorRender::VisitWand3(Ao::Wand3& o) { Body(o.edgeList, o.faceList, o.attachedList, true); }
void VisitorRender::VisitDach(Ao::Dach& o) { Body(o.edgeList, o.faceList, o.attachedList, false); }
void VisitorRender::VisitEFl(Ao::EFl& o) { Body(o.edgeList, o.faceList, o.attachedList, false); }
void VisitorRender::VisitNetz(Ao::Netz& o) { Body(o.edgeList, o.faceList, o.attachedList, false); }
void VisitorRender::VisitLeer(Ao::Leer& o) { Body(o.figureList, o.areaList, 0, false); }

void VisitorRender::VisitWand(Ao::Wand& o) {
  const int32_t code = InView(o.edges, Ao::Wand::kLists);
  if (code == 0) return;
  if (faces != 0) {
    const int32_t marked = Ao::MarkAreaPair(o, 1);
    for (int32_t list : o.faces) FaceList(list, o.attachedList);
    if (marked != 0) Ao::MarkAreaPair(o, 0);
  }
  Caps(code, o.faces, Ao::Wand::kLists, o.attachedList);
}

// A compound inside another one keeps to the step its owner is in: it only
// triangulates, only emits or only draws caps as the switches say.
void VisitorRender::Compound(const int32_t* lists, int32_t count) {
  const int32_t keep[4] = {triangulate, emit, faces, sections};
  const auto visitParts = [&] {
    for (int32_t i = 0; i < count; ++i) VisitList(lists[i], 0);
  };
  if (keep[0] != 0 && keep[1] != 0) otrEngine.Begin(this, pass);
  if (keep[2] != 0) {
    sections = 0;
    if (keep[0] != 0) {
      emit = 0;
      visitParts();
    }
    if (keep[1] != 0) {
      triangulate = 0;
      emit = 1;
      visitParts();
    }
  }
  if (keep[3] != 0) {
    faces = 0;
    sections = 1;
    visitParts();
  }
  triangulate = keep[0];
  emit = keep[1];
  faces = keep[2];
  sections = keep[3];
}

void VisitorRender::VisitMZug(Ao::OTyp& o) {
  const int32_t list = static_cast<Ao::MZug&>(o).wallList;
  Compound(&list, 1);
}

void VisitorRender::VisitProfil(Ao::Profil& o) {
  std::vector<int32_t> lists;
  for (int32_t cursor = o.bodyLists, list = 0; LISNEXT(cursor, list) != 0;) lists.push_back(list);
  Compound(lists.data(), static_cast<int32_t>(lists.size()));
}
