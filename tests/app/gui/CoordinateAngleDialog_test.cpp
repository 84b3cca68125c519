#include "app/gui/CoordinateAngleDialog.h"

#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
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

class CoordinateAngleDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
    ResetRecentAngles();
  }
  void TearDown() override {
    if (dialog) dialog->Destroy();
    Settle();
    ResetRecentAngles();
    SetCurrentParamTable(previous);
    FreeParamDescs();
  }
  std::vector<std::string> Shown() {
    dialog = new Dlg_Cursorwinkel1(nullptr);
    dialog->Show();
    EXPECT_TRUE(PumpUntil([&] { return dialog->IsShown(); })) << "the window did not show within 30 s";
    std::vector<std::string> rows;
    for (unsigned i = 0; i < dialog->RecentList()->GetCount(); ++i)
      rows.push_back(dialog->RecentList()->GetString(i).ToStdString());
    return rows;
  }

  ParamTable table;
  ParamTable* previous = nullptr;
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
