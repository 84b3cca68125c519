// The camera path drawn in the plan: its lines while it is drawn, the path
// with its cameras that F1 makes of them, and what Backspace and an
// unfinished path leave behind.

#include <gtest/gtest.h>

#include "app/PathTable.h"
#include "commands/GraphikInput.h"
#include "commands/film/CmdR_FILM_PFAD.h"
#include "io/DrawingTestEnv.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPfad.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/KernelText.h"
#include "store/PktMem.h"
#include "support/AnsweredFileDialog.h"
#include "support/RegisteredDocument.h"

namespace {

class PathInput : public RegisteredDocumentOn<DrawingFileTest> {
 protected:
  void SetUp() override {
    RegisteredDocumentOn::SetUp();
    FindParameter(5142)->SetText("Rundgang");
    services_.doubleParams = {{582, 1.0}, {584, 0.0}, {586, 1.2}, {588, 1.0}};
  }
  static int32_t Markers() {
    int32_t n = 0;
    for (int32_t i = 1; i <= CALLG.markerCount && i <= kMarkerPointSlots; ++i) n += CALLG.markerPoints[i] > 0;
    return n;
  }
  static int32_t LivePoints() {
    int32_t live = 0;
    for (int32_t p = 1; p <= PktMemCount(); ++p) live += PKTGETREF(p) > 0;
    return live;
  }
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
  EXPECT_EQ(Markers(), 1) << "the first point's marker";
  input.Finish();
  EXPECT_EQ(Markers(), 0);
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
  EXPECT_EQ(LivePoints(), 0);
  input.AddPoint(1, 1);
  input.UndoPoint();
  EXPECT_EQ(Markers(), 0);
  EXPECT_EQ(input.InputActive(), 0);
  EXPECT_EQ(LivePoints(), 0);
  input.AddPoint(0, 0);
  input.AddPoint(3, 0);
  input.AddPoint(3, 3);
  EXPECT_GT(LivePoints(), 0);
  input.Reset();
  EXPECT_EQ(Markers(), 0);
  EXPECT_TRUE(input.Lines().empty());
  EXPECT_EQ(LivePoints(), 0);
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
}

// The path's name from the file dialog: a save dialog for a new name, an
// open one for an existing file, in the folder of camera paths.
TEST_F(PathInput, PathNameIsChosenInTheFolderOfCameraPaths) {
  AnsweredExportDialog dialog(32, "paths", "rundgang.afp");
  GraphikInput view;
  for (int32_t id : {1681, 1682}) {
    Cmd_DLG_FILM_PFAD command(id);
    EXPECT_EQ(command.Start(view, 0, 0), 0);
    ASSERT_FALSE(dialog.requests.empty());
    EXPECT_EQ(dialog.requests.back().type, id == 1681 ? 2 : 1) << id;
    EXPECT_EQ(dialog.requests.back().title, "Auswahl Film-Pfad");
    EXPECT_EQ(FindParameter(5142)->GetText(0), "rundgang.afp");
    EXPECT_EQ(GetPfad(32), dialog.folder);
  }
}

}  // namespace
