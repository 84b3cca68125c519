#pragma once

#include "graphics/VisitorView.h"

#include <cstdint>

// Hands the faces of the drawing's bodies to the kernel's walk test, one
// call per element: its face lists with its sub-object list (openings and
// blocks, through which a walker falls). Containers pass the test on to
// their members.
class VisitorGehTest : public VisitorView {
 public:
  void VisitVoll(Ao::Voll& object) override;
  void VisitDach(Ao::Dach& object) override;
  void VisitWand3(Ao::Wand3& object) override;
  void VisitEFl(Ao::EFl& object) override;
  void VisitNetz(Ao::Netz& object) override;
  void VisitWand(Ao::Wand& object) override;
  void VisitProfil(Ao::Profil& object) override;
  void VisitMZug(Ao::OTyp& object) override;
  void VisitVBlock(Ao::OTyp& object) override;
};

// The face test of one element; the kernel's FLGEHTEST unless a test
// installs another. Returns the previous one.
using GehTestRoutine = void (*)(const int32_t* faceLists, const int32_t& count, const int32_t& subObjects);
GehTestRoutine SetGehTest(GehTestRoutine routine);

// The face test over the model's object list, in the kernel's current view.
void RunGehTest();
