#include "kernel/undo_journal.h"

#include <gtest/gtest.h>

#include <vector>

#include "KernelTestEnv.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "store/IdxMem.h"

namespace {

class UndoJournalTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    UNDOINIT();
  }
  void TearDown() override {
    SetUndoServices(nullptr);
    KernelTest::TearDown();
  }
  // A new active element on the drawing's element list.
  int32_t NewElement(int32_t type = 1) {
    int32_t obj = 0;
    NEWOBJ(obj, 2, type, 1, 0);
    ADDOBJ(obj);
    return obj;
  }
  int32_t List(std::initializer_list<int32_t> values) {
    int32_t list = 0;
    for (auto it = std::rbegin(values); it != std::rend(values); ++it) list = LISPUSH(list, *it);
    return list;
  }
  std::vector<int32_t> UndoCodes() { return ListValues(CUNDO.undo[0]); }
  std::vector<int32_t> RedoCodes() { return ListValues(CUNDO.redo[0]); }
  int32_t Undo() {
    int32_t r = -7;
    UNDOAUSF(r);
    return r;
  }
  int32_t Redo() {
    int32_t r = -7;
    REDOAUSF(r);
    return r;
  }
  // A block creating the objects, as a creation back-end records it.
  void RecordCreation(std::initializer_list<int32_t> objects) {
    UNDOANF();
    UNDOPUSH(kUndoCreated, List(objects), 0);
    UNDOENDE();
  }
};

TEST_F(UndoJournalTest, EmptyBlockLeavesTheJournalAsItWas) {
  UNDOPUSH(kUndoDeleted, List({NewElement()}), 0);
  const auto before = UndoCodes();
  UNDOANF();
  UNDOENDE();
  EXPECT_EQ(UndoCodes(), before);
  EXPECT_EQ(CUNDO.blockDepth, 0);
}

TEST_F(UndoJournalTest, UndoHidesACreatedBlockAndRedoRestoresTheSameEntries) {
  const int32_t a = NewElement(), b = NewElement();
  RecordCreation({a, b});
  const auto before = UndoCodes();
  ASSERT_EQ(before, (std::vector<int32_t>{kUndoBlockEnd, kUndoCreated, kUndoBlockStart}));

  EXPECT_EQ(Undo(), 0);
  EXPECT_LT(ReadObj(a).act, 0);
  EXPECT_LT(ReadObj(b).act, 0);
  EXPECT_TRUE(UndoCodes().empty());
  EXPECT_EQ(RedoCodes(), (std::vector<int32_t>{kUndoBlockStart, kUndoCreated, kUndoBlockEnd}));

  EXPECT_EQ(Redo(), 0);
  EXPECT_EQ(ReadObj(a).act, 1);
  EXPECT_EQ(UndoCodes(), before);
  EXPECT_TRUE(RedoCodes().empty());
  EXPECT_EQ(Redo(), 1);
}

TEST_F(UndoJournalTest, StepOutsideABlockIsUndoneAlone) {
  const int32_t a = NewElement(), b = NewElement();
  RecordCreation({a});
  UNDOPUSH(kUndoDeleted, List({b}), 0);
  AUSOBJ(b);
  EXPECT_EQ(Undo(), 0);
  EXPECT_EQ(ReadObj(b).act, 1);
  EXPECT_EQ(ReadObj(a).act, 1);
  EXPECT_EQ(RedoCodes(), (std::vector<int32_t>{kUndoDeleted}));
}

TEST_F(UndoJournalTest, NewStepAfterUndoDiscardsTheRedoJournalAndDeletesWhatItCreated) {
  const int32_t a = NewElement(), b = NewElement();
  RecordCreation({a, b});
  EXPECT_EQ(Undo(), 0);
  const int32_t c = NewElement();
  UNDOPUSH(kUndoDeleted, List({c}), 0);
  EXPECT_TRUE(RedoCodes().empty());
  EXPECT_EQ(ListValues(GETOBJLIS()), (std::vector<int32_t>{c}));
  // The undone creations are deleted: their numbers are handed out again.
  const int32_t reused = NewElement();
  EXPECT_TRUE(reused == a || reused == b) << reused;
}

TEST_F(UndoJournalTest, RenumberingCannotBeRedone) {
  const int32_t a = NewElement();
  UNDOPUSH(kUndoRenumbered, List({a, a}), 0);
  EXPECT_EQ(Undo(), 0);
  EXPECT_TRUE(RedoCodes().empty());
  EXPECT_EQ(Redo(), 1);
}

TEST_F(UndoJournalTest, InputInProgressBlocksUndoAndRedo) {
  RecordCreation({NewElement()});
  Undo();
  RecordCreation({NewElement()});
  const auto before = UndoCodes();
  UNDOEINGSTAT(2);
  EXPECT_EQ(Undo(), 2);
  EXPECT_EQ(UndoCodes(), before);
  EXPECT_EQ(Redo(), 1);
}

TEST_F(UndoJournalTest, CheckpointStopsUndoAndRedoMovesIt) {
  RecordCreation({NewElement()});
  const int32_t a = NewElement();
  RecordCreation({a});
  UNDOEINGSTAT(-1);
  EXPECT_EQ(Undo(), 0);
  EXPECT_EQ(CUNDO.inputState, 999);
  EXPECT_LT(ReadObj(a).act, 0);
  EXPECT_EQ(Undo(), 999);
  EXPECT_EQ(Redo(), 0);
  EXPECT_EQ(CUNDO.inputState, -1);
  EXPECT_EQ(CUNDO.checkpoint[0], CUNDO.undo[0]);
  EXPECT_EQ(ReadObj(a).act, 1);
}

TEST_F(UndoJournalTest, ViewDefinitionIsNotUndoneInASectionView) {
  UNDOANF();
  UNDOPUSH(kUndoViewDefined, 0, List({NewElement()}));
  UNDOENDE();
  const auto before = UndoCodes();
  CALLG.view.kind = 6;  // a named section is current
  EXPECT_EQ(Undo(), 1);
  EXPECT_EQ(services.messages, (std::vector<int32_t>{12}));
  EXPECT_EQ(UndoCodes(), before);
  EXPECT_TRUE(RedoCodes().empty());
  EXPECT_EQ(CUNDO.undoReplay, 0);
}

TEST_F(UndoJournalTest, TextRecordEntryTreatsExactlyOnePair) {
  const int32_t a = NewElement(), b = NewElement();
  PUTOBJ(a, 2, 1, 1, 11);
  PUTOBJ(b, 2, 1, 1, 22);
  UNDOPUSH(kUndoTextRecord, List({a, 33, b, 44}), 0);
  EXPECT_EQ(Undo(), 0);
  EXPECT_EQ(ReadObj(a).rec, 33);
  EXPECT_EQ(ReadObj(b).rec, 22);
  EXPECT_EQ(ListValues(CUNDO.redo[1]).size(), 1u);
  EXPECT_EQ(ListValues(LISVAL(CUNDO.redo[1])), (std::vector<int32_t>{a, 11, b, 44}));
  EXPECT_EQ(Redo(), 0);
  EXPECT_EQ(ReadObj(a).rec, 11);
}

TEST_F(UndoJournalTest, BarrierStopsUndoAtTheSavedHead) {
  RecordCreation({NewElement()});
  UNDOSPERRE(1);
  EXPECT_EQ(Undo(), 1);
  EXPECT_EQ(services.messages, (std::vector<int32_t>{1}));
  UNDOSPERRE(0);
  EXPECT_EQ(Undo(), 0);
}

TEST_F(UndoJournalTest, InputStateTransitions) {
  struct Case {
    int32_t before, n, after;
  };
  const Case cases[] = {{0, 2, 2}, {3, 2, 3}, {2, -2, 0}, {3, -2, 3}, {5, 0, 0}, {2, 1, 1}, {0, -1, -1}, {-1, -1, -1}};
  for (const Case& c : cases) {
    CUNDO.inputState = c.before;
    UNDOEINGSTAT(c.n);
    EXPECT_EQ(CUNDO.inputState, c.after) << c.before << " " << c.n;
  }
}

TEST_F(UndoJournalTest, KindPredicates) {
  EXPECT_EQ(HAENGTYP(3, 25), 1);
  EXPECT_EQ(HAENGTYP(2, 25), 1);
  EXPECT_EQ(HAENGTYP(6, 23), 1);
  EXPECT_EQ(HAENGTYP(3, 4), 0);
  EXPECT_EQ(BEMATYP(2, 11), 1);
  EXPECT_EQ(BEMATYP(2, 16), 0);
  EXPECT_EQ(PLANTYP(2, 69), 1);
  EXPECT_EQ(PLANTYP(2, 4), 0);
  EXPECT_EQ(PLANTYP(2, 70), 0);
  EXPECT_EQ(PLANTYP(3, 5), 0);
  MARKLISINIT();
  EXPECT_EQ(MARKLISERST(), 0);
  CALLG.markerLists[3] = LISPUSH(0, 1);
  EXPECT_EQ(MARKLISERST(), 3);
}

}  // namespace
