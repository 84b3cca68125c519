// The run-time's end of a run and its answer to a failed statement.
#include <gtest/gtest.h>

#include "kernel/KernelTestEnv.h"
#include "kernel/macro_block.h"
#include "kernel/macro_variables.h"
#include "macro/MacroRuntime.h"
#include "store/PktMem.h"
#include "tests/app/MessageRecorder.h"

namespace {

class MacroRun : public KernelTest {
 protected:
  void TearDown() override {
    MacroEndRun();
    MakroBlocks() = {};
    MakroVariables::Clear();
    KernelTest::TearDown();
  }
};

TEST_F(MacroRun, TheEndOfARunDropsEveryReferenceTheBlockArraysHeld) {
  int32_t a = 0, b = 0;
  PKTNEU(0, 0, 0, a);
  PKTNEU(1, 0, 0, b);
  MakroVariables::SetInt(1, a);
  int32_t error = -1;
  MAKPUTBLOC(kMakroKindPoint, 7, 1, error);
  ASSERT_EQ(error, 0);
  PKTREF(b);
  MakroBlocks().pointsB[2] = b;
  MakroBlocks().pointCountB = 2;
  MakroVariables::SetString(2, u"Text");
  MAKPUTBLOC(kMakroKindString, 1, 2, error);
  MakroVariables::SetReal(3, 4.5);
  MAKPUTBLOC(kMakroKindReal, 1, 3, error);
  ASSERT_EQ(PKTGETREF(a), 2);
  ASSERT_EQ(PKTGETREF(b), 2);

  MacroEndRun();
  EXPECT_EQ(PKTGETREF(a), 1);
  EXPECT_EQ(PKTGETREF(b), 1);
  EXPECT_EQ(MakroBlockStringCount(), 0);
  // Nothing is left to load: the variables keep their values.
  MakroVariables::SetReal(3, -1.0);
  MAKGETBLOC(kMakroKindReal, 1, 3, error);
  EXPECT_EQ(MakroVariables::GetReal(3), -1.0);
  MakroVariables::SetString(2, u"bleibt");
  MAKGETBLOC(kMakroKindString, 1, 2, error);
  EXPECT_EQ(MakroVariables::GetString(2), u"");
  PKTLOES(a);
  PKTLOES(b);
}

TEST_F(MacroRun, AnOverflowShowsItsMessageAndEndsTheRun) {
  int32_t p = 0;
  PKTNEU(0, 0, 0, p);
  MakroVariables::SetInt(1, p);
  struct Case {
    int32_t kind, index;
    const char* text;
  };
  const Case cases[] = {
      {kMakroKindInt, 257, "Fehler MKR 006:\nMakro hat zu viele Block-Variablen !"},
      {kMakroKindString, 41, "Fehler MKR 007:\nMakro hat zu viele Block-Strings !"},
      {kMakroKindPoint, 129, "Fehler MKR 008:\nMakro hat zu viele Block-Punkte !"},
  };
  for (const Case& c : cases) {
    MessageRecorder boxes;
    int32_t error = 0;
    MAKPUTBLOC(kMakroKindPoint, 1, 1, error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(PKTGETREF(p), 2);
    MAKPUTBLOC(c.kind, c.index, 1, error);
    MacroStatementFailed(error);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, c.text);
    EXPECT_EQ(PKTGETREF(p), 1);
  }
  PKTLOES(p);
}

}  // namespace
