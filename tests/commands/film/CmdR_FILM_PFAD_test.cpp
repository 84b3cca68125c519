// The camera path drawn in the plan: its lines while it is drawn, the path
// with its cameras that F1 makes of them, and what Backspace and an
// unfinished path leave behind.

#include <gtest/gtest.h>

#include "commands/film/CmdR_FILM_PFAD.h"
#include "io/DrawingTestEnv.h"
#include "kernel/object_table.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPfad.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "store/KernelText.h"
#include "store/PktMem.h"

namespace {

class PathInput : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
    FindParameter(5142)->SetText("Rundgang");
    services_.doubleParams = {{582, 1.0}, {584, 0.0}, {586, 1.2}, {588, 1.0}};
  }
  void TearDown() override {
    SetCurrentParamTable(previous);
    FreeParamDescs();
    DrawingFileTest::TearDown();
  }
  static int32_t LivePoints() {
    int32_t live = 0;
    for (int32_t p = 1; p <= PktMemCount(); ++p) live += PKTGETREF(p) > 0;
    return live;
  }
  ParamTable table;
  ParamTable* previous = nullptr;
};

TEST_F(PathInput, ChainOfPointsBecomesAPathWithItsCameras) {
  CmdR_FILM_PFAD input;
  input.AddPoint(0, 0);
  input.AddPoint(0, 0);  // the same point again: ignored
  input.AddPoint(5, 0);
  input.AddPoint(5, 4);
  EXPECT_EQ(input.Lines().size(), 2u);
  input.UndoPoint();
  EXPECT_EQ(input.Lines().size(), 1u);
  input.AddPoint(5, 4);
  input.Finish();
  EXPECT_TRUE(input.Lines().empty());
  EXPECT_EQ(input.InputActive(), 0);

  const std::vector<int32_t> elements = ListValues(GETOBJLIS());
  ASSERT_EQ(elements.size(), 1u);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(elements[0], cls, type, act, rec);
  ASSERT_EQ(cls, 6);
  ASSERT_EQ(type, 59);
  int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
  GETFPFAD(rec, layer, name, figures, sequences, settings);
  EXPECT_EQ(MemGetString(name), u"Rundgang");
  EXPECT_EQ(ListValues(figures).size(), 2u);
  EXPECT_EQ(ListValues(sequences).size(), 2u);
  EXPECT_GT(settings, 0);
  FilmPfad path;
  ASSERT_TRUE(path.Load(elements[0]));
  ASSERT_EQ(path.count, 2);
  EXPECT_TRUE(path.elements[0].key.p1.IsEqualTol({0, 0, 1.7}));
  EXPECT_TRUE(path.elements[1].key.p2.IsEqualTol({5, 4, 1.7}));
  EXPECT_TRUE(path.elements[0].straight.eye.p2.IsEqualTol({4, 0, 1.7}));
  EXPECT_EQ(path.elements[1].rounding.eye.kind, 3);
}

// F1 after the first point makes nothing; Backspace takes the first point
// back; an unfinished chain leaves neither lines nor points.
TEST_F(PathInput, UnfinishedChainsLeaveNothing) {
  CmdR_FILM_PFAD input;
  input.AddPoint(1, 1);
  input.Finish();
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
  EXPECT_EQ(LivePoints(), 0);
  input.AddPoint(1, 1);
  input.UndoPoint();
  EXPECT_EQ(input.InputActive(), 0);
  EXPECT_EQ(LivePoints(), 0);
  input.AddPoint(0, 0);
  input.AddPoint(3, 0);
  input.AddPoint(3, 3);
  EXPECT_GT(LivePoints(), 0);
  input.Reset();
  EXPECT_TRUE(input.Lines().empty());
  EXPECT_EQ(LivePoints(), 0);
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
}

}  // namespace
