#pragma once

#include <cstdint>

#include "graphics/VisitorView.h"

// The walk of the hidden-line output: every visible three-dimensional
// element writes its faces into the hidden-line source file (the kernel's
// HDLSCHREIBEN runs it between opening and closing the file). Bodies, roofs,
// Wand3 bodies, walls, surfaces and meshes write each area of their face
// lists as a face; wall runs are walked through their walls.
class VisitorHdlWrite : public VisitorView {
 public:
  // The visitor over the whole model in the kernel's current view, with the
  // clip box of the current graphics output's world window.
  static void Run();

  int32_t Accept(ObjRef& reference) override;
  void VisitVoll(Ao::Voll& object) override;
  void VisitDach(Ao::Dach& object) override;
  void VisitWand3(Ao::Wand3& object) override;
  void VisitWand(Ao::Wand& object) override;
  void VisitEFl(Ao::EFl& object) override;
  void VisitNetz(Ao::Netz& object) override;
  void VisitPoly(Ao::Poly& object) override;
  void VisitProfil(Ao::Profil& object) override;
  void VisitMZug(Ao::OTyp& object) override;
  void VisitVBlock(Ao::OTyp& object) override;
  // A placed symbol's cuboid, or its definition's members where the
  // placement puts them; its own objects.
  void VisitBibQuad(Ao::OTyp& object) override;
  void VisitBibSym(Ao::OTyp& object) override;
  // The layer the faces are written under, made the kernel's drawing layer.
  int32_t SetLayer(int32_t layer);

 private:
  void Body(int32_t layer, int32_t edgeList, int32_t faceList, int32_t inserted);
  void Surface(int32_t layer, int32_t edgeList, int32_t faceList);
  void Caps(const int32_t* lists, int32_t count, int32_t inserted);
  void CutSurface(const int32_t* lists, int32_t count, int32_t inserted);
  // The areas of the face lists as faces; with inserted objects, their
  // areas in the faces' planes as holes.
  void Faces(const int32_t* lists, int32_t count, int32_t inserted);

  int32_t m_layer = 0;
};

// Makes the walk the kernel's hidden-line output (done at start-up).
void InstallHiddenLineWalk();
