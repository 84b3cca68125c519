// Dimension chains in the 2D drawing: associative to the points the
// geometry pass wrote, with their lines, one entry per value and the value
// texts.
#include "commands/DimensionInputTest.h"

#include "commands/CommandTable.h"
#include "commands/Export2DFile.h"
#include "commands/VirtualKeys.h"
#include "graphics/Export2DProgram.h"
#include "graphics/VisitorDump.h"
#include "graphics/VisitorView.h"
#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
#include "io/Zng2d.h"
#include "kernel/geometry.h"
#include "kernel/view_state.h"
#include "kernel/list_walkers.h"
#include "kernel/kernel_state.h"
#include "model/ALayerTabelle.h"
#include "model/AoBemassung.h"
#include "model/AoBogen4P.h"
#include "model/AoPoly.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/KernelAccess.h"
#include "model/FigureKernel.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "kernel/export2d_file.h"
#include "store/CadFile.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/TempFile.h"
#include "support/StoreyBand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

class ChainExportTest : public DimensionInputTest {
 protected:
  void SetUp() override {
    DimensionInputTest::SetUp();
    InstallModelDumpOps();
    SetParI(5066, 3);
  }
  d2::Drawing Export() { return ExportDrawing2D(dir / "kette.2d"); }
  // The number each written corner of the geometry got, by its coordinates.
  static std::map<std::pair<double, double>, std::vector<int32_t>> Written(const d2::Drawing& d) {
    std::map<std::pair<double, double>, std::vector<int32_t>> at;
    for (const d2::Element& e : d.elements)
      if (e.cls == 1)
        for (const d2::Point& p : e.figure.points) at[{p.x, p.y}].push_back(p.number);
    return at;
  }
  // The outline (10, 10), (40, 10), (40, 30), (25, 60) and a chain at y 75
  // over its corners (10, 10), (25, 60) and (40, 30).
  void MeasuredOutline() {
    Outline({{10, 10}, {40, 10}, {40, 30}, {25, 60}});
    Run(1241);
    Pick(20, 75);
    Pick(41, 29);
    Pick(11, 9);
    Pick(25, 61);
    Key(kCodeF1);
  }
  // After MeasuredOutline: an opening dimension in the chain's style (made
  // kind 6) over the outline's corners (10, 10) and (40, 10), its frame at
  // (10, 80) and its end at (40, 80); the handle of its own points.
  int32_t OpeningDimension() {
    int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
    GETMK(ReadObj(Chains()[0]).rec, layer, view, figures, style, own, dist, points, texts);
    int32_t words[31] = {}, n = 0;
    MEMGETI(style, words, 31, n);
    words[0] = (words[0] & ~0xff) | 6;
    int32_t fkStyle = 0;
    MEMPUTI(fkStyle, words, 31);
    int32_t measured[2] = {};
    for (int32_t obj : ListValues(GETOBJLIS())) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls != 1 || e.type != 1) continue;
      int32_t pen = 0, type = 0, ends[2] = {};
      GETLIN(e.rec, pen, type, ends);
      for (int32_t p : ends)
        if (At(p).y == 10 && (At(p).x == 10 || At(p).x == 40)) measured[At(p).x == 10 ? 0 : 1] = p;
    }
    EXPECT_GT(measured[0], 0);
    EXPECT_GT(measured[1], 0);
    const int32_t frame[4] = {PktMemNew(10, 80, 0), PktMemNew(11, 80, 0), PktMemNew(10, 81, 0),
                              PktMemNew(40, 80, 0)};
    int32_t ownPoints = 0, measuredPoints = 0, record = 0, obj = 0;
    MEMPUTI(ownPoints, frame, 4);
    MEMPUTI(measuredPoints, measured, 2);
    PUTFK(record, 1, 0, fkStyle, ownPoints, measuredPoints, 0);
    NEWOBJ(obj, Ao::FK::kObjClass, Ao::FK::kTypeCode, 1, record);
    ADDOBJ(obj);
    return ownPoints;
  }
  TempDir dir{"export2d_chain"};
};

double ValueOf(const std::u16string& text) {
  std::string s(text.begin(), text.end());
  for (char& c : s)
    if (c == ',') c = '.';
  return std::stod(s);
}

TEST_F(ChainExportTest, AChainRefersToTheWrittenCornersAndCarriesItsValues) {
  MeasuredOutline();
  ASSERT_EQ(Chains().size(), 1u);
  const d2::Drawing d = Export();
  const auto at = Written(d);
  std::vector<const d2::Element*> chains;
  for (const d2::Element& e : d.elements)
    if (e.cls == 2 && e.kind == 7) chains.push_back(&e);
  ASSERT_EQ(chains.size(), 1u);
  const d2::Dimension& c = chains[0]->dimension;
  EXPECT_EQ(c.style.size(), 31u);
  // The dimension line from the first to the last corner's position at y 75.
  ASSERT_GE(c.figures.size(), 1u);
  EXPECT_EQ(c.figures[0].kind, 1);
  EXPECT_NEAR(c.figures[0].points[0].y, 75, 1e-9);
  EXPECT_NEAR(std::fabs(c.figures[0].points[1].x - c.figures[0].points[0].x), 30, 1e-9);
  // Two segments, 15 each: corners (10, 10), (25, 60), (40, 30) in order.
  ASSERT_EQ(c.entries.size(), 2u);
  const std::pair<double, double> corners[3] = {{10, 10}, {25, 60}, {40, 30}};
  int32_t previous = c.figures[0].points[0].number;
  for (size_t j = 0; j < 2; ++j) {
    const d2::DimensionEntry& e = c.entries[j];
    EXPECT_EQ(e.kind, 9);
    ASSERT_EQ(e.numbers.size(), 3u);
    for (int k = 0; k < 2; ++k) {
      const auto& numbers = at.at(corners[j + k]);
      EXPECT_NE(std::find(numbers.begin(), numbers.end(), e.numbers[k]), numbers.end()) << j << " " << k;
    }
    EXPECT_EQ(e.numbers[2], previous);
    previous = e.position.number;
    EXPECT_NEAR(e.position.x, corners[j + 1].first, 1e-9);
    ASSERT_EQ(e.texts.line.kind, 8);
    EXPECT_NEAR(ValueOf(e.texts.line.text), 15.0, 1e-9);
    EXPECT_EQ(e.texts.below.kind, 0);
  }
}

TEST_F(ChainExportTest, AChainWithoutWrittenPointsIsLeftOut) {
  Outline({{10, 10}, {40, 10}});
  Run(1241);
  Pick(20, 75);
  Pick(11, 9);
  Pick(41, 11);
  Key(kCodeF1);
  ASSERT_EQ(Chains().size(), 1u);
  // The measured line made invisible (pen 0): the drawing holds none of the
  // chain's points.
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    const ObjEntry e = ReadObj(obj);
    if (e.cls != 1 || e.type != 1) continue;
    int32_t pen = 0, type = 0, ends[2] = {};
    GETLIN(e.rec, pen, type, ends);
    Records().updLine(e.rec, 0, type, ends);
  }
  const d2::Drawing d = Export();
  for (const d2::Element& e : d.elements) EXPECT_FALSE(e.cls == 2 && e.kind == 7);
}

TEST_F(ChainExportTest, HeightMarksReferToTheWrittenCornersWithTheirHeights) {
  // As the height-mark input makes them: corners (10, 10), (25, 60),
  // (40, 10), the reference line upwards at x = 90, base height 2.5.
  Outline({{10, 10}, {25, 60}, {40, 10}});
  SetParI(5321, 5);
  SetParI(5334, 1);
  SetParI(5390, 2);
  SetPar(5335, 2.5);
  SetParI(5322, 2);
  Run(1241);
  Pick(80, 30);
  Pick(10.5, 10.5);
  Pick(25.5, 60.5);
  Pick(40.5, 10.5);
  Key(kCodeF1);
  Pick(90, 0);
  Key(kCodeF1);
  Key(kCodeF1);
  ASSERT_EQ(Objects(12).size(), 1u);
  const d2::Drawing d = Export();
  const auto at = Written(d);
  const d2::Element* marks = nullptr;
  for (const d2::Element& e : d.elements)
    if (e.cls == 2 && e.kind == 11) marks = &e;
  ASSERT_NE(marks, nullptr);
  const d2::Dimension& m = marks->dimension;
  ASSERT_EQ(m.style.size(), 19u);
  float base = 0, scale = 0;
  std::memcpy(&base, reinterpret_cast<const char*>(m.style.data()) + 64, 4);
  std::memcpy(&scale, reinterpret_cast<const char*>(m.style.data()) + 60, 4);
  EXPECT_FLOAT_EQ(base, 2.5f);  // raised by the first mark's height, 0
  if (scale == 0) scale = 1;
  // The reference line, then one mark per corner at its height on the line.
  ASSERT_EQ(m.figures.size(), 1u);
  EXPECT_NEAR(m.figures[0].points[0].x, 90, 1e-9);
  const std::pair<double, double> corners[3] = {{10, 10}, {25, 60}, {40, 10}};
  ASSERT_EQ(m.entries.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const d2::DimensionEntry& e = m.entries[i];
    EXPECT_EQ(e.kind, 17);
    const auto& numbers = at.at(corners[i]);
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), e.numbers[0]), numbers.end()) << i;
    EXPECT_NEAR(e.position.x, 90, 1e-9);
    EXPECT_NEAR(e.position.y, corners[i].second, 1e-9);
    ASSERT_EQ(e.texts.line.kind, 8);
    std::u16string text = e.texts.line.text;
    ASSERT_FALSE(text.empty());
    if (text[0] == u'+' || text[0] == u'\u00B1') text.erase(0, 1);
    EXPECT_NEAR(ValueOf(text), (corners[i].second - 10) / scale + 2.5, 1e-9) << i;
  }
}

TEST_F(ChainExportTest, AnAngleDimensionRefersToTheEndsOfItsLegs) {
  // Two lines from (50, 50) at 0 and 60 degrees; the 60 degree angle between them.
  constexpr double kPi = 3.14159265358979323846;
  SetParI(5321, 6);
  const auto dir = [&](double deg, double r) {
    return XY{50 + r * std::cos(deg * kPi / 180), 50 + r * std::sin(deg * kPi / 180)};
  };
  for (double deg : {0.0, 60.0}) Outline({dir(deg + 180, 15), dir(deg, 40)});
  Run(1241);
  const XY p1 = dir(0, 30), p2 = dir(60, 30), r = dir(30, 25);
  Pick(p1.x, p1.y);
  Pick(p2.x, p2.y);
  Pick(r.x, r.y);
  Pick(5, 95);
  ASSERT_EQ(Objects(13).size(), 1u);
  const d2::Drawing d = Export();
  const auto at = Written(d);
  const d2::Element* angle = nullptr;
  for (const d2::Element& e : d.elements)
    if (e.cls == 2 && e.kind == 12) angle = &e;
  ASSERT_NE(angle, nullptr);
  const d2::Dimension& a = angle->dimension;
  EXPECT_EQ(a.style.size(), 15u);
  // The arc about the vertex from the first leg to the second.
  ASSERT_GE(a.figures.size(), 1u);
  const d2::Figure& arc = a.figures[0];
  EXPECT_EQ(arc.kind, 3);
  EXPECT_NEAR(arc.points[1].x, 50, 1e-9);
  EXPECT_NEAR(arc.points[1].y, 50, 1e-9);
  const double a0 = std::atan2(arc.points[0].y - 50, arc.points[0].x - 50);
  const double a1 = std::atan2(arc.points[2].y - 50, arc.points[2].x - 50);
  EXPECT_NEAR((a1 - a0) * 180 / kPi, 60, 1e-9);
  // One angle entry over the four written ends of the two lines.
  ASSERT_EQ(a.entries.size(), 1u);
  const d2::DimensionEntry& e = a.entries[0];
  EXPECT_EQ(e.kind, 18);
  EXPECT_EQ(e.lineType, 1);
  ASSERT_EQ(e.numbers.size(), 4u);
  std::set<int32_t> ends;
  for (const XY& p : {dir(180, 15), dir(0, 40), dir(240, 15), dir(60, 40)}) {
    // The written coordinates of the ends, matched to the nearest written point.
    for (const auto& [xy, numbers] : at)
      if (std::hypot(xy.first - p.x, xy.second - p.y) < 1e-6) ends.insert(numbers.begin(), numbers.end());
  }
  for (int32_t n : e.numbers) EXPECT_TRUE(ends.count(n)) << n;
  ASSERT_EQ(e.texts.line.kind, 8);
  std::u16string text = e.texts.line.text;
  ASSERT_FALSE(text.empty());
  if (text.back() == u'\u00B0') text.pop_back();
  EXPECT_NEAR(ValueOf(text), 60.0, 1e-6);
}

TEST_F(ChainExportTest, AnArcLengthChainRefersToItsWrittenCentreAndArcPoints) {
  // A quarter arc of radius 20 about (50, 50) and a point at 60 degrees;
  // the chain's arc at radius 30.
  constexpr double kPi = 3.14159265358979323846;
  const int32_t pts[3] = {PktMemNew(70, 50, 0), PktMemNew(50, 50, 0), PktMemNew(50, 70, 0)};
  int32_t arc = 0;
  PUTFIG(3, 1, 1, pts, 0, arc);
  ADDOBJ(arc);
  const double a60 = 60 * kPi / 180;
  Outline({{50 + 40 * std::cos(a60), 50 + 40 * std::sin(a60)}, {50 + 45 * std::cos(a60), 50 + 45 * std::sin(a60)}});
  SetParI(5321, 7);
  SetParI(5436, 1);
  SetParI(5326, 1);
  SetPar(5329, 200);
  SetPar(5339, 500);
  Run(1241);
  Pick(50 + 20 * std::cos(kPi / 18), 50 + 20 * std::sin(kPi / 18));
  Pick(50 + 30 * std::cos(kPi / 4), 50 + 30 * std::sin(kPi / 4));
  Pick(50 + 40 * std::cos(a60), 50 + 40 * std::sin(a60));
  Key(kCodeF1);
  ASSERT_EQ(Objects(14).size(), 1u);
  const d2::Drawing d = Export();
  const auto at = Written(d);
  const d2::Element* chain = nullptr;
  for (const d2::Element& e : d.elements)
    if (e.cls == 2 && e.kind == 7) chain = &e;
  ASSERT_NE(chain, nullptr);
  const d2::Dimension& c = chain->dimension;
  ASSERT_EQ(c.style.size(), 31u);
  // Style word 8 names the written centre.
  const auto& centre = at.at({50, 50});
  EXPECT_NE(std::find(centre.begin(), centre.end(), c.style[2]), centre.end());
  // The arc at the chain's radius about the centre, from 0 to 90 degrees.
  ASSERT_EQ(c.figures.size(), 1u);
  const d2::Figure& f = c.figures[0];
  EXPECT_EQ(f.kind, 3);
  EXPECT_NEAR(f.points[1].x, 50, 1e-9);
  EXPECT_NEAR(std::hypot(f.points[0].x - 50, f.points[0].y - 50), 30, 1e-9);
  EXPECT_NEAR(f.points[0].y, 50, 1e-9);
  EXPECT_NEAR(f.points[2].x, 50, 1e-9);
  // Two segments: 60 and 30 degrees of the radius-20 arc.
  ASSERT_EQ(c.entries.size(), 2u);
  const double want[2] = {20 * a60, 20 * kPi / 6};
  int32_t previous = f.points[0].number;
  for (size_t j = 0; j < 2; ++j) {
    const d2::DimensionEntry& e = c.entries[j];
    EXPECT_EQ(e.kind, 9);
    EXPECT_EQ(e.numbers[2], previous);
    previous = e.position.number;
    EXPECT_NEAR(std::hypot(e.position.x - 50, e.position.y - 50), 30, 1e-9);
    ASSERT_EQ(e.texts.line.kind, 8);
    EXPECT_EQ(e.texts.line.flags & 0x20, 0x20);
    const double shown = ValueOf(e.texts.line.text);
    EXPECT_NEAR(shown, want[j], 0.01) << j;
  }
}

// A small drawing through the export and back through the drawing reader
// into an emptied document: lines, an arc and a line of a polygon on a
// layer of their own, a text on a third layer and a chain measuring the
// lines come back at the same places, on layers of the same names, with
// the same text and the chain's values.
// An opening dimension over two written corners: its line from its origin
// to its end and one segment over both corners with the length between
// them; read back, it is an opening dimension over the same corners.
// A chain that belongs to a block is written by the dimension pass as
// well: in the floor plan and in a view.
TEST_F(ChainExportTest, AChainInsideABlockIsWrittenToo) {
  MeasuredOutline();
  ASSERT_EQ(Chains().size(), 1u);
  const int32_t chain = Chains()[0];
  int32_t list = GETOBJLIS();
  REMLIS(list, chain);
  SETOBJLIS(list);
  int32_t block = 0;
  PUTVBLK(block, LISPUSH(0, chain), 0, 0, 0, 0);
  ADDOBJ(block);
  for (const int32_t kind : {8, 0}) {
    SCOPED_TRACE(kind);
    CALLG.view.kind = kind;
    const d2::Drawing d = Export();
    int chains = 0;
    for (const d2::Element& e : d.elements) chains += e.cls == 2 && e.kind == 7 ? 1 : 0;
    EXPECT_EQ(chains, 1);
  }
}

TEST_F(ChainExportTest, AnOpeningDimensionRefersToItsTwoWrittenCorners) {
  MeasuredOutline();
  ASSERT_EQ(Chains().size(), 1u);
  OpeningDimension();

  const d2::Drawing d = Export();
  const auto at = Written(d);
  const d2::Dimension* fk = nullptr;
  for (const d2::Element& e : d.elements)
    if (e.cls == 2 && e.kind == 7 && !e.dimension.style.empty() && (e.dimension.style[0] & 0xff) == 6)
      fk = &e.dimension;
  ASSERT_NE(fk, nullptr);
  ASSERT_EQ(fk->figures.size(), 1u);
  ASSERT_EQ(fk->figures[0].points.size(), 2u);
  EXPECT_NEAR(fk->figures[0].points[0].x, 10, 1e-9);
  EXPECT_NEAR(fk->figures[0].points[1].x, 40, 1e-9);
  EXPECT_NEAR(fk->figures[0].points[0].y, 80, 1e-9);
  ASSERT_EQ(fk->entries.size(), 1u);
  const d2::DimensionEntry& entry = fk->entries[0];
  ASSERT_EQ(entry.numbers.size(), 3u);
  const auto& first = at.at({10.0, 10.0});
  const auto& second = at.at({40.0, 10.0});
  EXPECT_NE(std::find(first.begin(), first.end(), entry.numbers[0]), first.end());
  EXPECT_NE(std::find(second.begin(), second.end(), entry.numbers[1]), second.end());
  EXPECT_EQ(entry.numbers[2], fk->figures[0].points[0].number);
  EXPECT_NEAR(entry.position.x, 40, 1e-9);
  ASSERT_EQ(entry.texts.line.kind, 8);
  EXPECT_NEAR(ValueOf(entry.texts.line.text), 30.0, 1e-9);

  ResetDrawingDocument();
  const DrawingFileResult read = InsertDrawing2d(dir / "kette.2d", 0, 0);
  ASSERT_EQ(read.code, 0) << read.value;
  const std::vector<int32_t> dimensions = Objects(Ao::FK::kTypeCode);
  ASSERT_EQ(dimensions.size(), 1u);
  int32_t fkLayer = 0, att5 = 0, readStyle = 0, readOwn = 0, readMeasured = 0, text = 0;
  GETFK(ReadObj(dimensions[0]).rec, fkLayer, att5, readStyle, readOwn, readMeasured, text);
  int32_t back[2] = {}, count = 0;
  MEMGETI(readMeasured, back, 2, count);
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(At(back[0]).x, 10, 1e-9);
  EXPECT_NEAR(At(back[1]).x, 40, 1e-9);
  EXPECT_NEAR(At(back[1]).y, 10, 1e-9);
}

// A dimension belongs to the height of its first point: with the storey
// height range of the display on, a chain and an opening dimension lifted
// into the storey above are left out, though the corners they measure are
// written; without the range, or where they lie in it, they are written.
TEST_F(ChainExportTest, DimensionsOutsideTheHeightRangeAreLeftOut) {
  MeasuredOutline();
  ASSERT_EQ(Chains().size(), 1u);
  int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
  GETMK(ReadObj(Chains()[0]).rec, layer, view, figures, style, own, dist, points, texts);
  const int32_t fkOwn = OpeningDimension();
  // Both dimensions' own points at the height z.
  const auto lift = [&](double z) {
    for (const int32_t handle : {own, fkOwn}) {
      int32_t def[5] = {}, count = 0;
      MEMGETI(handle, def, 5, count);
      for (int32_t i = 0; i < count; ++i) PktMemSet(def[i], At(def[i]).x, At(def[i]).y, z);
    }
  };
  // In the storey height range of the display, or in the floor plan of the
  // storey from -1 to 2.
  const auto dimensions = [&](bool ranged, bool plan = false) {
    const StoreyHeightRange saved = CurrentStoreyHeightRange();
    SetStoreyBand({ranged ? 1 : 0, -1.0, 2.0});
    const KernelView view = CALLG.view;
    if (plan) {
      CALLG.view.kind = 8;
      CALLG.view.lowerLimit = -1.0;
      CALLG.view.upperLimit = 2.0;
      SETTIEF();
    }
    const d2::Drawing d = Export();
    CALLG.view = view;
    SETTIEF();
    SetStoreyBand(saved);
    size_t found = 0;
    for (const d2::Element& e : d.elements) found += e.cls == 2 && e.kind == 7;
    EXPECT_FALSE(Written(d).empty());
    return found;
  };
  EXPECT_EQ(dimensions(true), 2u) << "in the range";
  EXPECT_EQ(dimensions(false, true), 2u) << "in the floor plan's storey";
  lift(5.0);
  EXPECT_EQ(dimensions(true), 0u) << "above the range";
  EXPECT_EQ(dimensions(false, true), 0u) << "in the floor plan of the storey below";
  EXPECT_EQ(dimensions(false), 2u) << "without a range";
}

TEST_F(ChainExportTest, ADrawingReadsBackWithItsGeometryTextsAndValues) {
  // The polygon on layer 1: a line and a quarter circle about (60, 20) of
  // radius 10 by four points at equal steps.
  const double pi = std::acos(-1.0);
  int32_t figures = 0;
  {
    const int32_t ends[2] = {PktMemNew(70, 20, 0), PktMemNew(80, 20, 0)};
    int32_t line = 0;
    PUTLIN(line, 1, 1, ends);
    LISAPPEND(figures, line);
    int32_t four[4];
    for (int i = 0; i < 4; ++i)
      four[i] = PktMemNew(60 + 10 * std::cos(i * pi / 6), 20 + 10 * std::sin(i * pi / 6), 0);
    int32_t arc = 0;
    PUTBOGEN4P(arc, 1, 1, four);
    LISAPPEND(figures, arc);
    int32_t poly = 0;
    PUTPOLY(poly, 1, figures, 0, 0);
    ADDOBJ(poly);
  }
  // The text on layer 2, anchored at (12, 80).
  {
    const double at[6][2] = {{10, 80}, {20, 80}, {20, 82}, {10, 82}, {12, 80}, {11, 80}};
    int32_t points[6];
    for (int i = 0; i < 6; ++i) points[i] = PktMemNew(at[i][0], at[i][1], 0);
    const std::u16string chars = u"Küche";
    Ao::Text t;
    t.StoreChars(chars);
    int32_t text = 0, list = 0, set = 0;
    PUTTEXTOBJ(text, 3, 2, 1, 0, 0.25, points, 6, 0, static_cast<int32_t>(chars.size()), t.chars, t.wordCount);
    LISAPPEND(list, text);
    PUTETXT(set, 2, list, 0);
    ADDOBJ(set);
  }
  MeasuredOutline();
  ASSERT_EQ(Chains().size(), 1u);
  const Chain before = Read(Chains()[0]);
  const std::u16string polyLayer = g_CurLayerTable->GetLayer(1)->name, textLayer = g_CurLayerTable->GetLayer(2)->name;

  const d2::Drawing d = Export();
  std::vector<double> fileValues;
  for (const d2::Element& e : d.elements)
    if (e.cls == 2 && e.kind == 7)
      for (const d2::DimensionEntry& entry : e.dimension.entries) fileValues.push_back(ValueOf(entry.texts.line.text));
  ASSERT_EQ(fileValues.size(), 2u);

  // Layers matched by their numbers (the import's default).
  GetDrawingParameters().SetInt(5986, 1);
  ResetDrawingDocument();
  const DrawingFileResult read = InsertDrawing2d(dir / "kette.2d", 0, 0);
  ASSERT_EQ(read.code, 0) << read.value;
  auto layerName = [](int32_t layer) {
    const ALayer* l = g_CurLayerTable->GetLayer(layer);
    return l ? l->name : std::u16string(u"?");
  };
  auto near = [](const XY& a, double x, double y) { return std::fabs(a.x - x) <= 1e-9 && std::fabs(a.y - y) <= 1e-9; };

  std::vector<std::pair<XY, XY>> lines;  // of the polygons on the lines' layer
  int32_t texts = 0;
  std::vector<XY> arcPoints;  // of the pieces the arc became
  for (int32_t obj : ListValues(GETOBJLIS())) {
    const ObjEntry e = ReadObj(obj);
    if (e.cls == Ao::Poly::kObjClass && e.type == Ao::Poly::kTypeCode) {
      int32_t layer = 0, list = 0, view = 0, extra = 0;
      GETPOLY(e.rec, layer, list, view, extra);
      for (int32_t fig : ListValues(list)) {
        const ObjEntry f = ReadObj(fig);
        if (f.type == Ao::Line::kTypeCode) {
          int32_t pen = 0, type = 0, ends[2] = {};
          GETLIN(f.rec, pen, type, ends);
          lines.push_back({At(ends[0]), At(ends[1])});
          if (near(At(ends[0]), 70, 20) || near(At(ends[1]), 70, 20)) {
            EXPECT_EQ(layerName(layer), polyLayer);
          }
        } else if (f.type == Ao::Bogen4P::kTypeCode) {
          EXPECT_EQ(layerName(layer), polyLayer);
          int32_t pen = 0, type = 0, four[4] = {};
          GETBOGEN4P(f.rec, pen, type, four);
          for (int32_t p : four) {
            arcPoints.push_back(At(p));
            EXPECT_NEAR(std::hypot(At(p).x - 60, At(p).y - 20), 10, 1e-9);
          }
        }
      }
    } else if (e.cls == 2 && e.type == Ao::ETxt::kTypeCode) {
      ++texts;
      const Ao::ByObject<Ao::ETxt> set(obj);
      EXPECT_EQ(layerName(set.object.layer), textLayer);
      const std::vector<int32_t> members = ListValues(set.object.figureList);
      ASSERT_EQ(members.size(), 1u);
      const Ao::ByHandle<Ao::Text> text(ReadObj(members[0]).rec);
      EXPECT_EQ(text.object.String(), u"Küche");
      int32_t pen = 0, font = 0, just = 0, scale = 0, flags = 0, length = 0, chars = 0, words = 0;
      double spacing = 0;
      int32_t points[6] = {};
      GETTEXT(ReadObj(members[0]).rec, pen, font, just, scale, spacing, points, 6, flags, length, chars, words);
      EXPECT_TRUE(near(At(points[0]), 12, 80)) << At(points[0]).x << " " << At(points[0]).y;
    }
  }
  EXPECT_EQ(texts, 1);
  // The arc's pieces run from its start to its end and stay within it.
  ASSERT_FALSE(arcPoints.empty());
  for (const XY end : {XY{70, 20}, XY{60, 30}})
    EXPECT_TRUE(std::any_of(arcPoints.begin(), arcPoints.end(), [&](const XY& p) { return near(p, end.x, end.y); }))
        << end.x;
  for (const XY& p : arcPoints) EXPECT_TRUE(p.x >= 60 - 1e-9 && p.y >= 20 - 1e-9) << p.x << " " << p.y;
  // The outline's three lines and the polygon's line, each once.
  const XY expected[4][2] = {{{10, 10}, {40, 10}}, {{40, 10}, {40, 30}}, {{40, 30}, {25, 60}}, {{70, 20}, {80, 20}}};
  EXPECT_EQ(lines.size(), 4u);
  for (const auto& ends : expected) {
    const XY a = ends[0], b = ends[1];
    const auto hit = std::count_if(lines.begin(), lines.end(), [&](const std::pair<XY, XY>& l) {
      return (near(l.first, a.x, a.y) && near(l.second, b.x, b.y)) || (near(l.first, b.x, b.y) && near(l.second, a.x, a.y));
    });
    EXPECT_EQ(hit, 1) << a.x << "," << a.y << " " << b.x << "," << b.y;
  }
  // The chain: the same corners measured, the file's values between them.
  ASSERT_EQ(Chains().size(), 1u);
  const Chain after = Read(Chains()[0]);
  ASSERT_EQ(after.measured.size(), before.measured.size());
  for (size_t i = 0; i < before.measured.size(); ++i)
    EXPECT_TRUE(near(after.measured[i], before.measured[i].x, before.measured[i].y)) << i;
  ASSERT_EQ(after.positions.size(), 3u);
  for (size_t j = 0; j < 2; ++j)
    EXPECT_NEAR(std::fabs(after.positions[j + 1] - after.positions[j]), fileValues[j], 1e-9) << j;
  EXPECT_NEAR(after.lineStart.y, 75, 1e-9);
}

}  // namespace
