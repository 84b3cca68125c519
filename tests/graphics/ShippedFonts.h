#pragma once

#include <gtest/gtest.h>

#include <string>

#include "graphics/CadFont.h"
#include "graphics/ScreenStartup.h"
#include "model/ModelState.h"
#include "store/StoreTestEnv.h"
#include "tests/graphics/ScreenModelTest.h"

// The font file the build writes: the program's vector fonts.
inline const std::string kShippedFontFile = std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt";

// Fresh stores and model state, the screen kinds, and the shipped fonts
// loaded for each test.
class ShippedFontsTest : public ScreenModelTest {
 protected:
  void SetUp() override {
    ScreenModelTest::SetUp();
    ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
  }
  void TearDown() override {
    CadFontShutdown();
    ScreenModelTest::TearDown();
  }
};
