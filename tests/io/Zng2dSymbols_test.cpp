// Library symbols of 2D drawings: definitions of the symbols section become
// definitions of the drawing's library list (named with ".B2D"), placed
// symbols refer to them through their frame of four lines, and a read that
// fails leaves neither placements nor definitions behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geom/Trafo3D.h"
#include "io/Drawing2dBytes.h"
#include "io/Drawing2dFileTest.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoPoly.h"
#include "model/Biblist.h"
#include "store/KernelText.h"
#include "store/PktMem.h"

namespace {

class Symbols2d : public Drawing2dFileTest {
 protected:
  void SetUp() override {
    Drawing2dFileTest::SetUp();
    Biblist::Clear();
    ResetSymbolNumbers();
  }
  void TearDown() override {
    Biblist::Clear();
    Drawing2dFileTest::TearDown();
  }
  // A definition record: names, header on layer 8, the points A (extent's
  // first corner), B (reference point) and C, one line as its only member.
  static void Definition(Drawing2dBytes& d, int32_t k, const std::string& library, const std::string& symbol,
                         double cx = 1, double cy = 2) {
    d.I32(k).Counted(library).Counted(symbol);
    if (k > 1) d.I32(99);
    d.I32(1).I32(6).I32(0).I32(1).I32(8);
    d.ResetPoints();
    d.Point(0, 0);
    d.Point(0.5, 0);
    d.Point(cx, cy);
    d.I32(1).I32(1).Line(8, 0, 0, 1, 2).I32(0);
    d.I32(0);
  }
  // The drawing's start: its extents, the layers 3 and 8, a symbols
  // section of the definitions that `define` writes, the objects begun.
  template <class Define>
  static void Start(Drawing2dBytes& d, Define define) {
    d.Extents().Layers({{3, u"3", u"Symbole"}, {8, u"8", u"Inhalt"}});
    d.I32(5);
    define();
    d.I32(0);
    d.BeginObjects();
  }
  // The start with the one definition TUER/symbol.
  static void StartWithDoor(Drawing2dBytes& d, const std::string& symbol = "T1") {
    Start(d, [&] { Definition(d, 1, "TUER", symbol); });
  }
  // How many of the boxes shown name the text.
  int Told(const std::string& text) const {
    int told = 0;
    for (const auto& b : boxes.boxes) told += b.text.find(text) != std::string::npos;
    return told;
  }
  // A placement on layer 3 with the frame P0 (x, y) to P2 (x + w, y + h),
  // its lines written from P3 round to P0 as the corners come last first.
  static void Placement(Drawing2dBytes& d, const std::string& library, const std::string& symbol, double x, double y,
                        double w, double h) {
    d.I32(2).I32(4).I32(3).Counted(library).Counted(symbol);
    const double px[4] = {x, x + w, x + w, x}, py[4] = {y, y, y + h, y + h};
    for (int i = 3; i >= 0; --i) {
      const int j = (i + 3) % 4;
      d.I32(1).Line(3, px[i], py[i], px[j], py[j], 4, 2);
    }
    d.I32(0);  // end of the frame
    d.I32(0);  // no attached objects
  }
  static Punkt3D P(int32_t n) {
    Punkt3D p;
    PktMemGetPunkt(n, p);
    return p;
  }
  static Punkt3D Placed(int32_t obj, const Punkt3D& p) {
    const Ao::ByObject<Ao::BibQuad> q(obj);
    Trafo3D t;
    q.object.GetPlacement(t);
    Punkt3D out;
    t.TransformPunkt(p, out);
    return out;
  }
};

TEST_F(Symbols2d, DefinitionsArePlacedWhereTheirFramesSay) {
  Drawing2dBytes d(21);
  StartWithDoor(d, "T1   ");
  Placement(d, "TUER", "T1", 10, 10, 2, 4);
  Placement(d, "TUER", "T1", -5, 0, 1, 2);
  d.EndObjects().End();
  const Result r = ReadBytes(d.Data());
  ASSERT_TRUE(r.ok) << r.code << " " << r.value;
  ASSERT_EQ(r.objects.size(), 2u) << "the placements; the definition's line is no drawing element";
  const int32_t definition = Biblist::Find(u"tuer.b2d", u"t1");
  ASSERT_GT(definition, 0);
  EXPECT_EQ(BibSymUseCount(definition), 2);
  int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
  GETBIBSYM(definition, name, description, lower, upper, base, members, second);
  EXPECT_DOUBLE_EQ(P(upper).y, 2);
  EXPECT_DOUBLE_EQ(P(base).x, 0.5) << "B is the reference point";
  ASSERT_EQ(LENLIS(members), 1);
  EXPECT_EQ(GETATT(LISVAL(members), 1), g_LayerTable.FindName(u"8")) << "the member's layer mapped";

  for (const int32_t obj : r.objects) {
    const Ao::ByObject<Ao::BibQuad> q(obj);
    EXPECT_EQ(q.object.symbol, definition);
    EXPECT_EQ(q.object.layer, g_LayerTable.FindName(u"3"));
    EXPECT_EQ(q.object.colour, 4) << "the first frame line's pen";
    EXPECT_EQ(q.object.lineType, 2);
    EXPECT_DOUBLE_EQ(P(q.object.corners[4]).z, P(q.object.corners[0]).z + 1.0);
  }
  // The extent (0, 0) - (1, 2) onto the frame: P0 + x e1 / 1 + y e3 / 2,
  // computed here from the frames written.
  const struct {
    double x, y, w, h;
  } frames[] = {{10, 10, 2, 4}, {-5, 0, 1, 2}};
  for (int k = 0; k < 2; ++k)
    for (const Punkt3D& p : {Punkt3D(0, 0, 0), Punkt3D(1, 2, 0), Punkt3D(0.5, 1, 0)}) {
      const Punkt3D at = Placed(r.objects[static_cast<std::size_t>(k)], p);
      EXPECT_NEAR(at.x, frames[k].x + p.x * frames[k].w, 1e-9);
      EXPECT_NEAR(at.y, frames[k].y + p.y / 2 * frames[k].h, 1e-9);
    }
}

TEST_F(Symbols2d, AKnownSymbolIsKeptAndGroupNumbersMoveByTheMergeBase) {
  // The drawing already holds TUER.B2D/T1 (another case) and groups up to
  // 39: the merge base is 40.
  Ao::BibSym known;
  MemPutWString(known.name, u"Tuer.B2D");
  MemPutWString(known.description, u"t1");
  known.lower = PktMemNew(0, 0, 0);
  known.upper = PktMemNew(3, 3, 0);
  known.base = PktMemNew(0, 0, 0);
  const int32_t before = known.Insert();
  std::u16string group = u"39";
  RenumberSymbolName(u"*", group);
  Drawing2dBytes d(21);
  Start(d, [&] {
    Definition(d, 1, "TUER", "T1");
    Definition(d, 2, "*", "7", 1, 0);  // C and A at one height: C moves up
  });
  Placement(d, "TUER", "T1", 0, 0, 3, 3);
  Placement(d, "*", "7", 0, 0, 1, 1);
  d.EndObjects().End();
  const Result r = ReadBytes(d.Data());
  ASSERT_TRUE(r.ok) << r.code << " " << r.value;
  EXPECT_EQ(Biblist::Find(u"TUER.B2D", u"T1"), before) << "the drawing's definition stays";
  int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
  GETBIBSYM(before, name, description, lower, upper, base, members, second);
  EXPECT_EQ(members, 0);
  const int32_t group47 = Biblist::Find(u"*.B2D", u"47");
  ASSERT_GT(group47, 0);
  EXPECT_EQ(Biblist::Find(u"*.B2D", u"7"), 0);
  GETBIBSYM(group47, name, description, lower, upper, base, members, second);
  EXPECT_DOUBLE_EQ(P(upper).y, 0.1);
  ASSERT_EQ(r.objects.size(), 2u);
  EXPECT_EQ(Ao::ByObject<Ao::BibQuad>(r.objects[1]).object.symbol, group47);
}

TEST_F(Symbols2d, ADegenerateFrameIsRebuiltFromTheDefinition) {
  Drawing2dBytes d(21);
  StartWithDoor(d);
  Placement(d, "TUER", "T1", 4, 5, 0, 0);
  d.EndObjects().End();
  const Result r = ReadBytes(d.Data());
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.objects.size(), 1u);
  const Ao::ByObject<Ao::BibQuad> q(r.objects[0]);
  const Punkt3D p0 = P(q.object.corners[0]), p2 = P(q.object.corners[2]), p6 = P(q.object.corners[6]);
  EXPECT_DOUBLE_EQ(p0.x, 4);
  EXPECT_DOUBLE_EQ(p2.x, 5);
  EXPECT_DOUBLE_EQ(p2.y, 7);
  EXPECT_DOUBLE_EQ(p2.z, 0);
  EXPECT_DOUBLE_EQ(p6.z, 1.0);
}

TEST_F(Symbols2d, EachPlacementOfAMissingSymbolIsToldAndAFailedReadDropsTheNewDefinitions) {
  Drawing2dBytes d(21);
  StartWithDoor(d);
  Placement(d, "ABC", "X1", 0, 0, 1, 1);
  Placement(d, "ABC", "X1", 2, 0, 1, 1);
  Placement(d, "TUER", "T1", 0, 0, 1, 1);
  const std::string whole = Drawing2dBytes(d).EndObjects().End().Data();
  const Result r = ReadBytes(whole);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.objects.size(), 1u);
  EXPECT_EQ(Told("ABC.B2D/X1"), 2) << "one message per placement";

  Biblist::Clear();
  const int32_t elements = LENLIS(GETOBJLIS());
  // Cut inside the last placement's frame.
  const Result cut = ReadBytes(whole.substr(0, whole.size() - 40));
  EXPECT_FALSE(cut.ok);
  EXPECT_EQ(GetBiblistHead(), 0) << "the definition went with the read";
  EXPECT_EQ(LENLIS(GETOBJLIS()), elements);
}

TEST_F(Symbols2d, APlacementWhoseFrameIsNotFourLinesIsLeftOutAndTheDrawingReadsOn) {
  Drawing2dBytes d(21);
  StartWithDoor(d);
  // Two lines, then a known placement and one of a missing symbol, each
  // with a frame of two lines.
  d.I32(2).I32(4).I32(3).Counted("TUER").Counted("T1");
  d.I32(1).Line(3, 0, 0, 1, 0).I32(1).Line(3, 1, 0, 1, 1).I32(0).I32(0);
  Placement(d, "TUER", "T1", 10, 10, 2, 4);
  d.I32(2).I32(4).I32(3).Counted("ABC").Counted("X1");
  d.I32(1).Line(3, 0, 0, 1, 0).I32(1).Line(3, 1, 0, 1, 1).I32(0).I32(0);
  d.EndObjects().End();
  const Result r = ReadBytes(d.Data());
  ASSERT_TRUE(r.ok) << r.code << " " << r.value;
  ASSERT_EQ(r.objects.size(), 1u) << "the placement with its four lines";
  EXPECT_DOUBLE_EQ(P(Ao::ByObject<Ao::BibQuad>(r.objects[0]).object.corners[0]).x, 10);
  EXPECT_GT(Biblist::Find(u"TUER.B2D", u"T1"), 0);
  EXPECT_EQ(Told("ABC.B2D/X1"), 1);
  for (int32_t obj : ListValues(GETOBJLIS())) {
    const ObjEntry e = ReadObj(obj);
    EXPECT_FALSE(e.cls == 1 && e.act > 0) << "no frame line is left behind";
  }
}

}  // namespace
