#pragma once

#include "graphics/VisitorView.h"

#include <cstdint>
#include <memory>

class FaceSink;
class HSchnittRender;

// Turns the drawing model into surface triangles for the real-time view:
// solids, walls, roofs, surface elements, meshes and voids hand their face
// lists to the shared triangulator, whose triangles go to the face sink.
// Pass -1 takes every face, 0 the opaque ones, 1 the transparent ones.
// Solids and walls that cross the storey height range are closed at its
// limits by their section caps (HSchnittRender), filled in the colour of the
// storey display's section faces.
class VisitorRender : public VisitorView {
 public:
  explicit VisitorRender(FaceSink& sink);
  ~VisitorRender() override;

  int32_t Accept(ObjRef& reference) override;
  void VisitVoll(Ao::Voll& object) override;
  void VisitWand3(Ao::Wand3& object) override;
  void VisitDach(Ao::Dach& object) override;
  void VisitEFl(Ao::EFl& object) override;
  void VisitNetz(Ao::Netz& object) override;
  void VisitWand(Ao::Wand& object) override;
  void VisitLeer(Ao::Leer& object) override;
  void VisitMZug(Ao::OTyp& object) override;
  void VisitProfil(Ao::Profil& object) override;

  int32_t pass = -1;
  int32_t triangulate = 1;
  int32_t emit = 1;
  int32_t faces = 1;
  int32_t sections = 1;

 private:
  // One face list: a new run (when triangulating and emitting), the normals
  // pass, then the faces to the sink.
  void FaceList(int32_t list, int32_t openings);
  // The element's in-view code over its edge lists; 0 outside.
  int32_t InView(const int32_t* lists, int32_t count);
  // The one-list kinds: in-view test, then the face list; solids draw
  // their caps where they cross the range.
  void Body(int32_t edgeList, int32_t faceList, int32_t openings, bool caps);
  void Caps(int32_t code, const int32_t* lists, int32_t count, int32_t openings);
  // All parts in one triangulator run, then each part's faces, then the
  // parts' caps. lists holds count object lists.
  void Compound(const int32_t* lists, int32_t count);

  FaceSink& m_sink;
  std::unique_ptr<HSchnittRender> m_sections;
};
