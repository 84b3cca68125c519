#include "commands/Cmd_GeschossAuswahl.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/RunningInput.h"
#include "kernel/kernel_state.h"
#include "kernel/view_store.h"
#include "kernel/views.h"
#include "model/StoreyTables.h"
#include "params/ParamLayerHost.h"
#include "params/ParamFakes.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "support/StoreyBand.h"
#include "support/ViewStoreEnv.h"

namespace {

class ChoosingHost : public StoreySelectionHost {
 public:
  int32_t ChooseStorey(const AGeschossTabelle& table) override {
    shownCount = table.GetCount();
    return answer;
  }
  void StoreyChanged() override { ++changed; }
  int32_t answer = -1;
  int32_t shownCount = 0;
  int changed = 0;
};

// Two storeys: "EG" from 0, "OG" from 2.8, each cut 1 m above its floor.
class StoreySelection : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    ResetSettingsFilesForTest();
    ResetSettingsForTest();
    folders.Start();
    InitSettingsFiles();
    StartViewStores();
    AddTwoStoreys(storeys);
    previousStoreys = g_CurStoreyTable;
    g_CurStoreyTable = &storeys;
    previousHost = SetStoreySelectionHost(&host);
    previousLayerHost = SetLayerHost(&layerHost);
    RegisterTableCommands(view.Manager(), {1095});
    input = StartRunningInput(view);
    // The wall's heights as typed so far, absolute.
    FindParameter(kParZStoreyRelative)->SetInt(1);
    FindParameter(kParZBottom)->SetDouble(0.0);
    FindParameter(kParZTop)->SetDouble(2.6);
  }
  void TearDown() override {
    SetLayerHost(previousLayerHost);
    SetStoreySelectionHost(previousHost);
    g_CurStoreyTable = previousStoreys;
    EndViewStores();
    ResetSettingsForTest();
    ResetSettingsFilesForTest();
    RegisteredDocument::TearDown();
  }
  void Choose(int32_t index) {
    host.answer = index;
    view.Manager().Execute(view, 1095, 0);
  }
  static double Z(ParamId<ParamKind::Z> id) { return FindParameter(id)->GetDouble(); }

  TempFolders folders;
  AGeschossTabelle storeys;
  AGeschossTabelle* previousStoreys = nullptr;
  ChoosingHost host;
  StoreySelectionHost* previousHost = nullptr;
  ParamLayerHost layerHost;
  LayerHost* previousLayerHost = nullptr;
  GraphikInput view;
  RunningInput* input = nullptr;
};

// The wall's heights keep their numbers on each storey chosen: a wall typed
// 0 to 2.6 stands on the upper floor once the upper storey is current.
TEST_F(StoreySelection, TheChosenStoreyCarriesTheTypedHeights) {
  Choose(2);
  EXPECT_EQ(host.shownCount, 3);
  EXPECT_EQ(storeys.GetCurrent(), 2);
  EXPECT_EQ(host.changed, 1);
  EXPECT_EQ(FindParameter(kParZStoreyRelative)->GetInt(), 2) << "heights are storey-relative now";
  EXPECT_NEAR(Z(kParZBottom), 2.8, 1e-12);
  EXPECT_NEAR(Z(kParZTop), 5.4, 1e-12);
  EXPECT_EQ(CALLG.view.kind, 0) << "without the setting the top view stays";
  // The input command goes on.
  EXPECT_EQ(view.Manager().Current().id, 1203);
  EXPECT_EQ(input->resumed, 1);

  Choose(1);
  EXPECT_EQ(storeys.GetCurrent(), 1);
  EXPECT_NEAR(Z(kParZBottom), 0.0, 1e-12);
  EXPECT_NEAR(Z(kParZTop), 2.6, 1e-12);

  // "Alles": no storey adds its floor.
  Choose(0);
  EXPECT_EQ(storeys.GetCurrent(), 0);
  EXPECT_NEAR(Z(kParZTop), 2.6, 1e-12);
}

TEST_F(StoreySelection, CancelAndIndicesOutsideTheTableChangeNothing) {
  Choose(-1);
  EXPECT_EQ(host.changed, 0);
  EXPECT_EQ(storeys.GetCurrent(), 0);
  EXPECT_EQ(FindParameter(kParZStoreyRelative)->GetInt(), 1);
  EXPECT_FALSE(MakeStoreyCurrent(3));
  EXPECT_FALSE(MakeStoreyCurrent(-1));
  EXPECT_EQ(storeys.GetCurrent(), 0);
}

// With GeschossAutoGrundriss the choice shows the storey's floor plan, cut
// by the storey's band; in the floor plan another choice cuts anew.
TEST_F(StoreySelection, TheFloorPlanFollowsTheChoice) {
  IniWriteEinstellungenInt("GeschossAutoGrundriss", 1);
  Choose(1);
  EXPECT_EQ(GETANSKD(), 5);
  EXPECT_NEAR(g_StoreySectionRange[0], 1.2, 1e-12);
  EXPECT_NEAR(g_StoreySectionRange[1], 1.8, 1e-12);
  IniWriteEinstellungenInt("GeschossAutoGrundriss", 0);
  Choose(2);
  EXPECT_EQ(GETANSKD(), 5);
  EXPECT_NEAR(g_StoreySectionRange[0], 1.2, 1e-12);
  EXPECT_NEAR(g_StoreySectionRange[1], 1.8, 1e-12);
  EXPECT_NEAR(Z(kParZBottom), 2.8, 1e-12);
}

TEST(StoreySelectionCommand, IsOfferedOnlyWithItsDialog) {
  StoreySelectionHost* previous = SetStoreySelectionHost(nullptr);
  GraphikInput view;
  RegisterTableCommands(view.Manager(), {1095});
  EXPECT_FALSE(view.Manager().IsAvailable(1095));
  ChoosingHost host;
  SetStoreySelectionHost(&host);
  EXPECT_TRUE(view.Manager().IsAvailable(1095));
  SetStoreySelectionHost(previous);
}

}  // namespace
