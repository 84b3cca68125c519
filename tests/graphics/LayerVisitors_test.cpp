#include "graphics/VisitorBibSymMark.h"
#include "graphics/VisitorLTypMark.h"
#include "graphics/VisitorLayerAus.h"
#include "graphics/VisitorLayerMapping.h"
#include "graphics/VisitorLayerVerwendet.h"
#include "graphics/VisitorPktMark.h"

#include "graphics/LayerKernelServices.h"
#include "graphics/ScreenStartup.h"
#include "kernel/element_list.h"
#include "kernel/line_types.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "model/AoBemassung.h"
#include "model/AoLine.h"
#include "model/AoWand.h"
#include "model/AoWandDB.h"
#include "model/ModelState.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "support/ListValues.h"
#include "tests/graphics/ScreenModelTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int32_t Line3(double x1, double y1, double x2, double y2, int32_t lineType) {
  int32_t obj = 0;
  const int32_t points[2] = {PktMemNew(x1, y1, 0), PktMemNew(x2, y2, 0)};
  PUTLIN(obj, 1, lineType, points);
  return obj;
}

int32_t WallOnLayer(int32_t layer, int32_t lineType = 1) {
  const int32_t edges[1] = {LISPUSH(0, Line3(0, 0, 10, 0, lineType))};
  int32_t obj = 0;
  PUTWAND(obj, layer, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
  return obj;
}

int32_t OpeningOnLayer(int32_t layer) {
  int32_t obj = 0;
  PUTWANDDB(obj, layer, 3, 0, 0);
  return obj;
}

int32_t ListOf(const std::vector<int32_t>& objects) {
  int32_t list = 0;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) list = LISPUSH(list, *it);
  return list;
}

// Records every reference the walked objects report.
class ReferenceRecorder : public VisitorDump {
 public:
  int32_t Accept(ObjRef& r) override {
    const int32_t accepted = VisitorDump::Accept(r);
    if (accepted) accepts.push_back(r.objectNumber);
    return accepted;
  }
  void VisitLayerRef(Ao::OTyp*, int16_t& layer) override { layers.push_back(layer); }
  void VisitLTypRef(Ao::OTyp*, int16_t& lineType) override { lineTypes.push_back(lineType); }
  void VisitPointRef(int32_t point) override { points.push_back(point); }
  std::vector<int32_t> accepts, layers, lineTypes, points;
};

class LayerVisitorsTest : public ScreenModelTest {
 protected:
  void SetUp() override {
    ScreenModelTest::SetUp();
    OBJLISRESET();
    for (int i = 0; i < 5; ++i) g_LayerTable.Add(ALayer());
    previousTable = g_CurLayerTable;
    g_CurLayerTable = &g_LayerTable;
    SetLineTypeServices(&lineTypes);
  }
  void TearDown() override {
    g_CurLayerTable = previousTable;
    g_LayerTable.Reset();
    SetLineTypeServices(nullptr);
    ScreenModelTest::TearDown();
  }
  ALayerTabelle* previousTable = nullptr;
  // The stand-in's marks and numbering, fresh for each test.
  LineTypeServices lineTypes;
};

TEST_F(LayerVisitorsTest, TheReferenceWalkReportsHiddenLayersAndTheMembersOfElements) {
  const int32_t off = WallOnLayer(~3, 7), on = WallOnLayer(2, 40);
  ReferenceRecorder v;
  v.Run(ListOf({off, on}), 0);
  EXPECT_EQ(v.layers, (std::vector<int32_t>{~3, 2}));
  // The walls' edge lines report their line types and their two points.
  EXPECT_EQ(v.lineTypes, (std::vector<int32_t>{7, 40}));
  EXPECT_EQ(v.points.size(), 4u);
  EXPECT_EQ(v.RunDepth(), 0);
}

TEST_F(LayerVisitorsTest, ThePointsOfTheObjectsAreTaggedUnderTheCurrentStamp) {
  const int32_t wall = WallOnLayer(~1);
  const int32_t loose = PktMemNew(5, 5, 5);
  PktMemNewStamp(0);
  VisitorPktMark v;
  v.Run(ListOf({wall}), 0);
  ReferenceRecorder points;
  points.Run(ListOf({wall}), 0);
  ASSERT_EQ(points.points.size(), 2u);
  for (int32_t p : points.points) EXPECT_EQ(PktMemGetTag(p, nullptr, 1), 1) << p;
  EXPECT_NE(PktMemGetTag(loose, nullptr, 1), 1);
}

// After the points of a choice are tagged, a dimension that measures a
// point outside the choice fails the test; anything else passes.
TEST_F(LayerVisitorsTest, ADimensionWithAPointOutsideTheTaggedChoiceFails) {
  const int32_t wall = WallOnLayer(1);
  ReferenceRecorder points;
  points.Run(ListOf({wall}), 0);
  ASSERT_EQ(points.points.size(), 2u);
  const int32_t outside = PktMemNew(20, 0, 0);
  const auto dimension = [](std::vector<int32_t> measured) {
    int32_t array = 0, handle = 0, obj = 0;
    MEMPUTI(array, measured.data(), static_cast<int32_t>(measured.size()));
    PUTFK(handle, 1, 0, 0, 0, array, 0);
    NEWOBJ(obj, 2, 15, 1, handle);
    return obj;
  };
  const int32_t inside = dimension({points.points[0], points.points[1]});
  const int32_t reaching = dimension({points.points[0], outside});
  PktMemNewStamp(0);
  VisitorPktMark mark;
  mark.Run(ListOf({wall, inside, reaching}), 0);
  VisitorBemaTest test;
  EXPECT_EQ(test.Test(inside), 1);
  EXPECT_EQ(test.Test(reaching), 0);
  EXPECT_EQ(test.Test(wall), 1) << "no dimension";
  EXPECT_EQ(test.Test(inside), 1) << "the flag starts anew with every test";
}

TEST_F(LayerVisitorsTest, ASymbolDefinitionIsWalkedOncePerRunAndItsMarkIsGoneAfterwards) {
  const uint8_t record[12] = {};
  int32_t definition = 0;
  NEWOBJ(definition, 4, 1, 1, MemPutBytes(record, sizeof record));
  const int32_t list = ListOf({definition, definition});
  for (int32_t once : {1, 0}) {
    ReferenceRecorder v;
    v.SetLibraryFlag(once);
    v.Run(list, 0);
    EXPECT_EQ(v.accepts.size(), once ? 1u : 2u) << once;
    EXPECT_EQ(IdxMemIsMarked(definition), 0) << once;
  }
}

TEST_F(LayerVisitorsTest, TheSymbolDefinitionsInUseAreCollectedOnce) {
  const uint8_t record[12] = {};
  int32_t first = 0, second = 0;
  NEWOBJ(first, 4, 1, 1, MemPutBytes(record, sizeof record));
  NEWOBJ(second, 4, 1, 1, MemPutBytes(record, sizeof record));
  const int32_t wall = WallOnLayer(1);
  VisitorBibSymMark v;
  v.Run(ListOf({first, wall, first}), 0);
  EXPECT_EQ(ListValues(v.Collected()), (std::vector<int32_t>{first}));
  // A second run adds only what is not collected yet.
  v.Run(ListOf({second, first}), 0);
  EXPECT_EQ(ListValues(v.Collected()), (std::vector<int32_t>{second, first}));
  EXPECT_EQ(IdxMemIsMarked(first) + IdxMemIsMarked(second), 0);
}

TEST_F(LayerVisitorsTest, LineTypesAreMarkedAndRenumbered) {
  const int32_t wall = WallOnLayer(1, 40);
  const int32_t list = ListOf({wall, WallOnLayer(1, 5)});
  int32_t mode = 1;
  MarkLineTypes(list, mode);
  EXPECT_EQ(LTypIsUsed(40), 1);
  EXPECT_EQ(LTypIsUsed(5), 1);
  EXPECT_EQ(LTypIsUsed(1), 0);

  LineTypes().LTypTableSetMap(40, 34);
  mode = 2;
  MarkLineTypes(list, mode);
  ReferenceRecorder v;
  v.Run(list, 0);
  EXPECT_EQ(v.lineTypes, (std::vector<int32_t>{34, 5}));
  mode = 3;  // no such mode: nothing
  MarkLineTypes(list, mode);
}

TEST_F(LayerVisitorsTest, LineTypeNumbersAfterCompaction) {
  LineTypes().LTypTableSetMap(33, 35);
  LineTypes().LTypTableSetMap(34, 0);
  const struct {
    int32_t in, out;
  } cases[] = {{-4, -4}, {0, 0}, {1, 1}, {32, 32}, {33, 35}, {34, 1}, {256, 256}, {257, 1}};
  for (const auto& c : cases) EXPECT_EQ(LTYPMAP(c.in), c.out) << c.in;
}

TEST_F(LayerVisitorsTest, UsedLayersAfterTheRecount) {
  for (int32_t obj : {WallOnLayer(~1), WallOnLayer(2), WallOnLayer(~4), WallOnLayer(4), OpeningOnLayer(3)}) ADDOBJ(obj);
  g_LayerTable.SetVisibleMark(1, 1);
  g_LayerTable.SetUsed(0, 1);
  g_LayerTable.SetUsedIndirectly(0, 1);
  EBENVERW();
  // Layer 1 holds only a switched-off element: used and off, not visible.
  EXPECT_TRUE(g_LayerTable.IsUsed(1));
  EXPECT_TRUE(g_LayerTable.IsOff(1));
  EXPECT_FALSE(g_LayerTable.HasVisibleMark(1));
  EXPECT_TRUE(g_LayerTable.IsUsed(2) && g_LayerTable.HasVisibleMark(2));
  EXPECT_FALSE(g_LayerTable.IsOff(2));
  // Only a wall opening: used indirectly.
  EXPECT_TRUE(g_LayerTable.IsUsedIndirectly(3));
  EXPECT_FALSE(g_LayerTable.IsUsed(3));
  // One element off, one on.
  EXPECT_TRUE(g_LayerTable.IsUsed(4) && g_LayerTable.IsOff(4) && g_LayerTable.HasVisibleMark(4));
  EXPECT_FALSE(g_LayerTable.IsUsed(0) || g_LayerTable.IsUsedIndirectly(0));

  EBENVERWLOES();
  for (int32_t i = 0; i < g_LayerTable.GetLayerCount(); ++i)
    EXPECT_FALSE(g_LayerTable.IsUsed(i) || g_LayerTable.IsUsedIndirectly(i)) << i;
  // The table's own refresh walks the drawing the same way.
  g_LayerTable.UpdateUsedFlags();
  EXPECT_TRUE(g_LayerTable.IsUsed(2) && g_LayerTable.IsUsedIndirectly(3));
}

// A record that carries a layer list in its third word: the collecting and
// switching walks see its numbers without changing the list, the mapping
// walk rewrites it (numbers without a target drop out, a hidden number
// gives its layer's target).
TEST_F(LayerVisitorsTest, ACarriedLayerListIsCollectedSwitchedAndMapped) {
  const auto holderOf = [](std::vector<int32_t> layers) {
    int32_t words[3] = {11, 12, ListOf(layers)};
    int32_t holder = 0;
    MEMPUTW(holder, words, 3);
    return holder;
  };
  const auto listOf = [](int32_t holder) {
    int32_t words[3] = {};
    MEMGETW(holder, words, 3);
    EXPECT_EQ(words[0], 11);
    EXPECT_EQ(words[1], 12);
    return ListValues(words[2]);
  };
  const int32_t holder = holderOf({1, ~3});
  {
    VisitorLayerVerwendet used(&g_LayerTable);
    used.VisitLayerListRef(holder);
    EXPECT_TRUE(g_LayerTable.IsUsed(1) && g_LayerTable.HasVisibleMark(1));
    EXPECT_TRUE(g_LayerTable.IsUsed(3) && g_LayerTable.IsOff(3));
    EXPECT_FALSE(g_LayerTable.IsUsed(2));
  }
  {
    VisitorLayerAus off;
    off.MarkRange(1, 2);
    off.VisitLayerListRef(holder);
    EXPECT_EQ(off.Mark(1), 2) << "a listed layer counts as met";
    EXPECT_EQ(off.Mark(2), 1);
    EXPECT_TRUE(g_LayerTable.IsOff(1));
    EXPECT_EQ(off.Changed(), 0) << "a list number is no object";
  }
  EXPECT_EQ(listOf(holder), (std::vector<int32_t>{1, ~3})) << "the walks leave the list as it was";

  g_LayerTable.SetMappingMode(0);
  for (int32_t i = 0; i < g_LayerTable.GetLayerCount(); ++i) g_LayerTable.SetMapping(i, -1);
  g_LayerTable.SetMapping(3, 5);
  const int32_t three = holderOf({3, 1, ~3});
  VisitorLayerMapping mapping(&g_LayerTable);
  mapping.VisitLayerListRef(three);
  EXPECT_EQ(listOf(three), (std::vector<int32_t>{5, 5}));
  const int32_t empty = holderOf({});
  mapping.VisitLayerListRef(empty);
  EXPECT_TRUE(listOf(empty).empty());
}

TEST_F(LayerVisitorsTest, AnElementOnALayerBeyondTheTableIsLeftAlone) {
  ADDOBJ(WallOnLayer(4000));
  EBENVERW();
  for (int32_t i = 0; i < g_LayerTable.GetLayerCount(); ++i) EXPECT_FALSE(g_LayerTable.IsUsed(i)) << i;
}

TEST_F(LayerVisitorsTest, TheLayersLineTypesAreMarkedAndRenumbered) {
  const struct {
    int32_t lineType, defaultLineType, flags;
  } layers[] = {{40, 0, ALayer::kUsed}, {41, 42, 0}, {43, 44, ALayer::kDeleted | ALayer::kUsed}};
  g_LayerTable.Reset();
  for (const auto& row : layers) {
    ALayer l;
    l.lineType = row.lineType;
    l.defaultLineType = row.defaultLineType;
    l.flags = row.flags;
    g_LayerTable.Add(l);
  }
  const int32_t start = g_LayerTable.GetLayerCount() - 3;
  int32_t mode = 1;
  EBENLTYPMARK(mode);
  EXPECT_EQ(LTypIsUsed(40), 1);
  EXPECT_EQ(LTypIsUsed(41) + LTypIsUsed(42) + LTypIsUsed(43) + LTypIsUsed(44), 0);
  mode = 0;
  EBENLTYPMARK(mode);
  EXPECT_EQ(LTypIsUsed(41) + LTypIsUsed(42), 2);
  EXPECT_EQ(LTypIsUsed(43) + LTypIsUsed(44), 0);  // deleted layer

  LineTypes().LTypTableSetMap(40, 33);
  LineTypes().LTypTableSetMap(42, 0);
  LineTypes().LTypTableSetMap(43, 34);
  EBENLTYPMAP();
  EXPECT_EQ(g_LayerTable.GetLayer(start)->lineType, 33);
  EXPECT_EQ(g_LayerTable.GetLayer(start)->defaultLineType, 0);  // none stays none
  EXPECT_EQ(g_LayerTable.GetLayer(start + 1)->defaultLineType, 1);
  EXPECT_EQ(g_LayerTable.GetLayer(start + 2)->lineType, 34);  // deleted layers too
}

class ParamResolveTest : public LayerVisitorsTest {
 protected:
  void SetUp() override {
    LayerVisitorsTest::SetUp();
    RegisterParameters();
    CreateDocParameters(params);
    previousParams = SetCurrentParamTable(&params);
    const struct { int32_t colour, lineType; } rows[] = {{5, 6}, {7, 8}, {-3, -3}, {9, 10}, {11, 12}};
    for (int32_t i = 0; i < 5; ++i) {
      ALayer l = *g_LayerTable.GetLayer(i);
      l.colour = rows[i].colour;
      l.lineType = rows[i].lineType;
      g_LayerTable.SetLayer(i, l);
    }
  }
  void TearDown() override {
    SetLayerColourOverride(-1);
    SetCurrentParamTable(previousParams);
    FreeParamDescs();
    LayerVisitorsTest::TearDown();
  }
  void Set(int32_t id, int32_t value) {
    Parameter* p = FindParameter(id);
    ASSERT_NE(p, nullptr) << id;
    p->SetInt(value);
    ASSERT_EQ(p->GetInt(), value) << id;
  }
  ParamTable params;
  ParamTable* previousParams = nullptr;
};

TEST_F(ParamResolveTest, PlaceholdersResolveThroughTheBarAndTheCurrentLayer) {
  Set(5007, 1);
  Set(5008, -1);
  Set(5009, 3);
  EXPECT_EQ(ResolveParamColour(-2, 5008), 7);  // the bar says by layer
  EXPECT_EQ(ResolveParamColour(-1, 5008), 7);
  EXPECT_EQ(ResolveParamColour(-3, 5008), 1);
  EXPECT_EQ(ResolveParamColour(4, 5008), 4);
  EXPECT_EQ(ResolveParamLineType(-2), 3);
  EXPECT_EQ(ResolveParamLineType(-1), 8);
  EXPECT_EQ(ResolveParamLineType(-3), 1);

  SetLayerColourOverride(4);
  EXPECT_EQ(ResolveParamColour(-1, 5780), 11);
  EXPECT_EQ(ResolveParamColour(-1, 5008), 7);  // the override is for 5780 only
  SetLayerColourOverride(-1);
  EXPECT_EQ(ResolveParamColour(-1, 5780), 7);

  Set(5007, 2);  // the layer's own colour is the default placeholder
  EXPECT_EQ(ResolveParamColour(-1, 5008), 1);
  EXPECT_EQ(ResolveParamLineType(-1), 1);
  g_LayerTable.Reset();  // the current layer is outside the table
  EXPECT_EQ(ResolveParamColour(-1, 5008), 1);
  EXPECT_EQ(ResolveParamLineType(-1), 1);
}

}  // namespace
