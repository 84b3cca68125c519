#pragma once

#include <cstdint>

#include "graphics/VisitorView.h"

// A visitor that hands each body with faces (solids, roofs, walls, area
// elements, terrain meshes) to one operation with its face lists and its
// sub-object list (the openings and blocks a hit falls through), and lets
// groups pass their members on. What the faces are for, and how profiles,
// blocks and voids count, is the derived visitor's.
class VisitorBodyFaces : public VisitorView {
 public:
  void VisitVoll(Ao::Voll& object) override;
  void VisitDach(Ao::Dach& object) override;
  void VisitWand3(Ao::Wand3& object) override;
  void VisitEFl(Ao::EFl& object) override;
  void VisitNetz(Ao::Netz& object) override;
  void VisitWand(Ao::Wand& object) override;
  void VisitMZug(Ao::OTyp& object) override;

 protected:
  virtual void Faces(const Ao::OTyp& body, const int32_t* faceLists, int32_t count, int32_t subObjects) = 0;
  // The object number of a visited object (0 without a reference).
  static int32_t Own(const Ao::OTyp& object);
  // Every member list of the profile, visited as its members.
  void VisitProfileMembers(const Ao::Profil& profile);
  // The block's member list, visited as its members.
  void VisitBlockMembers(const Ao::OTyp& block);
};
