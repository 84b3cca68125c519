#include "commands/UndoCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/Cmd_Multi.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "graphics/DrawServices.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "store/MemMem.h"
#include "kernel/KernelTestEnv.h"
#include "support/Installed.h"

namespace {

using Log = std::vector<std::string>;

class LoggingCommand : public Command {
 public:
  LoggingCommand(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  int32_t Start(GraphikInput&, int32_t, int32_t) override {
    log_.push_back(name_ + ".Start");
    return 1;
  }
  void End(GraphikInput&, int32_t) override { log_.push_back(name_ + ".End"); }
  int32_t Key(GraphikInput&, int32_t code) override {
    log_.push_back(name_ + ".Key " + std::to_string(code));
    return 1;
  }

 private:
  std::string name_;
  Log& log_;
};

class UndoCommandTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    UNDOINIT();
    RegisterTableCommands(view.Manager(), {1020, 1021});
    view.Manager().Register(1205, kKindInput, std::make_unique<LoggingCommand>("poly", log));
    view.Manager().Execute(view, 1205, 0);
    log.clear();
  }
  void RecordCreation() {
    int32_t obj = 0;
    NEWOBJ(obj, 2, 1, 1, 0);
    ADDOBJ(obj);
    UndoBeginGroup();
    UndoPushStep(kUndoCreated, LISPUSH(0, obj), 0);
    UndoEndGroup();
  }
  Log log;
  GraphikInput view;
};

TEST_F(UndoCommandTest, UndoWithInputInProgressOrAnEmptyJournalSendsBackspace) {
  view.Manager().Execute(view, 1020, 0);
  EXPECT_EQ(log, (Log{"poly.Key 503"}));
  RecordCreation();
  const int32_t head = CUNDO.undo[0];
  SetUndoInputState(2);
  log.clear();
  view.Manager().Execute(view, 1020, 0);
  EXPECT_EQ(log, (Log{"poly.Key 503"}));
  EXPECT_EQ(CUNDO.undo[0], head);
  EXPECT_EQ(view.Manager().Current().id, 1205);
}

// Opening and closing an input (a pick, a first point) changes nothing of
// the drawing: a drawing just saved stays unchanged.
TEST_F(UndoCommandTest, AnOpenedInputLeavesTheDrawingUnchanged) {
  struct Marks : DrawServices {
    void SetDocumentModified() override { ++count; }
    int count = 0;
  } marks;
  const Installed draw(SetDrawServices, &marks);
  for (const int32_t state : {2, -2, 3, -3, 0}) SetUndoInputState(state);
  EXPECT_EQ(marks.count, 0);
}

TEST_F(UndoCommandTest, UndoneAndRedoneBlocksAreAnnouncedToTheCurrentCommand) {
  RecordCreation();
  view.Manager().Execute(view, 1020, 0);
  view.Manager().Execute(view, 1021, 0);
  EXPECT_EQ(log, (Log{"poly.Key 523", "poly.Key 524"}));
  SetUndoInputState(2);
  view.Manager().Execute(view, 1020, 0);  // Backspace only
  SetUndoInputState(-2);
  view.Manager().Execute(view, 1020, 0);
  SetUndoInputState(2);
  log.clear();
  view.Manager().Execute(view, 1021, 0);  // redo while a point input is open does nothing
  EXPECT_TRUE(log.empty());
}

class ChoiceServices : public DrawServices {
 public:
  int32_t GetParInt(int32_t id) override { return id == 5321 ? choice : 0; }
  int32_t choice = 1;
};

class MultiCommand : public Cmd_Multi {
 public:
  explicit MultiCommand(Log& log) {
    choiceParam = 5321;
    subCount = 3;
    SetSub(1, std::make_unique<LoggingCommand>("a", log));
    SetSub(2, std::make_unique<LoggingCommand>("b", log));
    ShareSub(3, 2);
  }
};

TEST(CmdMultiTest, ChoiceParameterSwitchesTheSubCommandAfterEndingNestedOnes) {
  ChoiceServices services;
  const Installed draw(SetDrawServices, &services);
  Log log;
  GraphikInput view;
  view.Manager().Register(1241, kKindInput, std::make_unique<MultiCommand>(log));
  view.Manager().Register(1015, kKindView, std::make_unique<LoggingCommand>("zoom", log));
  view.Manager().Execute(view, 1241, 0);
  view.Manager().Execute(view, 1015, 0);
  services.choice = 7;  // beyond the count: the last entry
  view.Manager().InputParameter(view, 5321);
  EXPECT_EQ(log, (Log{"a.Start", "zoom.Start", "zoom.End", "a.End", "b.Start"}));
  EXPECT_EQ(view.Manager().Current().id, 1241);
  EXPECT_EQ(view.Manager().StackDepth(), 0);
}

}  // namespace
