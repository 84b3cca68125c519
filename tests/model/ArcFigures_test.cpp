#include "kernel/KernelTestEnv.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/KernelAccess.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "tests/support/PunktNear.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

class ArcFigures : public KernelTest {
 protected:
  static int32_t Pt(double x, double y, double z = 0) { return PktMemNew(x, y, z); }
  static Punkt3D At(int32_t n) {
    Punkt3D p;
    return PktMemGetPunkt(n, p);
  }
  struct Counts {
    int32_t refs, uses;
  };
  static Counts CountsOf(int32_t n) {
    double x, y, z;
    int32_t link, refs, uses, stamp, tag;
    PKTGETALL(n, x, y, z, link, refs, uses, stamp, tag);
    return {refs, uses};
  }
  static std::vector<uint8_t> Bytes(int32_t handle) {
    std::vector<uint8_t> b(64);
    b.resize(MemGetBytes(handle, b.data(), 64));
    return b;
  }
  // An arc on three new points (each with the reference its maker holds,
  // handed to the arc, and one use for the active arc).
  int32_t MakeArc(int32_t type, int32_t& s, int32_t& e, int32_t& c) {
    s = Pt(1, 0);
    e = Pt(0, 1);
    c = Pt(0, 0);
    for (int32_t p : {s, e, c}) PktMemAddRef(p, 0, 1);
    Ao::Arc arc;
    arc.type = type;
    arc.start = s;
    arc.end = e;
    arc.centre = c;
    return arc.CreateObject();
  }
  static int32_t Record(int32_t obj) {
    ObjRef r(obj, 0);
    return r.recordHandle;
  }
};

}  // namespace

TEST_F(ArcFigures, RecordsKeepTheirLayoutAndRoundTrip) {
  Ao::Arc arc;
  Ao::Bogen4P b;
  EXPECT_FALSE(arc.HasLayoutFault());
  EXPECT_FALSE(b.HasLayoutFault());
  EXPECT_EQ(arc.RecordSize(), 40);
  EXPECT_EQ(b.RecordSize(), 48);

  arc.pen = 7;
  arc.lineType = 4;
  arc.start = 11;
  arc.centre = 12;
  arc.end = 13;
  arc.axis1 = 14;
  arc.axis2 = 15;
  arc.type = 5;
  const int32_t h = arc.Store();
  const std::vector<uint8_t> bytes = Bytes(h);
  ASSERT_EQ(bytes.size(), 40u);
  int32_t word;
  std::memcpy(&word, &bytes[36], 4);
  EXPECT_EQ(word, 5);
  std::memcpy(&word, &bytes[20], 4);
  EXPECT_EQ(word, 12);
  int32_t pen, lt, pts[3];
  GETARC(h, pen, lt, pts);
  EXPECT_EQ(pen, 7);
  EXPECT_EQ(lt, 4);
  EXPECT_EQ(pts[0], 11);
  EXPECT_EQ(pts[1], 12);
  EXPECT_EQ(pts[2], 13);

  const int32_t four[4] = {21, 22, 23, 24};
  int32_t obj = 0;
  PUTBOGEN4P(obj, 3, 2, four);
  EXPECT_EQ(GETTYP(obj), 10);
  int32_t got[4];
  GETBOGEN4P(Record(obj), pen, lt, got);
  EXPECT_EQ(pen, 3);
  EXPECT_EQ(lt, 2);
  EXPECT_EQ(std::vector<int32_t>(got, got + 4), std::vector<int32_t>(four, four + 4));
}

TEST_F(ArcFigures, AttributesByCode) {
  int32_t s, e, c;
  const int32_t h = Record(MakeArc(3, s, e, c));
  EXPECT_EQ(GETARCPAR(h, 2), 1);
  EXPECT_EQ(GETARCPAR(h, 5), -1);
  const std::vector<uint8_t> before = Bytes(h);
  EXPECT_EQ(SETARCPAR(h, 7, 9), 7);
  EXPECT_EQ(Bytes(h), before);
  EXPECT_EQ(SETARCPAR(h, 2, 9), 0);
  EXPECT_EQ(GETARCPAR(h, 2), 9);
  SETARCPAR(h, 0, 4);
  Ao::ByHandle<Ao::Arc> a(h);
  EXPECT_EQ(a.object.type, 4);
}

TEST_F(ArcFigures, ReversalSwapsEndsTypeAndMirrorsTheSecondAxis) {
  int32_t s, e, c;
  const int32_t h = Record(MakeArc(3, s, e, c));
  const std::vector<uint8_t> original = Bytes(h);
  REVARC(h);
  {
    Ao::ByHandle<Ao::Arc> a(h);
    EXPECT_EQ(a.object.type, 4);
    EXPECT_EQ(a.object.start, e);
    EXPECT_EQ(a.object.end, s);
  }
  REVARC(h);
  EXPECT_EQ(Bytes(h), original);

  const int32_t axis = Pt(0, 2);
  {
    Ao::ByHandle<Ao::Arc> a(h);
    a.object.axis2 = axis;
    a.object.Update();
  }
  REVARC(h);
  ExpectPunkt(At(axis), 0, -2, 0);
  SETARCPAR(h, 0, 5);
  REVARC(h);
  Ao::ByHandle<Ao::Arc> a(h);
  EXPECT_EQ(a.object.type, 5);
  ExpectPunkt(At(axis), 0, -2, 0);
}

TEST_F(ArcFigures, ReleaseFollowsTheCounts) {
  int32_t s, e, c;
  const int32_t h = Record(MakeArc(3, s, e, c));
  REFARC(h);  // counts 2, 2: one more reference for each holder
  for (int32_t p : {s, e, c}) PktMemAddRef(p, 1, 0);
  const Counts before = CountsOf(s);
  {
    Ao::ByHandle<Ao::Arc> a(h);
    EXPECT_EQ(a.object.refCount, 2);
    EXPECT_EQ(a.object.Release(), 0);
  }
  Ao::ByHandle<Ao::Arc> a(h);
  EXPECT_EQ(a.object.refCount, 1);
  EXPECT_EQ(a.object.activeCount, 1);
  EXPECT_EQ(CountsOf(s).refs, before.refs);
  EXPECT_EQ(CountsOf(s).uses, before.uses);

  EXPECT_EQ(a.object.Release(), 1);
  EXPECT_EQ(CountsOf(s).refs, before.refs - 1);
  EXPECT_EQ(CountsOf(s).uses, before.uses - 1);
}

TEST_F(ArcFigures, HiddenArcReleasesOnlyReferences) {
  int32_t s, e, c;
  const int32_t h = Record(MakeArc(3, s, e, c));
  for (int32_t p : {s, e, c}) PktMemAddRef(p, 1, 0);  // kept alive by the test
  const int32_t uses = CountsOf(c).uses;
  EINAUSARC(h, -1);
  EXPECT_EQ(CountsOf(c).uses, uses - 1);
  EINAUSARC(h, 1);
  EXPECT_EQ(CountsOf(c).uses, uses);
  EINAUSARC(h, -1);
  const Counts before = CountsOf(c);
  int32_t flag = -1;
  DELARC(h, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(CountsOf(c).refs, before.refs - 1);
  EXPECT_EQ(CountsOf(c).uses, before.uses);
}

TEST_F(ArcFigures, CopyTakesPointCopiesAndTagsTheSource) {
  int32_t s, e, c;
  const int32_t obj = MakeArc(4, s, e, c);
  MANPINIT();
  const int32_t copy = KOPARC(obj);
  ASSERT_GT(copy, 0);
  EXPECT_NE(copy, obj);
  EXPECT_EQ(IdxMemGetTag(obj, 1), copy);
  EXPECT_EQ(GETTYP(copy), 4);
  Ao::ByHandle<Ao::Arc> a(Record(copy));
  EXPECT_NE(a.object.start, s);
  ExpectPunkt(At(a.object.start), 1, 0, 0);
  EXPECT_EQ(a.object.refCount, 1);
}

TEST_F(ArcFigures, FourPointsOnACircleDeriveCentreAndAxes) {
  const double r = 5;
  Punkt3D half[4], along[4], line[4], down[4];
  for (int i = 0; i < 4; ++i) {
    const double a = i * std::numbers::pi / 3;  // 0, 60, 120, 180 degrees
    half[i] = Punkt3D(3 + r * std::cos(a), 4 + r * std::sin(a), 2);
    const double b = i * std::numbers::pi / 2;  // a three-quarter circle
    along[i] = Punkt3D(r * std::cos(b), r * std::sin(b), 0);
    line[i] = Punkt3D(i, 2 * i, 0);
    down[i] = Punkt3D(r * std::cos(-b / 3), r * std::sin(-b / 3), 0);  // clockwise
  }
  Punkt3D o, a1, a2;
  ASSERT_EQ(Ao::DeriveBogen4PCircle(half, o, a1, a2), 3);
  ExpectPunkt(o, 3, 4, 2);
  ExpectPunkt(a1, 5, 0, 0);
  ExpectPunkt(a2, 0, 5, 0);
  ASSERT_EQ(Ao::DeriveBogen4PCircle(along, o, a1, a2), 3);
  ExpectPunkt(a2, 0, 5, 0);  // keeps the counter-clockwise sense beyond half a turn
  ASSERT_EQ(Ao::DeriveBogen4PCircle(down, o, a1, a2), 3);
  ExpectPunkt(a2, 0, -5, 0);
  EXPECT_EQ(Ao::DeriveBogen4PCircle(line, o, a1, a2), -1);
  const Punkt3D same[4] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  EXPECT_EQ(Ao::DeriveBogen4PCircle(same, o, a1, a2), -1);

  // Derivation on the element keeps new points and sticks.
  int32_t pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = Pt(half[i].x, half[i].y, half[i].z);
  int32_t obj = 0;
  PUTBOGEN4P(obj, 1, 1, pts);
  Ao::ByObject<Ao::Bogen4P> b(obj);
  EXPECT_EQ(b.object.Derive(), 3);
  ExpectPunkt(At(b.object.dCentre), 3, 4, 2);
  ExpectPunkt(At(b.object.dAxis1), 8, 4, 2);
  Ao::ByObject<Ao::Bogen4P> again(obj);
  EXPECT_EQ(again.object.state, 3);

  for (int i = 0; i < 4; ++i) pts[i] = Pt(line[i].x, line[i].y, 0);
  PUTBOGEN4P(obj, 1, 1, pts);
  Ao::ByObject<Ao::Bogen4P> straight(obj);
  EXPECT_EQ(straight.object.Derive(), -1);
  Ao::ByObject<Ao::Bogen4P> stored(obj);
  EXPECT_EQ(stored.object.state, -1);
  EXPECT_EQ(stored.object.dCentre, 0);
}

TEST_F(ArcFigures, MovingTheFirstPointDragsTheMiddlePoints) {
  int32_t pts[4] = {Pt(0, 0), Pt(1, 1), Pt(2, 1), Pt(3, 0)};
  for (int32_t p : pts) PktMemAddRef(p, 0, 1);
  int32_t obj = 0;
  PUTBOGEN4P(obj, 1, 1, pts);
  MANPINIT();
  SETERSPKT(pts[0], Pt(3, 0));
  ERSB4P(obj);
  Ao::ByObject<Ao::Bogen4P> b(obj);
  ExpectPunkt(At(b.object.first), 3, 0, 0);
  ExpectPunkt(At(b.object.second), 3, 1, 0);
  ExpectPunkt(At(b.object.third), 3, 1, 0);
  ExpectPunkt(At(b.object.fourth), 3, 0, 0);
  EXPECT_EQ(b.object.state, 0);
}

TEST_F(ArcFigures, LineAndFourPointArcConvertUnderOneNumber) {
  const int32_t a = Pt(0, 0), m1 = Pt(1, 1), m2 = Pt(2, 1), z = Pt(3, 0);
  for (int32_t p : {a, z}) PktMemAddRef(p, 0, 1);
  for (int32_t p : {m1, m2}) PktMemAddRef(p, 0, 1);
  Ao::Line line;
  line.pen = 6;
  line.points[0] = a;
  line.points[1] = z;
  const int32_t obj = line.Create();
  const int32_t four[4] = {a, m1, m2, z};
  LINBOG4P(obj, four);
  EXPECT_EQ(GETTYP(obj), 10);
  int32_t pen, lt, got[4];
  GETBOGEN4P(Record(obj), pen, lt, got);
  EXPECT_EQ(pen, 6);
  EXPECT_EQ(got[1], m1);

  const Counts mid = CountsOf(m1);
  PktMemAddRef(m1, 1, 0);  // the test keeps the point to read its counts
  BOG4PLIN(obj);
  EXPECT_EQ(GETTYP(obj), 1);
  EXPECT_EQ(CountsOf(m1).refs, mid.refs);
  EXPECT_EQ(CountsOf(m1).uses, mid.uses - 1);
  Ao::ByObject<Ao::Line> back(obj);
  EXPECT_EQ(back.object.pen, 6);
  EXPECT_EQ(back.object.points[1], z);
  // Other kinds are left alone.
  BOG4PLIN(obj);
  EXPECT_EQ(GETTYP(obj), 1);
}

TEST_F(ArcFigures, ReversingAFourPointArcWithoutDerivedPointsResetsTheState) {
  int32_t pts[4] = {Pt(0, 0), Pt(1, 1), Pt(2, 1), Pt(3, 0)};
  int32_t obj = 0;
  PUTBOGEN4P(obj, 1, 1, pts);
  {
    Ao::ByObject<Ao::Bogen4P> b(obj);
    b.object.state = -1;
    b.object.Update();
  }
  REVB4P(Record(obj));
  Ao::ByObject<Ao::Bogen4P> b(obj);
  EXPECT_EQ(b.object.first, pts[3]);
  EXPECT_EQ(b.object.second, pts[2]);
  EXPECT_EQ(b.object.state, 0);
}
