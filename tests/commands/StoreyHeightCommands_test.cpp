#include "commands/StoreyHeightCommands.h"

#include <gtest/gtest.h>

#include <memory>

#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/RunningInput.h"
#include "model/StoreyTables.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/ParamFakes.h"

namespace {

class StoreyHeightCommands : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    floor.floorLevel = 3.0;
    floor.floorBuildUp = 0.1;
    floor.wallHeight = 2.5;
    floor.slabThickness = 0.2;
    floor.sectionHeight = 1.0;
    storeys.Add(&floor, true);
    storeys.SetCurrent(1);
    previousStoreys = g_CurStoreyTable;
    g_CurStoreyTable = &storeys;
    RegisterTableCommands(view.Manager(), {1981, 1982, 1983, 1984, 1985});
    input = StartRunningInput(view);
  }
  void TearDown() override {
    g_CurStoreyTable = previousStoreys;
    RegisteredDocument::TearDown();
  }
  AGeschoss floor;
  AGeschossTabelle storeys;
  AGeschossTabelle* previousStoreys = nullptr;
  GraphikInput view;
  RunningInput* input = nullptr;
};

// Each command sets its heights from the current storey, ends at once and
// gives the input command back.
TEST_F(StoreyHeightCommands, SetTheStoreysHeightsAndEndAtOnce) {
  struct Case {
    int32_t command, target;
    int32_t bottomId;
    double bottom;
    int32_t topId;
    double top;
  };
  const Case cases[] = {
      {1981, 5012, 5012, 3.0, 0, 0.0},   {1982, 5013, 5013, 3.1, 0, 0.0},
      {1985, 5012, 5012, 1.0, 0, 0.0},   {1983, 5029, 5012, 3.0, 5013, 5.5},
      {1984, 0, 5012, 5.5, 5013, 5.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const int resumed = input->resumed;
    view.Manager().Execute(view, c.command, c.target);
    EXPECT_NEAR(FindParameter(c.bottomId)->GetDouble(), c.bottom, 1e-12);
    if (c.topId != 0) {
      EXPECT_NEAR(FindParameter(c.topId)->GetDouble(), c.top, 1e-12);
    }
    EXPECT_EQ(view.Manager().Current().id, 1203);
    EXPECT_EQ(input->resumed, resumed + 1);
  }
}

}  // namespace
