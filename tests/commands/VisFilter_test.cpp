#include "commands/VisFilter.h"

#include "commands/VisFilter1.h"
#include "commands/VisFilterEdit.h"
#include "commands/VisitorSnap.h"
#include "graphics/RecordingOutput.h"
#include "graphics/ScreenStartup.h"
#include "model/ALayerTabelle.h"
#include "model/AoLine.h"
#include "model/AoWand.h"
#include "model/ModelState.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "support/ListValues.h"
#include "tests/graphics/ScreenModelTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

ObjRef Kind(int c, int t, int32_t obj = 7) {
  ObjRef r;
  r.objectNumber = obj;
  r.objClass = static_cast<int8_t>(c);
  r.typeCode = static_cast<int8_t>(t);
  r.activity = 1;
  return r;
}

class VisFilterTest : public ScreenModelTest {
 protected:
  void SetUp() override {
    ScreenModelTest::SetUp();
  }
  RecordingDrawServices services;
  VisitorSnap visitor;
};

TEST_F(VisFilterTest, AFilterAttachesItselfToItsVisitor) {
  VisFilter1::Normal filter(&visitor);
  EXPECT_EQ(visitor.filter, &filter);
  EXPECT_EQ(filter.snapLines, 1);
  EXPECT_EQ(filter.snapTexts, 1);
  EXPECT_EQ(filter.ignoreLock, 1);
  EXPECT_EQ(filter.currentLayerOnly, 0);
}

TEST_F(VisFilterTest, WindowCollectionFollowsTheWindowMode) {
  struct Case {
    int32_t mode, state;
    bool pushed;
  };
  const Case cases[] = {{0, 2, false}, {2, 2, true}, {2, 1, false}, {3, 1, true},
                        {3, 2, true},  {3, 0, false}, {4, 2, false}};
  VisFilter1::ClipBrd filter(&visitor);
  for (const Case& c : cases) {
    filter.windowMode = c.mode;
    int32_t list = 0, state = c.state;
    ObjRef r = Kind(2, 61, 42);
    filter.CollectByMode(&r, &list, &state);
    EXPECT_EQ(state, -1) << c.mode << "/" << c.state;
    EXPECT_EQ(ListValues(list), c.pushed ? std::vector<int32_t>{42} : std::vector<int32_t>{}) << c.mode << "/" << c.state;
  }
}

TEST_F(VisFilterTest, TopLevelCollectionLeavesMembersToTheirContainer) {
  VisFilter1::ClipBrd filter(&visitor);
  filter.windowMode = 2;
  ObjRef r = Kind(1, 1, 5);
  int32_t list = 0, state = 2;
  visitor.depth = 1;  // the object is a member of another
  filter.Collect(&r, &list, &state);
  EXPECT_EQ(state, 2);
  EXPECT_EQ(list, 0);
  visitor.depth = 0;
  filter.Collect(&r, &list, &state);
  EXPECT_EQ(ListValues(list), std::vector<int32_t>{5});
  EXPECT_EQ(state, -1);
}

TEST_F(VisFilterTest, EditingIsRestrictedToTheCurrentLayerAndUnlockedLayers) {
  const int32_t locked = g_LayerTable.Add(ALayer());
  const int32_t other = g_LayerTable.Add(ALayer());
  g_LayerTable.SetLocked(locked, 1);
  services.params[kParCurrentLayerOnly] = 2;
  services.params[kParCurrentLayer] = other;

  VisFilter1::ClipBrd restricted(&visitor);  // restriction, ignores locks
  EXPECT_EQ(restricted.AcceptLayerForEdit(other), 1);
  EXPECT_EQ(restricted.AcceptLayerForEdit(locked), 0);
  visitor.layerTestOff = 1;  // inside a library symbol the restriction does not apply
  EXPECT_EQ(restricted.AcceptLayerForEdit(locked), 1);
  visitor.layerTestOff = 0;

  services.params[kParCurrentLayerOnly] = 1;
  VisFilter1::GRAF_LTYP lockAware(&visitor);
  EXPECT_EQ(lockAware.AcceptLayerForEdit(locked), 0);
  EXPECT_EQ(lockAware.AcceptLayerForEdit(other), 1);
  EXPECT_EQ(lockAware.AcceptLayerForEdit(5000), 1);  // outside the table: not locked
  VisFilter1::Normal normal(&visitor);
  EXPECT_EQ(normal.AcceptLayerForEdit(locked), 1);
}

TEST_F(VisFilterTest, ColourZeroIsRefusedOnlyInsideFillBodiesOutsideWindows) {
  VisFilter1::Normal filter(&visitor);
  EXPECT_EQ(filter.AcceptColour(0, 1), 1);
  visitor.fillBodyLevel = 1;
  EXPECT_EQ(filter.AcceptColour(0, 1), 0);
  EXPECT_EQ(filter.AcceptColour(3, 1), 1);
  filter.windowMode = 2;
  EXPECT_EQ(filter.AcceptColour(0, 1), 1);
  VisFilter1::FB1 fill(&visitor);
  EXPECT_EQ(fill.AcceptColour(0, 1), 1);
}

// The kinds each filter takes, at top level (depth 1) unless said.
struct KindCase {
  std::string name;
  std::function<std::unique_ptr<VisFilter>(VisitorSnap*)> make;
  std::vector<std::pair<int, int>> accepted;
  std::vector<std::pair<int, int>> refused;
};

TEST_F(VisFilterTest, EachFilterTakesItsKinds) {
  const std::vector<KindCase> cases = {
      {"Punkt", [](VisitorSnap* v) { return std::make_unique<VisFilter1::Punkt>(v); },
       {{1, 1}, {2, 12}, {2, 61}}, {{2, 11}, {2, 13}, {2, 14}, {2, 15}}},
      {"Schnittpunkt", [](VisitorSnap* v) { return std::make_unique<VisFilter1::Schnittpunkt>(v); },
       {{1, 10}, {2, 8}, {2, 72}, {3, 3}, {4, 1}, {6, 22}}, {{1, 11}, {2, 9}, {5, 1}, {6, 58}}},
      {"BEMA_EING", [](VisitorSnap* v) { return std::make_unique<VisFilter1::BEMA_EING>(v); },
       {{1, 1}, {2, 69}, {3, 3}}, {{2, 8}, {4, 1}}},
      {"BEMA_EING_BK1", [](VisitorSnap* v) { return std::make_unique<VisFilter1::BEMA_EING_BK1>(v); },
       {{1, 3}, {2, 61}}, {{1, 1}, {2, 69}}},
      {"MK_Schnitt", [](VisitorSnap* v) { return std::make_unique<VisFilter1::MK_Schnitt>(v); },
       {{1, 1}, {1, 10}, {2, 24}}, {{1, 3}, {2, 69}}},
      {"ClipBrd", [](VisitorSnap* v) { return std::make_unique<VisFilter1::ClipBrd>(v); },
       {{1, 1}, {2, 61}, {6, 22}, {5, 1}}, {{2, 4}, {2, 17}, {6, 23}}},
      {"BIBL_INB", [](VisitorSnap* v) { return std::make_unique<VisFilter1::BIBL_INB>(v); },
       {{2, 6}, {6, 22}}, {{2, 65}, {2, 73}, {6, 23}}},
      {"TEXT_LOES", [](VisitorSnap* v) { return std::make_unique<VisFilter1::TEXT_LOES>(v); },
       {{1, 11}, {2, 10}}, {{2, 9}, {1, 1}}},
      {"TEXT_Uebernahme", [](VisitorSnap* v) { return std::make_unique<VisFilter1::TEXT_Uebernahme>(v); },
       {{1, 11}, {2, 64}, {2, 24}, {3, 3}, {6, 23}}, {{2, 5}}},
      {"VOLL", [](VisitorSnap* v) { return std::make_unique<VisFilter1::VOLL>(v); },
       {{1, 1}, {2, 2}, {2, 61}, {3, 3}}, {{2, 5}, {6, 22}}},
      {"Netz", [](VisitorSnap* v) { return std::make_unique<VisFilter1::Netz>(v); }, {{2, 19}}, {{2, 20}}},
      {"FPfad", [](VisitorSnap* v) { return std::make_unique<VisFilter1::FPfad>(v); }, {{6, 59}}, {{6, 63}}},
      {"VGrd", [](VisitorSnap* v) { return std::make_unique<VisFilter1::VGrd>(v); }, {{6, 58}}, {{2, 1}}},
      {"VPORT_NEUP", [](VisitorSnap* v) { return std::make_unique<VisFilter1::VPORT_NEUP>(v); },
       {{2, 65}}, {{1, 1}, {2, 61}}},
      {"WAND_LOES", [](VisitorSnap* v) { return std::make_unique<VisFilter1::WAND_LOES>(v); },
       {{1, 1}, {3, 3}, {2, 24}}, {{2, 61}}},
      {"LSCH_SCHN", [](VisitorSnap* v) { return std::make_unique<VisFilter1::LSCH_SCHN>(v); },
       {{2, 16}, {2, 17}, {2, 61}}, {{2, 24}, {2, 6}}},
      {"Info mode 0", [](VisitorSnap* v) { return std::make_unique<VisFilter1::Info>(0, v); },
       {{1, 1}, {2, 71}, {2, 72}}, {{1, 11}, {2, 61}}},
      {"Info mode 1", [](VisitorSnap* v) { return std::make_unique<VisFilter1::Info>(1, v); },
       {{1, 11}, {2, 61}}, {{2, 71}}},
      {"GRAF_LTYP", [](VisitorSnap* v) { return std::make_unique<VisFilter1::GRAF_LTYP>(v); },
       {{2, 5}, {2, 9}, {2, 69}}, {{1, 1}, {2, 10}, {3, 3}}},
      {"TEXT_EDIT", [](VisitorSnap* v) { return std::make_unique<VisFilter1::TEXT_EDIT>(v); },
       {{1, 11}, {2, 9}, {2, 10}, {2, 64}}, {{1, 1}, {2, 24}, {3, 3}}},
      {"TEXT_NEUP", [](VisitorSnap* v) { return std::make_unique<VisFilter1::TEXT_NEUP>(v); },
       {{1, 11}, {2, 9}, {2, 10}}, {{2, 64}, {1, 1}, {2, 24}}},
      {"Kamera", [](VisitorSnap* v) { return std::make_unique<VisFilter1::Kamera>(v); },
       {{6, 59}, {6, 62}, {6, 63}}, {{1, 1}, {6, 58}, {2, 24}}},
      {"WAND_MNEU", [](VisitorSnap* v) { return std::make_unique<VisFilter1::WAND_MNEU>(v); },
       {{1, 1}, {3, 3}, {2, 24}}, {{2, 61}, {3, 1}}},
      {"WAND_STAERKE", [](VisitorSnap* v) { return std::make_unique<VisFilter1::WAND_STAERKE>(v); },
       {{3, 3}, {2, 24}, {2, 61}}, {{1, 1}, {2, 5}}},
      {"TRIM_VERS1", [](VisitorSnap* v) { return std::make_unique<VisFilter1::TRIM_VERS1>(v); },
       {{2, 5}, {2, 24}, {2, 61}, {3, 3}}, {{1, 1}, {2, 1}, {6, 22}}},
      {"LQU with blocks", [](VisitorSnap* v) { return std::make_unique<VisFilter1::LQU>(1, v); },
       {{1, 1}, {2, 18}, {2, 60}, {6, 22}}, {{2, 61}, {3, 3}}},
      {"LQU", [](VisitorSnap* v) { return std::make_unique<VisFilter1::LQU>(0, v); }, {{2, 18}}, {{6, 22}}},
      // A light without a record has kind 0: neither a spot nor a point light.
      {"LQU_Spot", [](VisitorSnap* v) { return std::make_unique<VisFilter1::LQU_Spot>(v); },
       {{1, 1}}, {{2, 18}, {2, 60}, {6, 22}}},
      {"LQU_Flach", [](VisitorSnap* v) { return std::make_unique<VisFilter1::LQU_Flach>(v); },
       {{1, 1}, {2, 60}}, {{2, 18}, {6, 23}}},
      {"TRIM_WEND_FLT", [](VisitorSnap* v) { return std::make_unique<VisFilter1::TRIM_WEND_FLT>(v); },
       {{1, 1}, {1, 11}, {3, 3}, {2, 24}}, {{2, 61}, {2, 5}}},
  };
  visitor.depth = 1;
  for (const KindCase& c : cases) {
    auto filter = c.make(&visitor);
    for (auto [cl, ty] : c.accepted) {
      ObjRef r = Kind(cl, ty);
      EXPECT_EQ(filter->AcceptObject(&r), 1) << c.name << " " << cl << "/" << ty;
    }
    for (auto [cl, ty] : c.refused) {
      ObjRef r = Kind(cl, ty);
      EXPECT_EQ(filter->AcceptObject(&r), 0) << c.name << " " << cl << "/" << ty;
    }
  }
}

// Whether a filter's command snaps lines and texts, edits on locked layers
// and keeps to the current layer when 5081 asks for it.
TEST_F(VisFilterTest, EachFilterSnapsAndRestrictsAsItsCommandNeeds) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<VisFilter>(VisitorSnap*)> make;
    int32_t lines, texts, lock, currentLayerOnly;
  };
  const auto make = [](auto tag) {
    return [](VisitorSnap* v) -> std::unique_ptr<VisFilter> {
      return std::make_unique<typename decltype(tag)::type>(v);
    };
  };
  const std::vector<Case> cases = {
      {"LSCH_LGF", make(std::type_identity<VisFilter1::LSCH_LGF>{}), 1, 1, 0, 1},
      {"LSCH_LTF", make(std::type_identity<VisFilter1::LSCH_LTF>{}), 1, 1, 0, 1},
      {"MANP_VER", make(std::type_identity<VisFilter1::MANP_VER>{}), 1, 1, 0, 1},
      {"MANP_PVER", make(std::type_identity<VisFilter1::MANP_PVER>{}), 1, 0, 0, 1},
      {"TRIM_VERS1", make(std::type_identity<VisFilter1::TRIM_VERS1>{}), 1, 0, 0, 1},
      {"TRIM_WEND_FLT", make(std::type_identity<VisFilter1::TRIM_WEND_FLT>{}), 1, 0, 0, 1},
      {"Messen", make(std::type_identity<VisFilter1::Messen>{}), 1, 1, 1, 0},
      {"GRAF_LTYP", make(std::type_identity<VisFilter1::GRAF_LTYP>{}), 1, 1, 0, 1},
      {"TEXT_EDIT", make(std::type_identity<VisFilter1::TEXT_EDIT>{}), 0, 1, 0, 1},
      {"TEXT_NEUP", make(std::type_identity<VisFilter1::TEXT_NEUP>{}), 0, 1, 0, 1},
      {"Kamera", make(std::type_identity<VisFilter1::Kamera>{}), 1, 0, 0, 1},
      {"WAND_LOES", make(std::type_identity<VisFilter1::WAND_LOES>{}), 1, 0, 0, 1},
      {"WAND_MNEU", make(std::type_identity<VisFilter1::WAND_MNEU>{}), 1, 0, 0, 1},
      {"WAND_Seite", make(std::type_identity<VisFilter1::WAND_Seite>{}), 1, 0, 0, 0},
      {"WAND_STAERKE", make(std::type_identity<VisFilter1::WAND_STAERKE>{}), 1, 0, 0, 1},
      {"FB1", make(std::type_identity<VisFilter1::FB1>{}), 1, 1, 0, 1},
      {"SCHR_NEUP", make(std::type_identity<VisFilter1::SCHR_NEUP>{}), 1, 0, 0, 1},
  };
  services.params[kParCurrentLayerOnly] = 2;
  for (const Case& c : cases) {
    const auto filter = c.make(&visitor);
    EXPECT_EQ(filter->snapLines, c.lines) << c.name;
    EXPECT_EQ(filter->snapTexts, c.texts) << c.name;
    EXPECT_EQ(filter->ignoreLock, c.lock) << c.name;
    EXPECT_EQ(filter->currentLayerOnly, c.currentLayerOnly) << c.name;
  }
}

// Measuring snaps everything except the members of a placed symbol and
// what the visitor walks in its other two suppressed states.
TEST_F(VisFilterTest, MeasuringRefusesSymbolMembersAndSuppressedObjects) {
  VisFilter1::Messen filter(&visitor);
  ObjRef line = Kind(1, 1);
  EXPECT_EQ(filter.AcceptObject(&line), 1);
  for (int32_t VisitorSnap::*state : {&VisitorSnap::layerTestOff, &VisitorSnap::state1, &VisitorSnap::state3}) {
    visitor.*state = 1;
    EXPECT_EQ(filter.AcceptObject(&line), 0);
    visitor.*state = 0;
  }
}

TEST_F(VisFilterTest, ContainerFiltersTakeEveryMemberOfAnAcceptedObject) {
  ObjRef member = Kind(2, 65);
  visitor.depth = 2;
  VisFilter1::VPORT_NEUP viewport(&visitor);
  VisFilter1::BIBL_LOES library(&visitor);
  VisFilter1::GRAF_LTYP lineTypes(&visitor);
  for (VisFilter* f : std::vector<VisFilter*>{&viewport, &library, &lineTypes})
    EXPECT_EQ(f->AcceptObject(&member), 1);
}

TEST_F(VisFilterTest, BlocksAndTheirTextsNeedWithBlock) {
  ObjRef block = Kind(6, 22);
  VisFilter1::TEXT_EDIT text(&visitor);
  EXPECT_EQ(text.AcceptObject(&block), 0);
  services.params[kParWithBlock] = 2;
  EXPECT_EQ(text.AcceptObject(&block), 1);
  VisFilter1::Poly noBlocks(0, &visitor);
  VisFilter1::Poly blocks(1, &visitor);
  EXPECT_EQ(noBlocks.AcceptObject(&block), 0);
  EXPECT_EQ(blocks.AcceptObject(&block), 1);
}

TEST_F(VisFilterTest, TextNeupCollectsTextsInsideGroupsTextLoesDoesNot) {
  ObjRef text = Kind(2, 10, 9);
  visitor.depth = 1;  // a member of a group
  VisFilter1::TEXT_NEUP neup(&visitor);
  VisFilter1::TEXT_LOES loes(&visitor);
  neup.windowMode = loes.windowMode = 2;
  int32_t list = 0, state = 2;
  neup.Collect(&text, &list, &state);
  EXPECT_EQ(ListValues(list), std::vector<int32_t>{9});
  list = 0;
  state = 2;
  loes.Collect(&text, &list, &state);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(state, 2);
}

TEST_F(VisFilterTest, WallDeletionCollectsGroupsOrWallContainersByParameter) {
  ObjRef wall = Kind(2, 24, 11), group = Kind(3, 3, 12);
  VisFilter1::WAND_LOES filter(&visitor);
  filter.windowMode = 2;
  for (int mode : {1, 2}) {
    services.params[kParWallDeleteMode] = mode;
    int32_t list = 0;
    int32_t s1 = 2, s2 = 2;
    filter.Collect(&wall, &list, &s1);
    filter.Collect(&group, &list, &s2);
    EXPECT_EQ(ListValues(list), std::vector<int32_t>{mode == 1 ? 11 : 12});
  }
}

TEST_F(VisFilterTest, WallSideTakesFiguresOfTheOuterPartsOrOfMasonry) {
  VisFilter1::WAND_Seite filter(&visitor);
  ObjRef line = Kind(1, 1);
  for (int part : {0, 1, 2, 3, 4, 5, 6}) {
    visitor.memberIndex = part;
    const int expected = part == 1 || part == 2 || part == 5 || part == 6 ? 1 : 0;
    EXPECT_EQ(filter.AcceptObject(&line), expected) << part;
  }
  visitor.memberIndex = 3;
  visitor.substituteColour = 1;
  EXPECT_EQ(filter.AcceptObject(&line), 1);
}

TEST_F(VisFilterTest, TheMacroWallFilterTakesWallsThatReachItsHeight) {
  const auto line = [](double z) {
    int32_t obj = 0;
    const int32_t points[2] = {PktMemNew(0, 0, z), PktMemNew(8, 0, z)};
    PUTLIN(obj, 1, 1, points);
    return obj;
  };
  const int32_t edges[1] = {LISPUSH(LISPUSH(0, line(0)), line(3))};
  int32_t wall = 0;
  PUTWAND(wall, 0, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
  ObjRef r(wall, 0);
  VisFilter1::Makro_Wand3D filter(&visitor);
  EXPECT_EQ(filter.AcceptObject(&r), 1);  // no height set
  struct Case {
    double height;
    int32_t accepted;
  };
  for (const Case& c : {Case{0, 1}, Case{1.5, 1}, Case{3, 1}, Case{3.5, 0}, Case{-1, 0}}) {
    filter.SetHeight(c.height);
    EXPECT_EQ(filter.AcceptObject(&r), c.accepted) << c.height;
  }
}

}  // namespace
