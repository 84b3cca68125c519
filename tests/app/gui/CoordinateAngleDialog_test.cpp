#include "app/gui/CoordinateAngleDialog.h"

#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/WinkelParameter.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>

#include <cmath>
#include <string>
#include <vector>

// The coordinate-angle dialog lists the recently used angles in degrees,
// the fixed 0 first and the newest next.

namespace {

class CoordinateAngleDialogTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    ResetRecentAngles();
  }
  void TearDown() override {
    DocWindowTest::TearDown();
    ResetRecentAngles();
  }
  std::vector<std::string> Shown() {
    dialog = Show(new Dlg_Cursorwinkel1(nullptr));
    std::vector<std::string> rows;
    for (unsigned i = 0; i < dialog->RecentList()->GetCount(); ++i)
      rows.push_back(dialog->RecentList()->GetString(i).ToStdString());
    return rows;
  }

  Dlg_Cursorwinkel1* dialog = nullptr;
};

TEST_F(CoordinateAngleDialogTest, TheListHoldsZeroAndTheNewestAnglesInDegrees) {
  constexpr double kPi = 3.14159265358979323846;
  for (double deg : {30.0, 45.0, 30.0}) RememberAngle(deg * kPi / 180);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"0.000000", "30.000000", "45.000000"}));
}

TEST_F(CoordinateAngleDialogTest, WithNoAngleTakenTheListHoldsZeroAlone) {
  EXPECT_EQ(Shown(), std::vector<std::string>{"0.000000"});
}

}  // namespace
