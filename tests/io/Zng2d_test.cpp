#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "app/MessageRecorder.h"
#include "io/Drawing2dFileTest.h"
#include "io/DrawingTestEnv.h"
#include "io/Drawing2dBytes.h"
#include "io/Zng2d.h"
#include "kernel/undo_journal.h"
#include "platform/codepage.h"
#include "model/ALayerBuendel.h"
#include "model/AoArc.h"
#include "model/AoBat.h"
#include "model/AoBemassung.h"
#include "model/BemText.h"
#include "model/AoFBVoll.h"
#include "model/AoLine.h"
#include "model/AoScrPar.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoAtm.h"
#include "model/AoVBlock.h"
#include "model/AoWand.h"
#include "model/DimensionArrays.h"
#include "model/KernelAccess.h"
#include "model/formattedtext/FormText3D.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "support/TempFile.h"

namespace {

struct Obj {
  int32_t cls, type;
};

class Drawing2d : public Drawing2dFileTest {
 protected:
  static Obj Kind(int32_t obj) {
    const ObjEntry e = ReadObj(obj);
    return {e.cls, e.type};
  }
  static Punkt3D P(int32_t n) {
    Punkt3D p;
    return PktMemGetPunkt(n, p);
  }
  // The corner points of the figures of a list, figure by figure.
  static std::vector<Punkt3D> FigurePoints(int32_t list) {
    std::vector<Punkt3D> points;
    for (int32_t f : ListValues(list)) {
      const ObjEntry e = ReadObj(f);
      if (e.cls == 1 && e.type == 1) {
        const Ao::ByHandle<Ao::Line> l(e.rec);
        points.push_back(P(l.object.points[0]));
        points.push_back(P(l.object.points[1]));
      }
    }
    return points;
  }
  static std::u16string TextOf(int32_t obj) {
    const Ao::ByHandle<Ao::Text> t(ReadObj(obj).rec);
    return t.object.String();
  }
  static std::u16string LayerName(int32_t layer) { return g_LayerTable.GetLayer(layer)->name; }
};

// One drawing with every section and an object of each kind that becomes a
// model object, read into an empty document and checked object by object.
TEST_F(Drawing2d, EverySectionAndObjectKindIsReadIntoTheDocument) {

  const int32_t layersBefore = g_LayerTable.GetLayerCount();
  const Result r = ReadBytes(EveryKind2d(), 10, 20);
  ASSERT_TRUE(r.ok) << r.code << " " << r.value;
  // The picture frame's layer 5 is entered like every other.
  EXPECT_EQ(g_LayerTable.GetLayerCount(), layersBefore + 3);
  const std::vector<int32_t>& o = r.objects;
  ASSERT_EQ(o.size(), 9u);
  EXPECT_EQ(ListValues(GETOBJLIS()), o);

  // The line as a polygon on the layer named "1", placed and at its layer's height.
  ASSERT_EQ(Kind(o[0]).type, Ao::Poly::kTypeCode);
  const Ao::ByObject<Ao::Poly> line(o[0]);
  EXPECT_EQ(LayerName(line.object.layer), u"1");
  EXPECT_EQ(g_LayerTable.GetLayer(line.object.layer)->description, u"Wände");
  const std::vector<Punkt3D> lp = FigurePoints(line.object.figureList);
  ASSERT_EQ(lp.size(), 2u);
  EXPECT_DOUBLE_EQ(lp[0].x, 10);
  EXPECT_DOUBLE_EQ(lp[0].y, 20);
  EXPECT_DOUBLE_EQ(lp[0].z, 2.0);
  EXPECT_DOUBLE_EQ(lp[1].x, 14);

  // The arc as four-point arc pieces only.
  const Ao::ByObject<Ao::Poly> arc(o[1]);
  const std::vector<int32_t> pieces = ListValues(arc.object.figureList);
  ASSERT_FALSE(pieces.empty());
  for (int32_t f : pieces) EXPECT_EQ(Kind(f).type, 10);

  // The text as a text element holding it.
  ASSERT_EQ(Kind(o[2]).type, Ao::ETxt::kTypeCode);
  const Ao::ByObject<Ao::ETxt> text(o[2]);
  EXPECT_EQ(LayerName(text.object.layer), u"2");
  ASSERT_EQ(ListValues(text.object.figureList).size(), 1u);
  EXPECT_EQ(TextOf(ListValues(text.object.figureList)[0]), u"Hallo");

  const Ao::ByObject<Ao::Poly> group(o[3]);
  EXPECT_EQ(group.object.extra, 77);
  EXPECT_EQ(ListValues(group.object.figureList).size(), 2u);

  ASSERT_EQ(Kind(o[4]).type, Ao::TxtB::kTypeCode);
  const Ao::ByObject<Ao::TxtB> block(o[4]);
  std::vector<std::u16string> lines;
  for (int32_t t : ListValues(block.object.figureList)) lines.push_back(TextOf(t));
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"a", u"b", u"c"}));

  ASSERT_EQ(Kind(o[5]).type, Ao::ETxt::kTypeCode);
  const Ao::ByObject<Ao::ETxt> named(o[5]);
  EXPECT_EQ(MemGetString(named.object.name), u"Raum");
  EXPECT_EQ(named.object.value, 0);
  EXPECT_EQ(named.object.flags, 42);

  ASSERT_EQ(Kind(o[6]).cls, Ao::Bat::kObjClass);
  const Ao::ByObject<Ao::Bat> bat(o[6]);
  EXPECT_EQ(bat.object.first, 7);
  EXPECT_EQ(MemGetString(bat.object.texts[0]), u"xy");
  EXPECT_EQ(bat.object.texts[1], 0);
  EXPECT_EQ(bat.object.texts[2], -1);
  EXPECT_EQ(bat.object.last, 9);

  // The room area: the last outline its own, the first one its hole; the
  // label in slot 0; default hatch parameters at its first figure.
  ASSERT_EQ(Kind(o[7]).type, Ao::FBVoll::kTypeCode);
  const Ao::ByObject<Ao::FBVoll> room(o[7]);
  const std::vector<Punkt3D> outline = FigurePoints(room.object.figureList);
  ASSERT_EQ(outline.size(), 4u);
  EXPECT_DOUBLE_EQ(outline[0].x, 15);  // reversed: the second line first
  const std::vector<int32_t> holes = ListValues(room.object.deductionList);
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_EQ(Kind(holes[0]).type, Ao::FBLeer::kTypeCode);
  int32_t labels[16] = {};
  int32_t count = 0;
  MEMGETI(room.object.labels, labels, 16, count);
  ASSERT_EQ(count, 16);
  EXPECT_EQ(TextOf(labels[0]), u"R1");
  for (int i = 1; i < 16; ++i) EXPECT_EQ(labels[i], 0);
  EXPECT_GT(room.object.hatch, 0);
  for (int32_t f : ListValues(room.object.figureList)) {
    EXPECT_EQ(GETATT(f, 2), 1);
    EXPECT_EQ(GETATT(f, 3), 1);
  }

  ASSERT_EQ(Kind(o[8]).cls, Ao::VBlock::kObjClass);
  EXPECT_EQ(Kind(o[8]).type, Ao::VBlock::kTypeCode);
  const Ao::ByObject<Ao::VBlock> vb(o[8]);
  ASSERT_EQ(ListValues(vb.object.attributes).size(), 1u);
  EXPECT_EQ(Kind(ListValues(vb.object.attributes)[0]).type, Ao::Poly::kTypeCode);
  EXPECT_EQ(vb.object.macro, 0);


  // One undo group: the layer changes, then the new objects.
  const std::vector<int32_t> codes = ListValues(CUNDO.undo[0]);
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes[0], kUndoBlockEnd);
  EXPECT_EQ(codes[1], kUndoCreated);
  EXPECT_EQ(codes[2], kUndoLayerTable);
  EXPECT_EQ(codes[3], kUndoBlockStart);
}

// Damaged drawings are refused with their codes and values, and leave the
// document exactly as it was.
// A block record with its macro record: the block keeps the record, its
// point read as a point of the drawing.
TEST_F(Drawing2d, ABlocksMacroRecordIsKeptWithTheBlock) {
  Drawing2dBytes d(21);
  d.Extents();
  d.BeginObjects();
  d.I32(6).I32(2).I32(0).I32(0).I32(1).I32(1).Line(1, 9, 9, 9, 8).I32(0).I32(0);
  d.I32(1).I32(12).Counted("TUER").I32(1);
  d.Point(3, 4);
  d.I32(2).I32(7).I32(9).Counted("Breite").Counted("").I32(-1);
  const Result r = ReadBytes(d.EndObjects().End().Data());
  ASSERT_TRUE(r.ok) << r.code << " " << r.value;
  ASSERT_EQ(r.objects.size(), 1u);
  const Ao::ByObject<Ao::VBlock> block(r.objects[0]);
  ASSERT_GT(block.object.macro, 0);
  int32_t number = 0, name = 0, points = 0, values = 0, texts = 0;
  GETATM(block.object.macro, number, name, points, values, texts);
  EXPECT_EQ(number, 12);
  EXPECT_EQ(MemGetString(name), u"TUER");
  int32_t p[4] = {}, n = 0;
  MEMGETI(points, p, 4, n);
  ASSERT_EQ(n, 1);
  double x = 0, y = 0, z = 0;
  PKTGET(p[0], x, y, z);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  int32_t v[4] = {};
  MEMGETI(values, v, 4, n);
  EXPECT_EQ(std::vector<int32_t>(v, v + n), (std::vector<int32_t>{7, 9}));
  const std::vector<int32_t> t = ListValues(texts);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(MemGetString(t[0]), u"Breite");
  EXPECT_EQ(t[1], 0) << "an empty text is kept as none";
}

TEST_F(Drawing2d, DamagedDrawingsAreRefusedAndLeaveTheDocumentUnchanged) {
  auto head = [](int32_t v = 21) { return Drawing2dBytes(v); };
  auto objects = [](std::initializer_list<int32_t> words) {
    Drawing2dBytes d(21);
    d.Extents().BeginObjects();
    for (int32_t w : words) d.I32(w);
    return d.EndObjects().End().Data();
  };
  struct Case {
    const char* name;
    std::string bytes;
    int32_t code, value;
  };
  const std::vector<Case> cases = {
      {"short magic", std::string("2d"), -1, 11000},
      {"other magic", std::string("3D  ") + std::string(8, '\0'), -81, 11000},
      {"2dqx", std::string("2dqx") + std::string(8, '\0'), -80, 11000},
      {"version 0", Drawing2dBytes(0).Data(), -10229, 0},
      {"version 22", Drawing2dBytes(22).Data(), -10229, 22},
      {"reserved word", std::string("2d  ") + std::string("\x11\0\0\0\x01\0\0\0", 8), -10092, 12000},
      {"section 10", head().I32(10).Data(), -10092, 14010},
      {"section 0", head().I32(0).Data(), -10092, 14000},
      {"sub-tag 6", head().I32(8).I32(6).Data(), -10092, 16006},
      {"window 11", head().I32(3).I32(11).Data(), -10092, 15000},
      {"named record", head().I32(7).I32(1).I32(0).Data(), -10092, 19000},
      {"class 5", objects({5, 1}), -10092, 22005},
      {"class 2 type 3", objects({2, 3}), -10092, 22002},
      {"area outline alone", objects({2, 8}), -10092, 22002},
      {"class 3 type 2", objects({3, 2}), -10092, 22003},
      {"class 6 type 6", objects({6, 6}), -10092, 22006},
      {"group not 0", objects({3, 1, 1}), -10092, 23001},
      {"figure kind 6", objects({1, 6}), -10092, 23006},
      {"point in a list", objects({2, 1, 0, 0, 2}), -10092, 23002},
      {"negative kind", objects({2, 1, 0, 0, -1}), -10092, 22999},
      {"area tag 17", objects({3, 8, 17}), -10092, 23008},
      {"picture mark", objects({2, 14, 0, 0, 0, 0}), -10092, 23014},
      {"record 2/15", [] {
         Drawing2dBytes d(21);
         d.Extents().BeginObjects().I32(2).I32(15).I32(0);
         for (int i = 0; i < 4; ++i) d.Point(0, 0);
         return d.I32(1).Data();
       }(), -10092, 23015},
      {"point number", objects({1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 5}), -10092, 1},
  };
  BuildHouse();
  const std::vector<int32_t> before = ListValues(GETOBJLIS());
  const int32_t layers = g_LayerTable.GetLayerCount();
  const int32_t undo = CUNDO.undo[0];
  for (const Case& c : cases) {
    const Result r = ReadBytes(c.bytes);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.code, c.code) << c.name;
    EXPECT_EQ(r.value, c.value) << c.name;
    EXPECT_EQ(ListValues(GETOBJLIS()), before) << c.name;
    EXPECT_EQ(g_LayerTable.GetLayerCount(), layers) << c.name;
    EXPECT_EQ(CUNDO.undo[0], undo) << c.name;
  }
}

// A drawing cut short anywhere is refused with a read error; nothing of it
// reaches the document.
TEST_F(Drawing2d, DrawingCutAtEveryOffsetIsRefused) {
  Drawing2dBytes d(21);
  d.Extents().Layers({{1, u"1", u"Eins", 1.0, 2.0}}).BeginObjects();
  d.I32(1).I32(1).Line(1, 0, 0, 1, 1);
  d.I32(1).I32(5).Arc(1, 1, 0, 0, 0, 1, 0);
  d.I32(3).I32(8).I32(10).I32(2).I32(3).I32(1);
  d.Point(0, 0);
  d.Point(1, 0);
  d.Point(0, 1);
  d.I32(0).I32(8).I32(1).I32(1).Line(1, 0, 0, 1, 0).I32(0).I32(0);
  d.I32(6).I32(5).I32(1).I32(1).I32(7).Text(1, 0, 0, "T").I32(0).I32(1).Chars("x").I32(0).I32(3);
  d.EndObjects().End();
  const std::string& full = d.Data();
  ASSERT_TRUE(ReadBytes(full).ok);
  const std::vector<int32_t> before = ListValues(GETOBJLIS());
  const int32_t layers = g_LayerTable.GetLayerCount();
  for (std::size_t n = 0; n < full.size(); ++n) {
    const Result r = ReadBytes(full.substr(0, n));
    ASSERT_FALSE(r.ok) << n;
    EXPECT_LT(r.code, 0) << n;
    ASSERT_EQ(ListValues(GETOBJLIS()), before) << n;
    ASSERT_EQ(g_LayerTable.GetLayerCount(), layers) << n;
  }
}

TEST_F(Drawing2d, ObjectsOnALockedLayerAreNotInserted) {
  const int32_t locked = AddLayer(u"1", u"Gesperrt");
  g_LayerTable.SetLocked(locked, 1);
  Drawing2dBytes d(21);
  d.Extents().BeginObjects().I32(1).I32(1).Line(1, 0, 0, 1, 1).EndObjects().End();
  const int32_t layers = g_LayerTable.GetLayerCount();
  const Result r = ReadBytes(d.Data());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 0u);
  EXPECT_EQ(g_LayerTable.GetLayerCount(), layers);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.boxes.back().text.find("gesperrte Ebenen"), std::string::npos);
}

TEST_F(Drawing2d, EmptyDrawingRecordsNoUndoStep) {
  const int32_t undo = CUNDO.undo[0];
  Drawing2dBytes d(16);
  EXPECT_TRUE(ReadBytes(d.Extents().BeginObjects().EndObjects().I32(9).Data()).ok);
  EXPECT_EQ(CUNDO.undo[0], undo);
}

// Figures share their end points by number; a full circle's end number
// names its start from then on; centres are never shared.
TEST_F(Drawing2d, FiguresSharePointsByNumber) {
  Drawing2dBytes d(21);
  d.Extents().BeginObjects();
  d.I32(1).I32(5).Arc(0, 1, 0, 0, 0, 7, 7);  // points 1 (start), 2 (centre), 3 (end: new)
  d.I32(1).I32(1).I32(1).I32(1).I32(0);      // a line from the circle's end number to point 1
  d.PointRef(0, 0, 3).PointRef(0, 0, 1);
  d.EndObjects().End();
  const Result r = ReadBytes(d.Data());
  ASSERT_TRUE(r.ok) << r.value;
  ASSERT_EQ(r.objects.size(), 2u);
  const Ao::ByObject<Ao::Poly> line(r.objects[1]);
  const Ao::ByObject<Ao::Line> l(ListValues(line.object.figureList)[0]);
  EXPECT_EQ(l.object.points[0], l.object.points[1]);
  EXPECT_DOUBLE_EQ(P(l.object.points[0]).x, 1.0);
}

TEST_F(Drawing2d, TextRecordsKeepTheirCharactersUpToTheFirstZero) {
  struct Case {
    std::string chars;
    std::u16string text;
  };
  for (const Case& c : std::vector<Case>{{"", u" "}, {std::string("AB\0xy", 5), u"AB"}, {"T\x81r", u"Tür"}}) {
    Drawing2dBytes d(16);
    d.Extents().BeginObjects().I32(1).I32(7).Text(0, 0, 0, c.chars).EndObjects().End();
    const Result r = ReadBytes(d.Data());
    ASSERT_TRUE(r.ok);
    const Ao::ByObject<Ao::ETxt> e(r.objects.back());
    EXPECT_EQ(TextOf(ListValues(e.object.figureList)[0]), c.text);
  }
}

// Version gates of the records: the value of figure groups from 15, the
// count before the characters of numbered texts from 7.
TEST_F(Drawing2d, VersionGatesOfRecords) {
  for (int32_t v : {14, 15}) {
    Drawing2dBytes d(v);
    d.Extents().BeginObjects().I32(2).I32(1).I32(0);
    if (v >= 15) d.I32(5);
    d.I32(1).Line(0, 0, 0, 1, 0).I32(0).EndObjects().End();
    const Result r = ReadBytes(d.Data());
    ASSERT_TRUE(r.ok) << v;
    EXPECT_EQ(Ao::ByObject<Ao::Poly>(r.objects.back()).object.extra, v >= 15 ? 5 : 0);
  }
  Drawing2dBytes old(6);
  old.Extents().I32(2).I32(-1).I32(3).Chars(std::string(16, 'x')).I32(0).End();
  EXPECT_TRUE(ReadBytes(old.Data()).ok);
}

// Groups and outline records leave their polygons on the pending list,
// which the object section empties in the order they were made.
TEST_F(Drawing2d, GroupsAndOutlinesBecomeOnePolygonPerFigure) {
  Drawing2dBytes d(21);
  d.Extents().BeginObjects();
  // Outline: a line and an arc, then a block of one more line.
  d.I32(2).I32(2).I32(1).Chars(std::string(14, ' '));
  d.I32(1).Line(1, 0, 0, 1, 0).I32(3).Arc(1, 1, 0, 0, 0, 0, 1).I32(0);
  d.I32(1).I32(0).I32(1).Line(1, 5, 5, 6, 6).I32(0).I32(0);
  // Named group: a block with the codes 5, 1 (a line), 0; then no lists.
  d.I32(2).I32(9).I32(1).Chars(std::string(14, ' ')).I32(1).I32(5).I32(1).I32(1).Line(1, 8, 8, 9, 9).I32(0);
  d.I32(0).I32(0);
  // A group holding an empty figure group.
  d.I32(3).I32(1).I32(0).I32(1).I32(1).I32(0).I32(0).I32(0);
  d.EndObjects().End();
  const Result r = ReadBytes(d.Data());
  ASSERT_TRUE(r.ok) << r.value;
  ASSERT_EQ(r.objects.size(), 4u);
  auto firstX = [&](int32_t obj) {
    const Ao::ByObject<Ao::Poly> p(obj);
    return FigurePoints(p.object.figureList);
  };
  EXPECT_DOUBLE_EQ(firstX(r.objects[0])[0].x, 5.0);  // the block's line first
  EXPECT_DOUBLE_EQ(firstX(r.objects[1])[0].x, 0.0);
  EXPECT_TRUE(firstX(r.objects[2]).empty());         // the arc as its pieces
  EXPECT_DOUBLE_EQ(firstX(r.objects[3])[0].x, 8.0);
}

// An opening dimension: its line's ends and the two measured points.
TEST_F(Drawing2d, OpeningDimensionFromItsLineAndTwoPoints) {
  Drawing2dBytes d = OpeningDimensionBytes();
  d.I32(1).I32(2).I32(0).I32(0).I32(0);
  // A dimension that is read past (kind 5): two empty lists.
  d.I32(2).I32(7).I32(0).I32(1).I32(5).I32(0).I32(0);
  d.EndObjects().End();
  Result r;
  ASSERT_TRUE(ReadsLastOfKind<Ao::FK>(d.Data(), 2, r));
  const Ao::ByObject<Ao::FK> fk(r.objects.back());
  const std::vector<int32_t> own = StoredInts(fk.object.fields[Ao::FK::kOwnPoints], 4);
  ASSERT_EQ(own.size(), 4u);
  EXPECT_DOUBLE_EQ(P(own[0]).x, 10);
  EXPECT_DOUBLE_EQ(P(own[1]).x, 11);
  EXPECT_DOUBLE_EQ(P(own[2]).y, 1);
  EXPECT_DOUBLE_EQ(P(own[3]).x, 12);
  const std::vector<int32_t> measured = StoredInts(fk.object.fields[Ao::FK::kPoints], 2);
  ASSERT_EQ(measured.size(), 2u);
  EXPECT_DOUBLE_EQ(P(measured[1]).x, 3);
}

// The layer import: by number or by description, the merge rule 0 keeping
// what a used document layer has.
TEST_F(Drawing2d, LayerImportByNumberAndByName) {
  const int32_t used = AddLayer(u"3", u"Wand");
  g_LayerTable.GetLayer(used)->colour = 5;
  g_LayerTable.SetUsed(used, 1);
  const int32_t free = AddLayer(u"4", u"");
  ALayerTabelle source;
  ALayer a;
  a.name = u"3";
  a.description = u"Andere";
  a.colour = 7;
  const int32_t s3 = source.Add(a);
  a.name = u"4";
  a.description = u"Decke";
  const int32_t s4 = source.Add(a);
  a.name = u"3";
  a.description = u"WAND";
  const int32_t s5 = source.Add(a);
  int32_t undo = 0;
  g_LayerTable.ImportLayers(source, 1, 0, &undo);
  EXPECT_EQ(source.GetMapping(s3), used);
  EXPECT_EQ(g_LayerTable.GetLayer(used)->colour, 5);
  EXPECT_EQ(g_LayerTable.GetLayer(used)->description, u"Wand");
  EXPECT_EQ(source.GetMapping(s4), free);
  EXPECT_EQ(g_LayerTable.GetLayer(free)->description, u"Decke");
  EXPECT_EQ(source.GetMapping(s5), used);
  // Only the unused layer changed: one saved state and its layer.
  EXPECT_EQ(ListValues(undo).size(), 2u);
  g_LayerTable.FreeUndoList(&undo);

  // By name: "WAND" meets "Wand" whatever its number; "Decke" already came.
  ALayerTabelle byName;
  a.name = u"9";
  a.description = u"WAND";
  const int32_t n9 = byName.Add(a);
  a.name = u"3";
  a.description = u"Neu";
  const int32_t n3 = byName.Add(a);
  const int32_t count = g_LayerTable.GetLayerCount();
  g_LayerTable.ImportLayers(byName, 2, 0, nullptr);
  EXPECT_EQ(byName.GetMapping(n9), used);
  EXPECT_EQ(g_LayerTable.GetLayer(used)->name, u"3");
  ASSERT_EQ(byName.GetMapping(n3), count);
  // Number 3 is taken here, 4 too: the new layer gets the next free number.
  EXPECT_EQ(g_LayerTable.GetLayer(count)->name, u"5");
}

TEST_F(Drawing2d, LayerNameCheckListsEmptyAndRepeatedNames) {
  ALayerTabelle t;
  ALayer l;
  for (const char16_t* d : {u"A", u"a", u"", u"B"}) {
    l.description = d;
    t.Add(l);
  }
  EXPECT_EQ(t.CheckNames(u"/p/x.2d"), 1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const std::string& text = boxes.boxes[0].text;
  EXPECT_NE(text.find("/p/x.2d"), std::string::npos);
  EXPECT_NE(text.find("Ebene existiert bereits"), std::string::npos);
  EXPECT_NE(text.find("Ebenenname darf nicht leer sein"), std::string::npos);
  ALayerTabelle good;
  l.description = u"X";
  good.Add(l);
  EXPECT_EQ(good.CheckNames(u"/p/y.2d"), 0);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// The front of the drawing alone: the header with the first window, and
// the layer-name check before an import by names.
TEST_F(Drawing2d, HeaderReadAndLayerNameCheck) {
  Drawing2dBytes d(21);
  d.Extents(1, 2, 3, 4).I32(8).I32(0).I32(3).I32(1).F64(5).F64(6).F64(7).F64(8).I32(0).I32(0);
  d.Layers({{1, u"1", u"A"}, {2, u"2", u"a"}}).End();
  TempFile file("header2d", ".2d");
  file.Put(d.Data());
  CadFile f(file.Path(), "rb");
  Zng2d z(&f);
  double extents[4] = {}, window[4] = {};
  ASSERT_TRUE(z.ReadHeader(extents, window));
  EXPECT_DOUBLE_EQ(extents[3], 4);
  EXPECT_DOUBLE_EQ(window[0], 5);
  const int64_t at = f.Tell();
  GetDrawingParameters().SetInt(5986, 1);
  EXPECT_EQ(z.TestLTabZng(), 1);
  EXPECT_TRUE(boxes.boxes.empty());
  GetDrawingParameters().SetInt(5986, 2);
  EXPECT_EQ(z.TestLTabZng(), 0);
  EXPECT_EQ(f.Tell(), at);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("Ebene existiert bereits"), std::string::npos);
}

}  // namespace

namespace {

// The layer-bundle page reads a 2D drawing's layers and bundles only; a
// drawing older than version 21 has none.
TEST_F(Drawing2d, LayerBundlesOfA2dDrawing) {
  Drawing2dBytes d(21);
  d.Extents().Layers({{1, u"1", u"Eins"}, {2, u"2", u"Zwei"}});
  d.I32(65).I32(1).I16(-12).Chars("Rohbau").I16(2).I16(1).I16(2).I32(0);
  d.I32(5);  // not read: the walk ends with the bundles
  TempFile file("bundles2d", ".2d");
  file.Put(d.Data());
  {
    CadFile f(file.Path(), "rb");
    Zng2d z(&f);
    ALayerTabelle layers;
    LayerBuendelTabelle bundles;
    ASSERT_EQ(z.ReadLayerBundles(layers, bundles), 1) << z.errorCode << " " << z.errorValue;
    ASSERT_EQ(bundles.GetCount(), 1);
    const LayerBuendel& b = *bundles.GetBundle(0);
    EXPECT_EQ(b.name, u"Rohbau");
    ASSERT_EQ(b.GetCount(), 2);
    EXPECT_EQ(layers.GetDescription(b.GetLayer(1)), u"Zwei");
  }
  TempFile old("bundles2d", ".2d");
  old.Put(Drawing2dBytes(20).Extents().End().Data());
  CadFile f(old.Path(), "rb");
  Zng2d z(&f);
  ALayerTabelle layers;
  LayerBuendelTabelle bundles;
  ClearPendingError();
  EXPECT_EQ(z.ReadLayerBundles(layers, bundles), 0);
  EXPECT_EQ(GetPendingErrorId(), 10448);
}

}  // namespace

namespace {

// Records that make no model object are read past field by field: the line
// after them is read, their layers are entered, and the placed symbol
// without a definition is reported. The formatted text among them (its text
// blob damaged) becomes a text object kept as it was read.
TEST_F(Drawing2d, RecordsReadPastKeepTheStreamInStep) {
  const Result r = ReadBytes(ReadPastRecords2d());
  ASSERT_TRUE(r.ok) << r.code << " " << r.value;
  ASSERT_EQ(r.objects.size(), 3u);
  EXPECT_EQ(Kind(r.objects[0]).type, Ao::Wand::kTypeCode);
  EXPECT_EQ(Kind(r.objects[1]).type, FormText3D::kTypeCode);
  const Ao::ByObject<Ao::Poly> line(r.objects[2]);
  EXPECT_DOUBLE_EQ(FigurePoints(line.object.figureList)[1].x, 7);
  for (const char16_t* name : {u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12"})
    EXPECT_GE(g_LayerTable.FindName(name), 0) << tirk::platform::Utf16ToUtf8(name);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.boxes.back().text.find("ABC.B2D/X1"), std::string::npos);
}

}  // namespace

namespace {

// Hatch parameters: the base point is placed, the two offsets are not; the
// new axis points take the base point's height.
TEST_F(Drawing2d, HatchParametersOfARoomArea) {
  Drawing2dBytes d(21);
  d.Extents().Layers({{1, u"1", u"Eins", 0.5, 1.0}}).BeginObjects();
  d.I32(3).I32(8).I32(10).I32(4).I32(7).I32(1);
  d.Point(2, 3);
  d.Point(1, 0);
  d.Point(0, 0.5);
  d.I32(0).I32(8).I32(1).I32(1).Line(1, 0, 0, 1, 0).I32(0).I32(0);
  d.EndObjects().End();
  const Result r = ReadBytes(d.Data(), 10, 20);
  ASSERT_TRUE(r.ok) << r.value;
  const Ao::ByObject<Ao::FBVoll> room(r.objects[0]);
  int32_t origin = 0, ax = 0, ay = 0, type = 0, colour = 0;
  GETSCRPAR(room.object.hatch, origin, ax, ay, type, colour);
  EXPECT_EQ(type, 7);
  EXPECT_EQ(colour, 4);
  const Punkt3D o = P(origin), x = P(ax), y = P(ay);
  EXPECT_DOUBLE_EQ(o.x, 12);
  EXPECT_DOUBLE_EQ(o.y, 23);
  EXPECT_DOUBLE_EQ(o.z, 0.5);
  EXPECT_DOUBLE_EQ(x.x, 13);
  EXPECT_DOUBLE_EQ(x.y, 23);
  EXPECT_DOUBLE_EQ(y.x, 12);
  EXPECT_DOUBLE_EQ(y.y, 23.5);
  EXPECT_DOUBLE_EQ(y.z, 0.5);
}

// The merge rules for a matched layer: which side's attributes and
// switched-off state win, by whether each side is used.
TEST_F(Drawing2d, LayerImportMergeRules) {
  struct Case {
    int rule;
    bool documentUsed, drawingUsed, drawingOff;
    int32_t colour;  // the document layer's colour afterwards (it had 5, the drawing 7)
    bool off;
    bool added;      // an unmatched layer of the drawing is added
  };
  const std::vector<Case> cases = {
      {1, false, true, true, 7, true, true},   {1, false, false, true, 5, false, false},
      {1, true, true, true, 5, false, true},   {2, false, true, true, 5, true, true},
      {2, true, true, true, 5, false, true},   {3, true, false, true, 7, false, true},
      {3, false, false, true, 7, true, true},
  };
  for (const Case& c : cases) {
    ResetDrawingDocument();
    const int32_t target = AddLayer(u"3", u"Wand");
    ALayer& doc = *g_LayerTable.GetLayer(target);
    doc.colour = 5;
    g_LayerTable.SetUsed(target, c.documentUsed);
    ALayerTabelle source;
    ALayer a;
    a.name = u"3";
    a.colour = 7;
    if (c.drawingUsed) a.flags |= ALayer::kUsed;
    if (c.drawingOff) a.flags |= ALayer::kOff;
    source.Add(a);
    a.name = u"77";
    source.Add(a);
    const int32_t count = g_LayerTable.GetLayerCount();
    g_LayerTable.ImportLayers(source, 1, c.rule, nullptr);
    const std::string name = "rule " + std::to_string(c.rule) + (c.documentUsed ? " used" : "") +
                             (c.drawingUsed ? " drawing used" : "");
    EXPECT_EQ(g_LayerTable.GetLayer(target)->colour, c.colour) << name;
    EXPECT_EQ(g_LayerTable.IsOff(target) != 0, c.off) << name;
    EXPECT_EQ(g_LayerTable.GetLayerCount() > count, c.added) << name;
  }
}

TEST_F(Drawing2d, ImportByNamesNeedsTheNewestFormat) {
  TempFile file("names2d", ".2d");
  file.Put(Drawing2dBytes(20).Extents().End().Data());
  CadFile f(file.Path(), "rb");
  Zng2d z(&f);
  GetDrawingParameters().SetInt(5986, 2);
  EXPECT_EQ(z.TestLTabZng(), 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("ab Version 22.0"), std::string::npos);
  // A front part that cannot be read does not stop the import here.
  TempFile cut("names2d", ".2d");
  cut.Put(Drawing2dBytes(21).Extents().I32(8).I32(6).Data());
  CadFile g(cut.Path(), "rb");
  Zng2d y(&g);
  EXPECT_EQ(y.TestLTabZng(), 1);
  EXPECT_EQ(y.errorCode, 0);
}

}  // namespace

namespace {

// A wall's material name joins the material-name table though the wall is
// read past: bytes before version 20, UTF-16 from then on.
TEST_F(Drawing2d, MaterialOfAWallReadPastJoinsTheTable) {
  for (int32_t v : {16, 21}) {
    const std::u16string name = v == 16 ? u"KALKSTEIN" : u"BETON";
    Drawing2dBytes d(v);
    d.Extents().BeginObjects().I32(2).I32(10).I32(1);
    std::string bytes;
    for (char16_t c : name) {
      if (v >= 20) bytes += static_cast<char>(c & 0xff), bytes += static_cast<char>(c >> 8);
      else bytes += static_cast<char>(c);
    }
    bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
    d.I32(static_cast<int32_t>(bytes.size() / 4)).Raw(bytes);
    d.I32(2).I32(1).Line(1, 0, 0, 4, 0).I32(0).I32(1).Line(1, 0, 1, 4, 1).I32(0).I32(0);
    const int32_t before = MatTable::GetCount();
    const Result r = ReadBytes(d.EndObjects().End().Data());
    ASSERT_TRUE(r.ok) << v << ": " << r.value;
    EXPECT_EQ(MatTable::GetCount(), before + 1) << v;
    EXPECT_EQ(MatTable::FindOrAdd(name), before) << v;
    EXPECT_EQ(MatTable::GetCount(), before + 1) << v;
  }
}

}  // namespace

namespace {

// The insertion is one step: undo hides every new object, redo shows them.
TEST_F(Drawing2d, UndoTakesTheWholeInsertionBack) {
  const Result r = ReadBytes(EveryKind2d());
  ASSERT_TRUE(r.ok);
  int32_t result = -1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  for (int32_t obj : r.objects) EXPECT_EQ(OBJAKTIV(obj), 0);
  REDOAUSF(result);
  EXPECT_EQ(result, 0);
  for (int32_t obj : r.objects) EXPECT_EQ(OBJAKTIV(obj), 1);
}

}  // namespace

namespace {

// The point readers of dimension records: dimension entries append each
// point once along a chain, an angle dimension with a point not in this
// read gives nothing but is read whole; the layer heights of walls.
TEST_F(Drawing2d, KernelCallbacksReadWhatTheirRecordsHold) {
  Drawing2dBytes body(21);
  body.Line(0, 0, 0, 3, 0);                              // points 1 and 2
  body.I32(0).I32(0).I32(0).PointRef(0, 0, 1).I32(1).I32(2).I32(0).I32(0);  // entry 1 -> 2, no text
  body.I32(0).I32(0).I32(0).PointRef(0, 0, 2).I32(2).I32(1).I32(0).I32(0);  // entry 2 -> 1
  body.I32(0).I32(0).I32(0).I32(1).I32(2).I32(9).I32(1).I32(1).Text(0, 1, 1, "45").I32(0).I32(0).I32(0).I32(0);
  body.I32(4242);
  TempFile file("callbacks2d", ".2d");
  const std::string all = body.Data();
  // The body starts after the frame the builder wrote (magic, version, reserved).
  file.Put(all.substr(12));
  CadFile f(file.Path(), "rb");
  f.SetFormat(0, 21);
  Zng2d z(&f);
  PktMemNewStamp(1);
  PktMemSetCheck(0);
  f.ResetPunktNr();
  const int32_t line = z.ReadR2dFigur(1);
  ASSERT_GT(line, 0);
  int32_t points[4] = {}, texts[4] = {}, count = 0;
  z.ReadDimPoints(points, texts, count, 4, nullptr);
  ASSERT_EQ(count, 2);
  z.ReadDimPoints(points, texts, count, 4, nullptr);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(points[2], points[0]);
  int32_t angle[4] = {}, text = -7, n = -1;
  z.ReadWkPoints(angle, text, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(text, -7);
  EXPECT_EQ(f.ReadInt(), 4242);
  // Inside a symbol definition layers have no height.
  ALayer high;
  high.zMin = 2;
  high.zMax = 3;
  const int32_t l = z.layerTable->Add(high);
  double z1 = -1, z2 = -1;
  Z2DEBENEZ(l, z1, z2);
  EXPECT_DOUBLE_EQ(z1, 2);
  EXPECT_DOUBLE_EQ(z2, 3);
  z.symbolDepth = 1;
  Z2DEBENEZ(l, z1, z2);
  EXPECT_DOUBLE_EQ(z1, 0);
  EXPECT_DOUBLE_EQ(z2, 0);
  PktMemSetCheck(1);
  PktMemNewStamp(0);
}

}  // namespace

namespace {

// A dimension chain: its entries along the longest carrier line, in order
// of their place on it whatever the file's order; the first text belongs
// to no segment.
TEST_F(Drawing2d, DimensionChainAlongItsLongestCarrier) {
  Drawing2dBytes d(21);
  d.Extents().BeginObjects();
  d.I32(1).I32(1).Line(0, 10, 0, 4, 0);  // points 1 (10, 0) and 2 (4, 0)
  d.I32(1).I32(1).I32(1).I32(1).I32(0).PointRef(4, 0, 2);
  const int32_t origin = d.Point(0, 0);   // point 3
  d.I32(2).I32(7).I32(0).I32(1).I32(1);  // layer 0, style of one word: kind 1
  d.I32(1).Line(0, 0, -1, 2, -1).I32(1).Line(0, 0, -1, 10, -1).I32(0);
  // Each entry's text carries "ca " before its value.
  auto entry = [&](int32_t a, int32_t b, const char* text) {
    d.I32(9).I32(0).I32(0).I32(0).PointRef(0, 0, a).I32(a).I32(b).I32(0).I32(1).Text(0, 0, 2, text);
    d.I32(0).I32(0).I32(3).I32(0);
  };
  entry(1, 2, "ca 6,00");
  entry(2, origin, "ca 4,00");
  d.I32(0);
  Result r;
  ASSERT_TRUE(ReadsLastOfKind<Ao::MK>(d.EndObjects().End().Data(), 3, r));
  const Ao::ByObject<Ao::MK> mk(r.objects.back());
  const std::vector<int32_t> points = StoredInts(mk.object.fields[Ao::MK::kPoints], 8);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_DOUBLE_EQ(P(points[0]).x, 0);
  EXPECT_DOUBLE_EQ(P(points[1]).x, 4);
  EXPECT_DOUBLE_EQ(P(points[2]).x, 10);
  const std::vector<int32_t> texts = StoredInts(mk.object.fields[Ao::MK::kTexts], 8);
  ASSERT_EQ(texts.size(), 3u);
  // The text at the origin came first and is dropped; the one at 4 keeps
  // its text before the value and its place (0, 2): the segment runs on the
  // dimension line y = -1 from 0 to 4, whose middle (2, -1) is the default
  // place of a style without text distance.
  EXPECT_EQ(texts[0], 0);
  ASSERT_GT(texts[1], 0);
  EXPECT_EQ(texts[2], 0);
  BemText t;
  t.Load(texts[1], true);
  EXPECT_EQ(t.before, u"ca ");
  EXPECT_DOUBLE_EQ(t.along, -2);
  EXPECT_DOUBLE_EQ(t.across, 3);
  // Carrier figures are gone; only the two lines' polygons and the chain remain.
  for (int32_t obj : r.objects) EXPECT_EQ(OBJAKTIV(obj), 1);
}

}  // namespace

namespace {

// An angle dimension: vertex and legs from its carrier arc, its four
// measured points, its text's offset from the bisector point.
TEST_F(Drawing2d, AngleDimensionFromItsArcAndPoints) {
  Drawing2dBytes d = AnglePointsBytes();
  d.I32(2).I32(12).I32(0).I32(1).I32(0);  // layer 0, a style of one word
  d.I32(3).Arc(0, 1, 0, 0, 0, 0, 1).I32(0);
  const double h = std::sqrt(0.5);
  d.I32(18).I32(0).I32(0).I32(0).I32(1).I32(2).I32(1).I32(3);
  d.I32(1).Text(0, 1.5 * h, 1.5 * h, "ca 90").I32(0).I32(0).I32(3).I32(0);
  d.I32(0);
  Result r;
  ASSERT_TRUE(ReadsLastOfKind<Ao::WK>(d.EndObjects().End().Data(), 3, r));
  const Ao::ByObject<Ao::WK> wk(r.objects.back());
  EXPECT_EQ(StoredInts(wk.object.fields[Ao::WK::kPoints], 4).size(), 4u);
  ExpectTextPlace(wk.object.fields[Ao::WK::kText], 0.5, 0.0, 1e-9);
}

}  // namespace

namespace {

// A height mark: its marks along the carrier line with their numbers.
TEST_F(Drawing2d, HeightMarkAlongItsCarrierLine) {
  Drawing2dBytes d(21);
  d.Extents().BeginObjects();
  d.I32(1).I32(1).Line(0, 0, 0, 0, 3);  // points 1 (0, 0) and 2 (0, 3)
  d.I32(2).I32(11).I32(0).I32(1).I32(0);  // layer 0, a style of one word
  d.I32(1).Line(0, 0, -1, 0, 10).I32(0);
  for (int32_t mark = 1; mark <= 2; ++mark) {
    d.I32(17).I32(0).I32(mark * 10).I32(0);
    d.PointRef(2, mark == 1 ? 0 : 3, mark);
    d.I32(mark).I32(0).I32(0).I32(0).I32(0).I32(0);
  }
  d.I32(0);
  Result r;
  ASSERT_TRUE(ReadsLastOfKind<Ao::HK>(d.EndObjects().End().Data(), 2, r));
  const Ao::ByObject<Ao::HK> hk(r.objects.back());
  const std::vector<int32_t> points = StoredInts(hk.object.fields[Ao::HK::kPoints], 4);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(P(points[1]).y, 3);
  EXPECT_EQ(StoredInts(hk.object.fields[Ao::HK::kEntryCodes], 4), (std::vector<int32_t>{10, 20}));
}

}  // namespace
