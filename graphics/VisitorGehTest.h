#pragma once

#include "graphics/VisitorBodyFaces.h"

#include <cstdint>

// Hands the faces of the drawing's bodies to the kernel's walk test, one
// call per element: its face lists with its sub-object list (openings and
// blocks, through which a walker falls). Profiles and blocks pass the test
// on to their members.
class VisitorGehTest : public VisitorBodyFaces {
 public:
  void VisitProfil(Ao::Profil& object) override;
  void VisitVBlock(Ao::OTyp& object) override;

 protected:
  void Faces(const Ao::OTyp& body, const int32_t* faceLists, int32_t count, int32_t subObjects) override;
};

// The face test of one element; the kernel's FLGEHTEST unless a test
// installs another. Returns the previous one.
using GehTestRoutine = void (*)(const int32_t* faceLists, const int32_t& count, const int32_t& subObjects);
GehTestRoutine SetGehTest(GehTestRoutine routine);

// The face test over the model's object list, in the kernel's current view.
void RunGehTest();
