#include <gtest/gtest.h>

#include <vector>

#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "model/AoLine.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/ModelObjectEnv.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPathBackEnds.h"
#include "model/film/FilmPathThrough.h"
#include "model/film/FilmPfad.h"
#include "store/PktMem.h"

// The edits of a stored camera path: each replaces the path by a new one
// in one undo step; the cameras get new targets in place.

namespace {

class FilmPathEdits : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    services.doubleParams = {{582, 1.0}, {584, 0.0}, {586, 1.0}, {588, 1.0}};
    services.intParams = {{778, 2}, {578, 1}, {756, 1}};
    UNDOINIT();
  }
  // A path through the points, in the drawing.
  int32_t PathThrough(std::initializer_list<Punkt3D> points) {
    const int32_t obj = FilmPathThrough(points);
    ADDOBJ(obj);
    return obj;
  }
  // The path of the drawing (the active one) as its key points.
  static std::vector<Punkt3D> KeyPoints(int32_t& path) {
    path = 0;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (act > 0 && cls == 6 && type == 59) path = obj;
    }
    std::vector<Punkt3D> out;
    FilmPfad p;
    if (path == 0 || !p.Load(path)) return out;
    for (int32_t i = 0; i < p.count; ++i) out.push_back(p.elements[i].key.p1);
    if (p.count > 0) out.push_back(p.elements[p.count - 1].key.p2);
    return out;
  }
  static int32_t FigurePoint(int32_t path, int32_t figure, int32_t end) {
    const int32_t figures = GETATT(path, 11);
    const std::vector<int32_t> f = ListValues(figures);
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(f[static_cast<std::size_t>(figure)], cls, type, act, rec);
    int32_t pen = 0, lineType = 0, points[2] = {};
    GETLIN(rec, pen, lineType, points);
    return points[end];
  }
};

TEST_F(FilmPathEdits, InsertedPointSplitsTheSegmentAndUndoBringsTheOldPathBack) {
  const int32_t old = PathThrough({{0, 0, 0}, {10, 0, 0}});
  const int32_t segment = ListValues(GETATT(old, 11))[0];
  FILMPKTEINF(old, segment, 4, 3, 0);
  int32_t path = 0;
  const std::vector<Punkt3D> keys = KeyPoints(path);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_NE(path, old);
  EXPECT_TRUE(keys[1].IsEqualTol({4, 3, 0}));
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(KeyPoints(path).size(), 2u);
  EXPECT_EQ(path, old);
}

TEST_F(FilmPathEdits, MovedAndRemovedKeyPoints) {
  const int32_t old = PathThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  FILMPKTVERS(old, FigurePoint(old, 0, 0), -2, -2, 0);
  int32_t path = 0;
  std::vector<Punkt3D> keys = KeyPoints(path);
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_TRUE(keys[0].IsEqualTol({-2, -2, 0}));
  EXPECT_TRUE(keys[1].IsEqualTol({10, 0, 0}));
  // Both ends go: the middle segment stays.
  int32_t picked = LISPUSH(LISPUSH(0, FigurePoint(path, 0, 0)), FigurePoint(path, 2, 1));
  FILMPKTLOES(path, picked);
  keys = KeyPoints(path);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_TRUE(keys[0].IsEqualTol({10, 0, 0}));
  EXPECT_TRUE(keys[1].IsEqualTol({10, 10, 0}));
  // Every point goes: no path is left; undo brings it back.
  int32_t all = LISPUSH(LISPUSH(0, FigurePoint(path, 0, 0)), FigurePoint(path, 0, 1));
  FILMPKTLOES(path, all);
  EXPECT_TRUE(KeyPoints(path).empty());
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(KeyPoints(path).size(), 2u);
}

TEST_F(FilmPathEdits, NewTargetForOneCameraOrAll) {
  const int32_t path = PathThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
  GETFPFAD(Record(path), layer, name, figures, sequences, settings);
  std::vector<int32_t> cameras;
  for (int32_t seq : ListValues(sequences)) {
    int32_t a = 0, b = 0;
    double v = 0;
    GETFILMSQ(Record(seq), a, b, v);
    cameras.push_back(a);
    cameras.push_back(b);
  }
  auto targetOf = [](int32_t camera) {
    int32_t kind = 0, eye = 0, target = 0;
    double d = 0, a = 0, r = 0;
    GETKAMERA(Record(camera), kind, eye, target, d, a, r);
    Punkt3D p;
    PktMemGetPunkt(target, p);
    return p;
  };
  FILMKAMNEU(path, cameras[1], 5, 5, 1);
  EXPECT_TRUE(targetOf(cameras[1]).IsEqualTol({5, 5, 1}));
  EXPECT_FALSE(targetOf(cameras[0]).IsEqualTol({5, 5, 1}));
  services.intParams = {{778, 2}, {578, 2}, {756, 1}};
  FILMKAMNEU(path, cameras[0], 7, 7, 2);
  for (int32_t c : cameras) EXPECT_TRUE(targetOf(c).IsEqualTol({7, 7, 2})) << c;
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_TRUE(targetOf(cameras[1]).IsEqualTol({5, 5, 1}));
}

// The lines of sight: each new one in front of the auxiliary list; the
// camera command's end moves to a new target; removing them leaves no
// point behind.
TEST_F(FilmPathEdits, AuxiliaryLinesOfSight) {
  auto live = [] {
    int32_t n = 0;
    for (int32_t p = 1; p <= PktMemCount(); ++p) n += PKTGETREF(p) > 0;
    return n;
  };
  const int32_t before = live();
  int32_t point = -5;
  FILMKAMZIEL(1, 2, 3, point);
  EXPECT_EQ(point, -5) << "no auxiliary line yet";
  const double eye[3] = {0, 0, 1.7}, target[3] = {4, 0, 1.7}, eye2[3] = {1, 1, 1.7};
  HILFSLINNEU(eye, target);
  HILFSLINNEU(eye2, target);
  EXPECT_EQ(live(), before + 4);
  FILMKAMZIEL(6, 7, 1.5, point);
  double x = 0, y = 0, z = 0;
  PKTGET(point, x, y, z);
  EXPECT_TRUE(Punkt3D(x, y, z).IsEqualTol({6, 7, 1.5}));
  // The line moved is the newest one, from the second eye.
  int32_t cls = 0, type = 0, act = 0, rec = 0, pen = 0, lineType = 0, ends[2] = {};
  int32_t cursor = CALLG.auxGeo[0], first = 0;
  ASSERT_NE(LISNEXT(cursor, first), 0);
  GETOBJ(first, cls, type, act, rec);
  GETLIN(rec, pen, lineType, ends);
  EXPECT_EQ(pen, 7);
  EXPECT_EQ(ends[1], point);
  PKTGET(ends[0], x, y, z);
  EXPECT_TRUE(Punkt3D(x, y, z).IsEqualTol({1, 1, 1.7}));
  HILFSLINLOES();
  EXPECT_EQ(CALLG.auxGeo[0], 0);
  EXPECT_EQ(live(), before);
  HILFSLINLOES();
}

}  // namespace
