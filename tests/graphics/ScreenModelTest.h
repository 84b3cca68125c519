#pragma once

#include "graphics/ScreenStartup.h"
#include "model/ModelState.h"
#include "store/StoreTestEnv.h"

// Fresh stores and model state for each test, with the element kinds the
// screen draws.
class ScreenModelTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetModelState();
    InitScreenKinds();
  }
};
