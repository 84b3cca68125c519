#include "kernel/KernelTestEnv.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/AoArc.h"
#include "model/AoFlaeche.h"
#include "geom/Umriss.h"
#include "model/AoLine.h"
#include "model/KernelAccess.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <set>
#include <vector>

namespace {

class FaceTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    RegisterLineKindRoutines();
    RegisterArcKindRoutines();
    RegisterFlaecheKindRoutines();
  }
  // A line whose two points belong to it alone.
  static int32_t Line(Punkt3D a, Punkt3D b) {
    Ao::Line l;
    l.points[0] = PktMemNew(a.x, a.y, a.z);
    l.points[1] = PktMemNew(b.x, b.y, b.z);
    return l.Create();
  }
  static int32_t List(std::initializer_list<int32_t> values) {
    int32_t list = 0;
    for (int32_t v : values) LISAPPEND(list, v);
    return list;
  }
  static std::vector<int32_t> Values(int32_t list) {
    std::vector<int32_t> out;
    int32_t cursor = list, v = 0;
    while (MemListNext(cursor, v)) out.push_back(v);
    return out;
  }
  static bool Exists(int32_t obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    return cls != 0;
  }
  // The numbers the object table hands out next: freed ones come first.
  static std::set<int32_t> NextNumbers(int n) {
    std::set<int32_t> out;
    for (int i = 0; i < n; ++i) out.insert(IDXNEU(0, 0));
    return out;
  }
  static std::vector<uint8_t> Bytes(int32_t obj) {
    ObjRef r(obj, 0);
    std::vector<uint8_t> b(24);
    b.resize(MemGetBytes(r.recordHandle, b.data(), 24));
    return b;
  }
};

}  // namespace

TEST_F(FaceTest, RecordAndRunningNumbers) {
  EXPECT_FALSE(Ao::Flaeche().HasLayoutFault());
  int32_t a = 0, b = 0, c = 0, d = 0;
  PUTFLCH(1, 0, 0, a);
  PUTFLCH(7, 0, 0, b);
  int32_t type, curved, list, material, number;
  GETFLCH2(type, curved, list, material, number, a);
  EXPECT_EQ(number, 1);
  GETFLCH2(type, curved, list, material, number, b);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(type, 7);
  PUTFLCH2(-3, 1, 55, 66, 10, c);
  PUTFLCH(1, 0, 0, d);
  GETFLCH2(type, curved, list, material, number, d);
  EXPECT_EQ(number, 11);
  GETFLCH2(type, curved, list, material, number, c);
  EXPECT_EQ(type, -3);
  EXPECT_EQ(curved, 1);
  EXPECT_EQ(list, 55);
  EXPECT_EQ(material, 66);
  EXPECT_EQ(number, 10);
  EXPECT_EQ(GETTYP(c), -3);  // the type byte widened with its sign
  const std::vector<uint8_t> bytes = Bytes(c);
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(static_cast<int8_t>(bytes[8]), -3);
  EXPECT_EQ(bytes[9], 1);
  EXPECT_EQ(bytes[12], 55);
  EXPECT_EQ(bytes[20], 10);
}

TEST_F(FaceTest, AttributesAndTypeUpdates) {
  int32_t f = 0;
  PUTFLCH(1, 12, 34, f);
  ObjRef r(f, 0);
  EXPECT_EQ(GETFLCHPAR(r.recordHandle, 9), 1);
  EXPECT_EQ(GETFLCHPAR(r.recordHandle, 11), 12);
  EXPECT_EQ(GETFLCHPAR(r.recordHandle, 20), 34);
  EXPECT_EQ(GETFLCHPAR(r.recordHandle, 12), -1);
  EXPECT_EQ(GETATTK(5, 1, r.recordHandle, 11), 12);  // through the dispatcher
  const std::vector<uint8_t> before = Bytes(f);
  SETFLCHPAR(r.recordHandle, 9, 77);
  EXPECT_EQ(Bytes(f), before);
  SETFLCHPAR(r.recordHandle, 11, 13);
  EXPECT_EQ(GETFLCHPAR(r.recordHandle, 11), 13);

  UPDFLCH(f, 7, 14, 35);
  EXPECT_EQ(GETTYP(f), 7);
  int32_t type, list, material;
  GETFLCH(type, list, material, f);
  EXPECT_EQ(type, 7);
  EXPECT_EQ(list, 14);
  EXPECT_EQ(material, 35);
}

TEST_F(FaceTest, HoldersAndActivity) {
  const int32_t line = Line({0, 0, 0}, {1, 0, 0});
  int32_t f = 0;
  PUTFLCH(1, List({line}), 0, f);
  REFFLCH(f);
  EXPECT_EQ(GETFLCHREF(f), 2);
  const int32_t p = AFigur(line, 0).pointNr[0];
  const int32_t uses = [&] {
    int32_t use = 0, tag = 0;
    PKTGETUSE(p, use, tag);
    return use;
  }();
  EINAUSFLCH(f, -1);  // active 2 -> 1: the figures stay on
  int32_t use = 0, tag = 0;
  PKTGETUSE(p, use, tag);
  EXPECT_EQ(use, uses);
  EINAUSFLCH(f, -1);  // active 1 -> 0: switched off
  PKTGETUSE(p, use, tag);
  EXPECT_EQ(use, uses - 1);
  EINAUSFLCH(f, 1);
  PKTGETUSE(p, use, tag);
  EXPECT_EQ(use, uses);

  int32_t obj = f;
  DELFLCH(obj, 1);  // use 2 -> 1, active 1 -> 0, nothing freed
  EXPECT_EQ(obj, f);
  EXPECT_EQ(GETFLCHREF(f), 1);
  Ao::ByObject<Ao::Flaeche> face(f);
  EXPECT_EQ(face.object.activeCount, 0);
  EXPECT_TRUE(Exists(line));
}

TEST_F(FaceTest, DeletingAHiddenFaceFreesFiguresOnlyItHeld) {
  const int32_t own = Line({0, 0, 0}, {1, 0, 0});
  const int32_t shared = Line({1, 0, 0}, {1, 1, 0});
  Ao::ByObject<Ao::Line> s(shared);
  REFFIG(1, 1, s.reference.recordHandle);  // a second holder of the shared line
  int32_t f = 0;
  PUTFLCH(1, List({own, shared}), 0, f);
  EINAUSFLCH(f, -1);
  int32_t obj = f;
  DELFLCH(obj, 0);
  EXPECT_EQ(obj, 0);
  EXPECT_TRUE(Exists(shared));
  Ao::ByObject<Ao::Line> after(shared);
  EXPECT_EQ(after.object.refCount, 1);
  EXPECT_EQ(after.object.activeCount, 1);
  // The face and the line only it held were freed.
  EXPECT_EQ(NextNumbers(2), (std::set<int32_t>{f, own}));
}

TEST_F(FaceTest, ReleaseFigurListSkipsOtherObjects) {
  const int32_t line = Line({0, 0, 0}, {1, 0, 0});
  int32_t other = 0;
  PUTFLCH(1, 0, 0, other);
  int32_t list = List({line, other});
  ReleaseFigurList(list);
  EXPECT_EQ(list, 0);
  EXPECT_TRUE(Exists(other));
  EXPECT_EQ(NextNumbers(1), (std::set<int32_t>{line}));
}

TEST_F(FaceTest, CurvedMarksAndAreaMarks) {
  Ao::Arc arc;
  arc.start = PktMemNew(1, 0, 0);
  arc.end = PktMemNew(0, 1, 0);
  arc.centre = PktMemNew(0, 0, 0);
  const int32_t curve = arc.CreateObject();
  int32_t faces[3];
  for (int32_t& f : faces) PUTFLCH(1, List({Line({0, 0, 0}, {1, 0, 0}), curve}), 0, f);
  const int32_t body = List({faces[0], faces[1], faces[2]});
  SETFLCHNOR(body);
  const auto curved = [](int32_t f) {
    Ao::ByObject<Ao::Flaeche> face(f);
    return face.object.iflnor;
  };
  EXPECT_EQ(curved(faces[0]), 0);
  EXPECT_EQ(curved(faces[1]), 0);
  EXPECT_EQ(curved(faces[2]), 1);
  MarkCurvedAreas(body, 1);
  EXPECT_EQ(curved(faces[0]), 1);

  Ao::ByObject<Ao::Flaeche> face(faces[0]);
  const std::vector<uint8_t> before = Bytes(faces[0]);
  EXPECT_EQ(SetAreaMark(face.object, 0), 1);
  EXPECT_EQ(Bytes(faces[0]), before);
  SetAreaMark(face.object, 1);
  EXPECT_EQ(IsAreaMarked(face.object), 1);
  EXPECT_EQ(static_cast<int8_t>(Bytes(faces[0])[8]), -1);
  SetAreaMark(face.object, 1);  // stays marked
  EXPECT_EQ(face.object.ifltyp, -1);
  SetAreaMark(face.object, 0);
  EXPECT_EQ(IsAreaMarked(face.object), 0);
}

TEST_F(FaceTest, ChainFiguresOrdersAndOrientsThePath) {
  const Punkt3D A{0, 0, 0}, B{1, 0, 0}, C{1, 1, 0}, D{0, 1, 0};
  const int32_t ab = Line(A, B), cb = Line(C, B), cd = Line(C, D);
  int32_t chain = ChainFigures(List({ab, cb, cd}));
  EXPECT_EQ(Values(chain), (std::vector<int32_t>{ab, -cb, cd}));

  // The first figure's start meets the second: the first runs backwards.
  const int32_t ba = Line(B, A), bc = Line(B, C);
  chain = ChainFigures(List({ba, bc}));
  EXPECT_EQ(Values(chain), (std::vector<int32_t>{-ba, bc}));

  // A third figure that meets the path's start turns the path round.
  const int32_t da = Line(D, A);
  chain = ChainFigures(List({ab, bc, da}));
  EXPECT_EQ(Values(chain), (std::vector<int32_t>{-bc, -ab, -da}));

  // Shared point numbers count as touching as well.
  Ao::Line l1, l2;
  l1.points[0] = PktMemNew(5, 5, 0);
  l1.points[1] = PktMemNew(6, 5, 0);
  l2.points[0] = l1.points[1];
  l2.points[1] = PktMemNew(7, 5, 0);
  const int32_t n1 = l1.Create(), n2 = l2.Create();
  EXPECT_EQ(Values(ChainFigures(List({n1, n2}))), (std::vector<int32_t>{n1, n2}));
  EXPECT_EQ(ChainFigures(0), 0);
}

// Each area but the sharp-corner marks adds one contour: its figures
// chained, the first point starting the contour, every figure's end a
// segment (an arc as its chord); objects that are no areas are passed over.
TEST_F(FaceTest, AreaOutlinesAreTheChainedFiguresOfEachArea) {
  const Punkt3D A{0, 0, 0}, B{2, 0, 0}, C{2, 2, 0}, D{0, 2, 0};
  Ao::Arc arc;
  arc.start = PktMemNew(C.x, C.y, C.z);
  arc.end = PktMemNew(D.x, D.y, D.z);
  arc.centre = PktMemNew(1, 2, 0);
  const int32_t cd = arc.CreateObject();
  int32_t square = 0, mark = 0, opening = 0;
  PUTFLCH(1, List({Line(A, B), Line(C, B), cd, Line(D, A)}), 0, square);
  PUTFLCH(2, List({Line(A, C)}), 0, mark);
  PUTFLCH(7, List({Line({5, 5, 1}, {6, 5, 1}), Line({6, 5, 1}, {5, 6, 1}), Line({5, 6, 1}, {5, 5, 1})}), 0, opening);
  Umriss outline(64);
  EXPECT_EQ(AddAreaOutlines(outline, List({square, Line(A, D), mark, opening})), 7);
  std::vector<int32_t> kinds;
  std::vector<Punkt3D> points;
  for (int32_t i = 0; i < outline.count; ++i) {
    kinds.push_back(outline.items[static_cast<std::size_t>(i)].kind);
    points.push_back(outline.items[static_cast<std::size_t>(i)].point);
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{15, 1, 1, 1, 1, 15, 1, 1, 1}));
  ASSERT_EQ(points.size(), 9u);
  // The square: A, B, then C (the line from C to B run backwards), D (the
  // arc's chord) and back to A.
  const Punkt3D expected[] = {A, B, C, D, A, {5, 5, 1}, {6, 5, 1}, {5, 6, 1}, {5, 5, 1}};
  for (std::size_t i = 0; i < 9; ++i) EXPECT_TRUE(points[i].IsEqualTol(expected[i])) << i;

  Umriss empty(8);
  EXPECT_EQ(AddAreaOutlines(empty, List({mark})), 0);
  EXPECT_EQ(empty.count, 0);
}
