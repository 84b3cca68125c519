#pragma once

#include "graphics/VisitorView.h"

#include <cstdint>

class FaceSink;

// Turns the drawing model into surface triangles for the real-time view:
// solids, walls, roofs, surface elements, meshes and voids hand their face
// lists to the shared triangulator, whose triangles go to the face sink.
// Pass -1 takes every face, 0 the opaque ones, 1 the transparent ones.
// Section faces of cut elements are not drawn yet: the caps' triangles
// (HSchnittRender, graphics/HSchnitt.h) are not asked for here.
class VisitorRender : public VisitorView {
 public:
  explicit VisitorRender(FaceSink& sink);

  int32_t Accept(ObjRef& reference) override;
  void VisitVoll(Ao::Voll& object) override;
  void VisitWand3(Ao::Wand3& object) override;
  void VisitDach(Ao::Dach& object) override;
  void VisitEFl(Ao::EFl& object) override;
  void VisitNetz(Ao::Netz& object) override;
  void VisitWand(Ao::Wand& object) override;
  void VisitLeer(Ao::Leer& object) override;
  void VisitMZug(Ao::OTyp& object) override;

  int32_t pass = -1;
  int32_t triangulate = 1;
  int32_t emit = 1;
  int32_t faces = 1;
  int32_t sections = 1;

 private:
  // One face list: a new run (when triangulating and emitting), the normals
  // pass, then the faces to the sink.
  void FaceList(int32_t list, int32_t openings);
  // The element's in-view code over its geometry lists; 0 outside.
  int32_t InView(const int32_t* lists, int32_t count);
  // The one-list kinds: in-view test, then the face list.
  void Body(int32_t faceList, int32_t openings);
  void Compound(int32_t list);

  FaceSink& m_sink;
};
