// Writes the small house of the light-map GUI test: a floor of 6 x 5 with
// walls 2.5 high round it, open at the top, light-map settings for a quick
// run with the sun (none with TIRK_LAMP_HOUSE_DARK set), and with
// TIRK_LAMP_HOUSE_LAMP set a point light 1.2
// above the floor near the south-west corner, where the walls shade it. The drawing goes to
// the file TIRK_LAMP_HOUSE names; without it the tool does nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "io/DrawingParameters.h"
#include "io/DrawingTestEnv.h"
#include "kernel/PolyhedronBodies.h"
#include "kernel/module_body.h"
#include "model/light/AoLQuSP.h"
#include "model/light/LightColour.h"

namespace {

using LampHouse = DrawingFileTest;

TEST_F(LampHouse, Written) {
  const char* file = std::getenv("TIRK_LAMP_HOUSE");
  if (!file) GTEST_SKIP() << "no file named";
  services_.intParams = {{7, 1}, {16, 0}};
  planbodies::AddOpenRoom();
  // The sun takes part; a quick run of few photons and coarse texels.
  DrawingParameters& p = GetDrawingParameters();
  p.SetInt(5749, std::getenv("TIRK_LAMP_HOUSE_DARK") ? 1 : 2);
  p.SetInt(5742, 128);
  p.SetInt(5745, 20000);
  p.SetInt(5746, 100);
  p.SetDouble(5747, 0.25);
  p.SetDouble(5752, 1.0);
  if (std::getenv("TIRK_LAMP_HOUSE_LAMP")) {
    int32_t record = 0;
    PUTLQUSP(record, 1, 2, NewPoint(2, 1.5, 1.2), NewPoint(2, 1.5, 1.3), Ao::PackLightColour(255, 255, 255, 10), 0,
             0);
    int32_t obj = 0;
    NEWOBJ(obj, Ao::LQuSP::kObjClass, Ao::LQuSP::kTypeCode, 1, record);
    ADDOBJ(obj);
  }
  ASSERT_TRUE(SaveDrawingFile(file));
}

}  // namespace
