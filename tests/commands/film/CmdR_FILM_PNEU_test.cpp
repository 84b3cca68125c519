// Editing a camera path in the plan: the picks of its key points and
// segments, and each mode of "Kamerapfad neu" with the path it leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../SnapDrawing.h"
#include "commands/GraphikInput.h"
#include "commands/KernelSnapServices.h"
#include "commands/SnapServices.h"
#include "commands/film/CmdR_FILM_FILM.h"
#include "commands/film/CmdR_FILM_KNEU.h"
#include "commands/film/CmdR_FILM_PNEU.h"
#include "commands/film/FilmHost.h"
#include "commands/film/FilmPathPicks.h"
#include "commands/film/QuietFilmHost.h"
#include "graphics/ScreenKernelServices.h"
#include "graphics/film/FilmDraw.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPfad.h"
#include "model/film/FilmSettings.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/KernelText.h"
#include "support/RegisteredDocument.h"

namespace {

class CameraValuesHost : public QuietFilmHost {
 public:
  int32_t ChooseAviFile() override { return 0; }
  int32_t RunCameraParameters(int32_t id) override {
    shownAngle = ParDouble(5582);
    shownRounding = ParDouble(5588);
    dialog = id;
    // The user types a new opening angle.
    if (Parameter* p = FindParameter(5582)) p->SetDouble(0.5);
    return answer;
  }
  void OpenCameraPreview(std::function<void()> onClose) override {
    ++opened;
    close = std::move(onClose);
  }
  void SetCameraPicture(const uint8_t* rgba, int32_t, int32_t) override { pictures.push_back(rgba != nullptr); }
  void CloseCameraPreview() override { ++closed; }
  int32_t opened = 0, closed = 0;
  std::function<void()> close;
  std::vector<bool> pictures;
  int32_t dialog = 0, answer = 1;
  double shownAngle = 0, shownRounding = 0;
};

// A camera path through (10, 10), (50, 10), (50, 50) and (90, 50) in the
// top view of the snap drawing (window 0..100, snap tolerance 10).
class PathEditing : public DocumentKernelTest<ScreenKernelServices, SnapDrawingTest> {
 protected:
  void SetUp() override {
    DocumentKernelTest::SetUp();
    InstallFilmDrawing();
    previousHost = SetFilmHost(&host);
    UNDOINIT();
    FindParameter(5581)->SetDouble(1.7);
    const double points[4][2] = {{10, 10}, {50, 10}, {50, 50}, {90, 50}};
    int32_t figures = 0, last = 0;
    for (const auto& p : points) {
      const int32_t point = Pt(p[0], p[1], 1.7);
      if (last > 0) {
        PKTREF(last);
        PKTREF(point);
        LISAPPEND(figures, Line(last, point));
      }
      last = point;
    }
    int32_t sequences = 0;
    FPFADKAMERAS(figures, sequences);
    int32_t name = 0;
    MemPutWString(name, u"Rundgang");
    FilmSettings settings;
    settings.framesPerSecond = 12;
    PUTFPFAD(original, 1, name, figures, sequences, settings.StoreNew());
    ADDOBJ(original);
  }
  void TearDown() override {
    SetFilmHost(previousHost);
    DocumentKernelTest::TearDown();
  }
  // The active camera path's key points, in plan.
  static std::vector<std::pair<double, double>> KeyPoints(int32_t* obj = nullptr) {
    std::vector<std::pair<double, double>> out;
    for (int32_t cursor = GETOBJLIS(), o = 0; LISNEXT(cursor, o) != 0;) {
      const ObjEntry e = ReadObj(o);
      if (e.act < 1 || e.cls != 6 || e.type != 59) continue;
      if (obj) *obj = o;
      FilmPfad path;
      if (!path.Load(o)) continue;
      for (int32_t i = 0; i < path.count; ++i) out.emplace_back(path.elements[i].key.p1.x, path.elements[i].key.p1.y);
      if (path.count > 0) out.emplace_back(path.elements[path.count - 1].key.p2.x, path.elements[path.count - 1].key.p2.y);
    }
    return out;
  }
  using Points = std::vector<std::pair<double, double>>;
  int32_t FirstCamera() const {
    const ObjEntry e = ReadObj(original);
    int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
    GETFPFAD(e.rec, layer, name, figures, sequences, settings);
    int32_t cursor = sequences, sequence = 0;
    if (LISNEXT(cursor, sequence) == 0) return 0;
    int32_t first = 0, second = 0;
    double value = 0;
    GETFILMSQ(ReadObj(sequence).rec, first, second, value);
    return first;
  }
  static void Undo() {
    int32_t result = 1;
    UNDOAUSF(result);
    EXPECT_EQ(result, 0);
  }
  static int32_t Slot(int32_t slot) {
    int32_t list = 0;
    GETMARKLIS(slot, list);
    int32_t n = 0;
    for (int32_t cursor = list, v = 0; LISNEXT(cursor, v) != 0;) ++n;
    return n;
  }

  CameraValuesHost host;
  FilmHost* previousHost = nullptr;
  int32_t original = 0;
};

// Picked for removal: the first pick finds the path and highlights it, a
// point picked twice counts once, Backspace takes picks back and the last
// one ends the highlighting.
TEST_F(PathEditing, KeyPointsPickedForRemoval) {
  int32_t path = 0, list = 0, count = 0;
  FILMPKTLWAHL(70, 80, path, list, count);
  EXPECT_EQ(path, 0) << "beside every path";
  FILMPKTLWAHL(11, 11, path, list, count);
  EXPECT_EQ(path, original);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Slot(4), 1);
  FILMPKTLWAHL(9, 10, path, list, count);
  EXPECT_EQ(count, 1) << "the same point again";
  FILMPKTLWAHL(89, 51, path, list, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Slot(1), 2);
  FILMPKTLZUR(path, list, count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(path, original);
  FILMPKTLZUR(path, list, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(path, 0);
  EXPECT_EQ(Slot(4), 0);
  EXPECT_EQ(Slot(1), 0);
}

// Once a path is chosen, a pick takes the nearest point of that path even
// where another path's point lies nearer.
TEST_F(PathEditing, APickKeepsToTheChosenPath) {
  int32_t figures = 0;
  const int32_t a = Pt(51.3, 11.3, 1.7), b = Pt(70, 30, 1.7);
  PKTREF(a);
  PKTREF(b);
  LISAPPEND(figures, Line(a, b));
  int32_t sequences = 0;
  FPFADKAMERAS(figures, sequences);
  int32_t name = 0, other = 0;
  MemPutWString(name, u"Nebenweg");
  PUTFPFAD(other, 1, name, figures, sequences, FilmSettings().StoreNew());
  ADDOBJ(other);
  int32_t path = 0, list = 0, count = 0;
  FILMPKTLWAHL(11, 11, path, list, count);
  ASSERT_EQ(path, original);
  FILMPKTLWAHL(50.8, 10.8, path, list, count);
  EXPECT_EQ(count, 2) << "the chosen path's point (50, 10) is taken";
  int32_t first = 0;
  LISNEXT(list, first);
  double x = 0, y = 0, z = 0;
  PKTGET(first, x, y, z);
  EXPECT_DOUBLE_EQ(x, 50);
  EXPECT_DOUBLE_EQ(y, 10);
  FILMPKTLABBR(list);
}

TEST_F(PathEditing, RemovingBothEndsLeavesTheMiddleSegmentAndUndoBringsThePathBack) {
  CmdR_FILM_PNEU_2 remove;
  std::u16string text;
  remove.GetPrompt(text);
  remove.AddPoint(10, 10);
  remove.AddPoint(90, 50);
  EXPECT_EQ(remove.Count(), 2);
  remove.Finish();
  EXPECT_EQ(KeyPoints(), (Points{{50, 10}, {50, 50}}));
  EXPECT_EQ(Slot(1), 0);
  EXPECT_EQ(Slot(4), 0);
  Undo();
  EXPECT_EQ(KeyPoints(), (Points{{10, 10}, {50, 10}, {50, 50}, {90, 50}}));
}

TEST_F(PathEditing, InsertedAndMovedKeyPoints) {
  std::u16string text;
  CmdR_FILM_PNEU_1 insert;
  insert.GetPrompt(text);
  insert.AddPoint(80, 80);
  EXPECT_EQ(insert.InputActive(), 0) << "beside the path";
  insert.AddPoint(30, 11);
  EXPECT_EQ(insert.Path(), original);
  insert.AddPoint(30, 25);
  EXPECT_EQ(KeyPoints(), (Points{{10, 10}, {30, 25}, {50, 10}, {50, 50}, {90, 50}}));

  CmdR_FILM_PNEU_3 move;
  move.GetPrompt(text);
  move.AddPoint(49, 49);
  ASSERT_EQ(move.InputActive(), 1);
  move.UndoPoint();
  EXPECT_EQ(move.InputActive(), 0);
  move.AddPoint(49, 49);
  move.AddPoint(60, 60);
  EXPECT_EQ(KeyPoints(), (Points{{10, 10}, {30, 25}, {50, 10}, {60, 60}, {90, 50}}));
  Undo();
  Undo();
  EXPECT_EQ(KeyPoints(), (Points{{10, 10}, {50, 10}, {50, 50}, {90, 50}}));
}

// A pick dropped (Reset) leaves the path as it was; the next point is a pick
// again, not a place.
TEST_F(PathEditing, InsertAndMoveDropTheirPickOnReset) {
  std::u16string text;
  CmdR_FILM_PNEU_1 insert;
  CmdR_FILM_PNEU_3 move;
  const struct {
    Cmd_EinPunkt* command;
    double pickX, pickY;
  } modes[] = {{&insert, 30, 11}, {&move, 49, 49}};
  for (const auto& m : modes) {
    m.command->GetPrompt(text);
    m.command->AddPoint(m.pickX, m.pickY);
    ASSERT_EQ(m.command->InputActive(), 1);
    m.command->Reset();
    EXPECT_EQ(m.command->InputActive(), 0);
    m.command->AddPoint(m.pickX, m.pickY);
    EXPECT_EQ(m.command->InputActive(), 1) << "a pick, not a place";
    EXPECT_EQ(KeyPoints(), (Points{{10, 10}, {50, 10}, {50, 50}, {90, 50}}));
    m.command->UndoPoint();
    EXPECT_EQ(m.command->InputActive(), 0);
  }
  EXPECT_EQ(insert.Path(), 0);
  EXPECT_EQ(move.Path(), 0);
}

// The camera values of the key point are shown in "Pfadparameter"; OK gives
// the typed angle to the key point's camera; the parameters keep their
// values whether the dialog ended with OK or not.
TEST_F(PathEditing, CameraValuesAtAKeyPoint) {
  FindParameter(5582)->SetDouble(1.0);
  FindParameter(5588)->SetDouble(0.25);
  FindParameter(5756)->SetInt(1);
  int32_t path = 0;
  KeyPoints(&path);
  FilmPfad before;
  ASSERT_TRUE(before.Load(path));
  CmdR_FILM_PNEU_4 values;
  std::u16string text;
  values.GetPrompt(text);
  host.answer = 2;
  values.AddPoint(50, 11);
  EXPECT_EQ(host.dialog, 1684);
  EXPECT_NEAR(host.shownAngle, before.elements[1].angle[0], 1e-9);
  EXPECT_DOUBLE_EQ(FindParameter(5582)->GetDouble(), 1.0);
  EXPECT_DOUBLE_EQ(FindParameter(5588)->GetDouble(), 0.25);
  int32_t same = 0;
  KeyPoints(&same);
  EXPECT_EQ(same, path) << "cancelled: the path stays";
  host.answer = 1;
  values.AddPoint(50, 11);
  EXPECT_DOUBLE_EQ(FindParameter(5582)->GetDouble(), 1.0);
  int32_t changed = 0;
  KeyPoints(&changed);
  EXPECT_NE(changed, path);
  FilmPfad after;
  ASSERT_TRUE(after.Load(changed));
  EXPECT_NEAR(after.elements[1].angle[0], 0.5, 1e-9);
}

// Mode 5 puts the path's name and settings into the parameters and
// highlights it; F1 stores the edited name in place; F1 without a path
// changes nothing.
TEST_F(PathEditing, NameAndSettingsStoredInPlace) {
  CmdR_FILM_PNEU_5 store;
  std::u16string text;
  store.GetPrompt(text);
  store.AddPoint(30, 11);
  EXPECT_EQ(store.Path(), original);
  EXPECT_EQ(FindParameter(5142)->GetText(0), "Rundgang");
  EXPECT_EQ(ParInt(5589), 12);
  EXPECT_EQ(Slot(4), 1);
  FindParameter(5142)->SetText("Abendrunde");
  store.Finish();
  EXPECT_EQ(Slot(4), 0);
  const ObjEntry e = ReadObj(original);
  int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
  GETFPFAD(e.rec, layer, name, figures, sequences, settings);
  EXPECT_EQ(MemGetString(name), u"Abendrunde");
  EXPECT_GT(e.act, 0);
}

// The film command picks a path on any layer and shows it highlighted
// while it holds it; giving it up ends the highlighting.
TEST_F(PathEditing, FilmCommandHighlightsThePickedPath) {
  FindParameter(5081)->SetInt(2);
  CmdR_FILM_FILM film;
  std::u16string text;
  film.GetPrompt(text);
  film.AddPoint(80, 80);
  EXPECT_EQ(film.InputActive(), 0);
  film.AddPoint(30, 11);
  EXPECT_EQ(film.InputActive(), 1);
  EXPECT_EQ(CurrentFilmPathElement(), original);
  EXPECT_EQ(Slot(4), 1);
  EXPECT_EQ(ParInt(5081), 2);
  film.Reset();
  EXPECT_EQ(Slot(4), 0);
  EXPECT_EQ(CurrentFilmPathElement(), 0);
  EXPECT_EQ(film.Path(), nullptr);
}

// A camera picked on its line of sight takes its values into the
// parameters and gets a line of sight of its own; clicks move its end, F1
// gives the camera that target at the height of 5581 in one undo step. The
// preview opens with the command, shows no picture without a camera, and
// once the user closed it the command goes on without it.
TEST_F(PathEditing, CameraAimedAnew) {
  FindParameter(5578)->SetInt(1);
  CmdR_FILM_KNEU aim;
  std::u16string text;
  aim.GetPrompt(text);
  EXPECT_EQ(host.opened, 1);
  EXPECT_TRUE(aim.PreviewOpen());
  aim.AddPoint(80, 90);
  EXPECT_EQ(aim.InputActive(), 0);
  ASSERT_FALSE(host.pictures.empty());
  EXPECT_FALSE(host.pictures.back());
  // The first camera looks from (10, 10) along the first segment; it is
  // caught on its line of sight to (11, 10), not on its view pyramid.
  aim.AddPoint(13, 10);
  EXPECT_EQ(aim.InputActive(), 0);
  aim.AddPoint(10.6, 10.1);
  ASSERT_EQ(aim.InputActive(), 1);
  EXPECT_EQ(aim.Path(), original);
  const ObjEntry c = ReadObj(aim.Camera());
  ASSERT_EQ(c.cls, Ao::Kamera::kObjClass);
  int32_t kind = 0, eye = 0, target = 0;
  double distance = 0, angle = 0, tilt = 0;
  GETKAMERA(c.rec, kind, eye, target, distance, angle, tilt);
  EXPECT_DOUBLE_EQ(ParDouble(5582), angle);
  EXPECT_NE(CALLG.auxGeo[0], 0) << "the line of sight";
  FindParameter(5581)->SetDouble(2.5);
  const int32_t picked = aim.Camera();
  EXPECT_EQ(picked, FirstCamera());
  aim.AddPoint(20, 40);
  GraphikInput view;
  aim.OnF1(view);
  EXPECT_EQ(CALLG.auxGeo[0], 0);
  EXPECT_EQ(aim.InputActive(), 0);
  int32_t kind2 = 0, eye2 = 0, target2 = 0;
  double d2 = 0, a2 = 0, t2 = 0;
  GETKAMERA(ReadObj(FirstCamera()).rec, kind2, eye2, target2, d2, a2, t2);
  EXPECT_EQ(eye2, eye);
  double x = 0, y = 0, z = 0;
  PKTGET(target2, x, y, z);
  EXPECT_TRUE(Punkt3D(x, y, z).IsEqualTol({20, 40, 2.5}));
  Undo();
  GETKAMERA(ReadObj(FirstCamera()).rec, kind2, eye2, target2, d2, a2, t2);
  EXPECT_EQ(target2, target);
  // The user closes the preview: the command works on without it.
  host.close();
  EXPECT_EQ(host.closed, 1);
  EXPECT_FALSE(aim.PreviewOpen());
  aim.AddPoint(10.6, 10.1);
  EXPECT_EQ(aim.InputActive(), 1);
  aim.Reset();
  EXPECT_EQ(host.closed, 1);
  EXPECT_EQ(CALLG.auxGeo[0], 0);
}

// Another mode chosen on the bar ends the running one: picks for removal
// and their highlighting go.
TEST_F(PathEditing, ChangingTheModeDropsThePicks) {
  GraphikInput view;
  services.params[5591] = 2;
  CmdR_FILM_PNEU edit;
  edit.Start(view, 0, 0);
  edit.PointWithKeys(view, 10, 10, 0);
  edit.PointWithKeys(view, 90, 50, 0);
  EXPECT_EQ(Slot(1), 2);
  EXPECT_EQ(Slot(4), 1);
  services.params[5591] = 3;
  edit.ParameterChanged(view, 5591, 1);
  EXPECT_EQ(Slot(1), 0);
  EXPECT_EQ(Slot(4), 0);
  edit.End(view, 0);
  EXPECT_EQ(KeyPoints().size(), 4u) << "nothing removed";
}

// The selection merge: adding takes each element once; taking out an
// element that is not selected changes nothing, one that is goes.
TEST_F(PathEditing, SelectionMergeAddsOnceAndTakesOut) {
  const int32_t a = original, b = Line(20, 80, 60, 80), c = Line(20, 90, 60, 90);
  const auto values = [](int32_t list) {
    std::vector<int32_t> out;
    for (int32_t cursor = list, v = 0; LISNEXT(cursor, v) != 0;) out.push_back(v);
    std::sort(out.begin(), out.end());
    return out;
  };
  int32_t list = 0, found = LISPUSH(0, a);
  MARKLISSETZ(list, found, 4, 1);
  EXPECT_EQ(values(list), std::vector<int32_t>{a});
  EXPECT_EQ(found, 0);
  found = LISPUSH(LISPUSH(0, a), b);
  MARKLISSETZ(list, found, 4, 1);
  EXPECT_EQ(values(list), (std::vector<int32_t>{std::min(a, b), std::max(a, b)}));
  EXPECT_EQ(Slot(4), 2);
  found = LISPUSH(0, c);
  MARKLISSETZ(list, found, 4, 2);
  EXPECT_EQ(Slot(4), 2) << "not selected: nothing changes";
  found = LISPUSH(0, a);
  MARKLISSETZ(list, found, 4, 2);
  EXPECT_EQ(values(list), std::vector<int32_t>{b});
  EXPECT_EQ(Slot(4), 1);
  RESWAHL(list);
  EXPECT_EQ(Slot(4), 0);
}

}  // namespace
