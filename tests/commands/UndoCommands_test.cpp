#include "commands/UndoCommands.h"

#include "commands/AreaInputCommands.h"
#include "commands/InputTestEnv.h"
#include "kernel/element_list.h"
#include "model/AoFBVoll.h"
#include "params/ParamIds.h"
#include "kernel/attributes.h"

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

// Undo and redo while the area input runs, with the program's own commands:
// rooms drawn as outlines closed by F1.
class AreaInputRunningTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterTableCommands(view.Manager(), {kAreaInput, 1020, 1021, 1015});
    SetParI(kParInputForm, 1);
    SetParI(5508, 1);  // the outline drawn
    UNDOINIT();
    Run(kAreaInput);
  }
  void TearDown() override {
    AreaCommands() = AreaCommandState{};
    InputTest::TearDown();
  }
  // The rooms' net areas.
  static std::vector<double> Rooms() {
    std::vector<double> areas;
    for (int32_t obj : ListValues(GETOBJLIS())) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls != Ao::FBVoll::kObjClass || e.type != Ao::FBVoll::kTypeCode || e.act <= 0) continue;
      double area = 0, perimeter = 0;
      FLCHNETTO(GETATT(obj, 11), GETATT(obj, 6), area, perimeter);
      areas.push_back(area);
    }
    return areas;
  }
  static constexpr int32_t kAreaInput = 1231;
};

// While an outline is entered, or while a new room's labels are placed, an
// undo is the input's Backspace: the last point, or the new room, goes.
// With the input closed it takes back the last room, and redo brings it
// again, but not while a point of an outline is open.
TEST_F(AreaInputRunningTest, UndoWithAnInputOpenIsItsBackspaceAndOtherwiseTakesBackTheLastStep) {
  Picks({{0, 0}, {6, 0}, {6, 4}, {9, 9}});
  Run(1020);  // (9, 9) goes
  Pick(0, 4);
  Key(kCodeF1);
  ASSERT_EQ(Rooms(), std::vector<double>{24.0});
  Key(kCodeF1);  // the labels stay where they were made
  Rectangle(10, 0, 12, 1);
  ASSERT_EQ(Rooms(), (std::vector<double>{24.0, 2.0}));
  Run(1020);  // while its labels are placed: the new room goes by the input
  EXPECT_EQ(Rooms(), std::vector<double>{24.0});
  EXPECT_EQ(view.Manager().Current().id, kAreaInput);
  Run(1020);  // the input closed: the journal takes the first room back
  EXPECT_TRUE(Rooms().empty());
  Pick(20, 20);
  Run(1021);  // a point input open: no redo
  EXPECT_TRUE(Rooms().empty());
  Key(kCodeBackspace);
  Run(1021);
  EXPECT_EQ(Rooms(), std::vector<double>{24.0});
  EXPECT_EQ(view.Manager().Current().id, kAreaInput);
}

// The area input's choice between a drawn and a traced outline switches its
// input while it runs: a zoom started over it ends, the traced input prompts
// for its start point (a value beyond the choices is the last one), and an
// outline begun before is dropped.
TEST_F(AreaInputRunningTest, TheChoiceSwitchesItsInputAfterEndingACommandOverIt) {
  Picks({{50, 50}, {60, 50}});
  Run(1015);
  ASSERT_EQ(view.Manager().Current().id, 1015);
  SetBarInt(5508, 7);
  EXPECT_EQ(view.Manager().Current().id, kAreaInput);
  EXPECT_EQ(view.Manager().StackDepth(), 0);
  EXPECT_EQ(ViewPrompt(), "Flächeneingabe automatisch: Startpunkt = <ESC>");
  SetBarInt(5508, 1);
  EXPECT_EQ(ViewPrompt().rfind("Flächenumriss manuell ", 0), 0u);
  Rectangle(0, 0, 6, 4);
  EXPECT_EQ(Rooms(), std::vector<double>{24.0});
}

}  // namespace
