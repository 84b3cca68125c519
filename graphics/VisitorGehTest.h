#pragma once

#include "graphics/VisitorView.h"

#include <cstdint>

// Hands the faces of the drawing's bodies to the kernel's face test, one
// call per face list array (GEHTEST of the kernel's area module).
class VisitorGehTest : public VisitorView {
 public:
  void VisitVoll(Ao::Voll& object) override;
  void VisitWand3(Ao::Wand3& object) override;
  void VisitWand(Ao::Wand& object) override;
};

// The kernel's face test of a face-list array; the area module installs it
// (SetGehTest). Until it does, no faces are tested.
using GehTestRoutine = void (*)(const int32_t* faceLists, int32_t count);
GehTestRoutine SetGehTest(GehTestRoutine routine);

// The face test over the model's object list, in the kernel's current view.
void RunGehTest();
