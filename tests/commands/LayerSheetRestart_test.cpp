// The layer management sheet and the running input command: a layer locked
// in the sheet starts the input again, so that it works with the lock; other
// changes leave it running as it was.
#include "InputTestEnv.h"
#include "commands/CommandTable.h"
#include "commands/LayerSheetCommands.h"
#include "kernel/undo_journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// An input command that counts its starts.
class CountedInput : public Command {
 public:
  explicit CountedInput(int& starts) : m_starts(starts) {}
  int32_t Start(GraphikInput&, int32_t, int32_t) override {
    ++m_starts;
    return 1;
  }

 private:
  int& m_starts;
};

// The sheet's window stands aside: the edit is made on the session's table
// and committed as the sheet's OK does.
class EditingSheet : public LayerSheetHost {
 public:
  std::function<void(ALayerTabelle&)> edit;
  bool RunLayerSheet(LayerSheetSession& session) override {
    edit(session.Current());
    session.CommitSwitches();
    session.CommitAttributes();
    return true;
  }
  bool RunStoreySheet() override { return false; }
};

class LayerSheetRestart : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    UNDOINIT();
    previousHost = SetLayerSheetHost(&sheet);
    view.Manager().Register(1388, kKindInput, std::make_unique<CountedInput>(starts));
    RegisterTableCommands(view.Manager(), {1046});
    Run(1388);
  }
  void TearDown() override {
    SetLayerSheetHost(previousHost);
    UNDOINIT();
    InputTest::TearDown();
  }
  EditingSheet sheet;
  LayerSheetHost* previousHost = nullptr;
  int starts = 0;
};

TEST_F(LayerSheetRestart, ALockedLayerRestartsTheRunningInput) {
  ASSERT_EQ(starts, 1);
  sheet.edit = [](ALayerTabelle& t) { t.SetLocked(2, 1); };
  Run(1046);
  EXPECT_TRUE(layers.IsLocked(2));
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(view.Manager().Current().id, 1388);
}

TEST_F(LayerSheetRestart, OtherChangesLeaveTheInputRunning) {
  layers.SetLocked(1, 1);
  const struct {
    const char* what;
    std::function<void(ALayerTabelle&)> edit;
  } cases[] = {
      {"renamed", [](ALayerTabelle& t) { t.GetLayer(2)->description = u"Decke"; }},
      {"unlocked", [](ALayerTabelle& t) { t.SetLocked(1, 0); }},
      {"switched off", [](ALayerTabelle& t) { t.SetOff(3, 1); }},
      {"nothing", [](ALayerTabelle&) {}},
  };
  for (const auto& c : cases) {
    sheet.edit = c.edit;
    Run(1046);
    EXPECT_EQ(starts, 1) << c.what;
    EXPECT_EQ(view.Manager().Current().id, 1388) << c.what;
  }
}

}  // namespace
