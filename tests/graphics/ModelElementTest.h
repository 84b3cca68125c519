#pragma once
// The element tests' builders, recorder and drawing file over the
// program's own element records and kind routines, installed as the
// program installs them at start-up (InitModelKinds): what the graphics
// draw and cut here is what they draw and cut in the program.

#include "kernel/ElementTestEnv.h"
#include "kernel/dispatch.h"
#include "model/ModelStartup.h"

class ModelElementTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    // No routine of the kernel tests' own records stays behind.
    ClearKindRoutines();
    InitModelKinds();
  }
};
