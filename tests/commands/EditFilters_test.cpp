// The filters of the editing, attribute, save, dimension and height
// commands, and the kernel's filter kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "commands/KernelSnapServices.h"
#include "commands/VisFilterAttr.h"
#include "commands/VisFilterEdit.h"
#include "commands/VisitorSnap.h"
#include "graphics/RecordingOutput.h"
#include "graphics/ScreenStartup.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "model/AoWand10.h"
#include "model/ModelState.h"
#include "store/MemMem.h"
#include "store/StoreTestEnv.h"
#include "store/kernel_lists.h"
#include "support/ListValues.h"
#include "tests/graphics/ScreenModelTest.h"

namespace {

class EditFiltersTest : public ScreenModelTest {
 protected:
  void SetUp() override {
    ScreenModelTest::SetUp();
  }
  // An object-table entry of the kind (a record of 12 bytes whose word at
  // byte 8 is the block kind).
  // A record of the object header and five fields; a block's macro word is
  // the third field (byte 16).
  static ObjRef Make(int c, int t, int32_t blockKind = 0) {
    unsigned char bytes[28] = {};
    std::memcpy(bytes + 16, &blockKind, 4);
    const int32_t rec = MemPutBytes(bytes, 28);
    int32_t obj = 0;
    NEWOBJ(obj, c, t, 1, rec);
    ObjRef r;
    r.objectNumber = obj;
    r.objClass = static_cast<int8_t>(c);
    r.typeCode = static_cast<int8_t>(t);
    r.activity = 1;
    r.recordHandle = rec;
    return r;
  }
  // The object stack: entries 1 .. n, the visitor at depth n - 1 (Collect's view).
  void Stack(std::initializer_list<ObjRef> entries) {
    int d = 0;
    for (const ObjRef& r : entries) visitor.objectStack[static_cast<size_t>(++d)] = r;
    visitor.depth = d - 1;
  }
  std::vector<int32_t> Collected(VisFilter& f, ObjRef& r, int32_t state = 2) {
    int32_t list = 0;
    f.Collect(&r, &list, &state);
    std::vector<int32_t> v = ListValues(list);
    DELLIS(list);
    return v;
  }
  void Path(std::initializer_list<int32_t> numbers) {
    visitor.snapInfo.path.fill(-1);
    int i = 0;
    for (int32_t n : numbers) visitor.snapInfo.path[static_cast<size_t>(i++)] = n;
  }

  RecordingDrawServices services;
  VisitorSnap visitor;
};

TEST_F(EditFiltersTest, DeleteFilterTakesBlockMembersOnlyWithBlock) {
  ObjRef block = Make(6, 22), line = Make(1, 1), opening = Make(2, 25);
  VisFilter1::LSCH_LGF filter(&visitor);
  filter.windowMode = 2;
  Stack({block, line});
  visitor.blockDepth = 1;
  EXPECT_TRUE(Collected(filter, line).empty());
  services.params[kParWithBlock] = 2;
  EXPECT_EQ(Collected(filter, line), std::vector<int32_t>{line.objectNumber});
  Stack({block, opening});
  EXPECT_TRUE(Collected(filter, opening).empty());
  Stack({block});
  EXPECT_EQ(Collected(filter, block), std::vector<int32_t>{block.objectNumber});

  // A wall container picked without a block in the path is taken whole.
  ObjRef container = Make(2, 24);
  Path({container.objectNumber, opening.objectNumber});
  EXPECT_EQ(filter.ChooseElement(&visitor.snapInfo), container.objectNumber);
  Path({block.objectNumber, line.objectNumber});
  EXPECT_EQ(filter.ChooseElement(&visitor.snapInfo), line.objectNumber);
}

TEST_F(EditFiltersTest, PartDeleteFilterReachesTwoLevelsDown) {
  ObjRef poly = Make(2, 5), line = Make(1, 1), group = Make(3, 3), container = Make(2, 24), opening = Make(2, 25);
  VisFilter1::LSCH_LTF filter(&visitor);
  filter.windowMode = 2;
  Stack({poly, line});
  EXPECT_EQ(Collected(filter, line), std::vector<int32_t>{line.objectNumber});
  Stack({group, container, opening});
  EXPECT_EQ(Collected(filter, opening), std::vector<int32_t>{opening.objectNumber});
  Stack({group, container, opening, line});
  EXPECT_TRUE(Collected(filter, line).empty());
}

TEST_F(EditFiltersTest, MoveFilterChoosesTheOpeningOfAWallContainer) {
  ObjRef container = Make(2, 24), opening = Make(2, 25), wall = Make(2, 61), line = Make(1, 1);
  VisFilter1::MANP_VER filter(&visitor);
  Path({container.objectNumber, opening.objectNumber, line.objectNumber});
  EXPECT_EQ(filter.ChooseElement(&visitor.snapInfo), opening.objectNumber);
  Path({wall.objectNumber, line.objectNumber});
  EXPECT_EQ(filter.ChooseElement(&visitor.snapInfo), wall.objectNumber);
}

TEST_F(EditFiltersTest, PointMoveFilterWidensAWindowAtTheFirstElement) {
  ObjRef line = Make(1, 1), wall = Make(2, 61);
  VisFilter1::MANP_PVER filter(&visitor);
  filter.windowMode = 2;
  EXPECT_EQ(filter.AcceptObject(&line), 1);
  EXPECT_EQ(filter.windowMode, 2);
  EXPECT_EQ(filter.AcceptObject(&wall), 1);
  EXPECT_EQ(filter.windowMode, 3);
  VisFilter1::TRIM_VERS1 trim(&visitor);
  EXPECT_EQ(trim.AcceptObject(&line), 0);  // a line of its own
}

TEST_F(EditFiltersTest, BlockFiltersTellCompoundsFromMacros) {
  ObjRef compound = Make(6, 22, 0), macro = Make(6, 22, 3);
  visitor.depth = 1;
  VisFilter1::ATTR_VEDT edit(&visitor);
  VisFilter1::ATTR_MNEU redefine(&visitor);
  EXPECT_EQ(edit.AcceptObject(&compound), 1);
  EXPECT_EQ(edit.AcceptObject(&macro), 0);
  EXPECT_EQ(redefine.AcceptObject(&compound), 0);
  EXPECT_EQ(redefine.AcceptObject(&macro), 1);
}

TEST_F(EditFiltersTest, DimensionFiltersCollectDirectBlockMembersOnly) {
  services.params[kParWithBlock] = 2;
  ObjRef block = Make(6, 22), inner = Make(6, 22), chain = Make(2, 11), mark = Make(2, 12);
  VisFilter1::BEMA_All all(1, &visitor);
  all.windowMode = 2;
  Stack({block, chain});
  visitor.blockDepth = 1;
  EXPECT_EQ(Collected(all, chain), std::vector<int32_t>{chain.objectNumber});
  Stack({block, inner, chain});
  visitor.blockDepth = 2;
  EXPECT_TRUE(Collected(all, chain).empty());
  VisFilter1::BEMA_MK chains(1, &visitor);
  EXPECT_EQ(chains.AcceptObject(&mark), 0);
  EXPECT_EQ(chains.AcceptObject(&chain), 1);
}

TEST_F(EditFiltersTest, HeightFilterTakesTheKindsOfItsCheckBoxes) {
  services.params[6033] = 2;
  VisFilter1::HOEHE_NEU filter(&visitor);
  for (int t : {3, 61}) {
    ObjRef r = Make(2, t);
    EXPECT_EQ(filter.AcceptObject(&r), 1) << t;
  }
  ObjRef line = Make(1, 1), leer = Make(2, 4), voll = Make(2, 1);
  EXPECT_EQ(filter.AcceptObject(&line), 1);
  EXPECT_EQ(filter.AcceptObject(&leer), 0);
  EXPECT_EQ(filter.AcceptObject(&voll), 0);
}

TEST_F(EditFiltersTest, FaceColourFilterCollectsElementAndFacePairs) {
  ObjRef element = Make(2, 1), face = Make(5, 1);
  VisFilter1::ATTR_FCOL filter(&visitor);
  filter.facesMode = 1;
  filter.windowMode = 3;
  OwnerRefScope owner(&element);
  face.extra = owner.Extra();
  EXPECT_EQ(Collected(filter, face, 1), (std::vector<int32_t>{element.objectNumber, face.objectNumber}));
}

TEST_F(EditFiltersTest, KernelFilterKinds) {
  for (int32_t kind : {0, 22, 28, 31, 35, 37, 38, 40, 48, 49, 53, 55, 65, 67}) {
    std::unique_ptr<VisFilter> f(CreateKernelFilter(kind, nullptr));
    EXPECT_EQ(f, nullptr) << kind;
  }
  for (int32_t kind = 1; kind <= 66; ++kind) {
    std::unique_ptr<VisFilter> f(CreateKernelFilter(kind, nullptr));
    const bool none = kind == 22 || (kind >= 28 && kind <= 31) || kind == 35 || kind == 37 || kind == 38 ||
                      kind == 40 || kind == 48 || kind == 49 || kind == 53 || kind == 55 || kind == 65;
    EXPECT_EQ(f == nullptr, none) << kind;
  }
  services.params[kParCurrentLayerOnly] = 2;
  std::unique_ptr<VisFilter> poly(CreateKernelFilter(25, nullptr));
  EXPECT_EQ(poly->currentLayerOnly, 0);
  std::unique_ptr<VisFilter> plain(CreateKernelFilter(18, nullptr));
  EXPECT_EQ(plain->currentLayerOnly, 1);
}

TEST_F(EditFiltersTest, ServicesWithoutAFilterKindFindNothingAndRestoreTheirParameters) {
  double x = 0, y = 0, z = 7;
  int32_t element = 0;
  ClearKernelSnapFilter();
  KernelSnapAt(3.0, 4.0, x, y, z, element);
  EXPECT_EQ(element, -1);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 4.0);
  EXPECT_EQ(z, 0.0);
  int32_t list = 5;
  KernelSelectWindow(0, 0, 10, 10, 2, list);
  EXPECT_EQ(list, 0);
  services.params[kParWithBlock] = 1;
  services.params[kParCurrentLayerOnly] = 2;
  EXPECT_EQ(SnapElementOfKind(1.0, 1.0, 22), -1);
  EXPECT_EQ(services.params[kParWithBlock], 1);
  EXPECT_EQ(services.params[kParCurrentLayerOnly], 2);
}

TEST_F(EditFiltersTest, ATrimPickOnAWallTakesOnlyTheEndFiguresOfItsOutline) {
  ObjRef f1 = Make(1, 1), f2 = Make(1, 1), f3 = Make(1, 1), loose = Make(1, 1), group = Make(3, 3);
  int32_t outline = 0;
  for (int32_t f : {f3.objectNumber, f2.objectNumber, f1.objectNumber}) outline = LISPUSH(outline, f);
  const int32_t heads[2] = {outline, 0};
  int32_t sets = 0, wall = 0;
  MEMPUTI(sets, heads, 2);
  PUTWAND10(wall, 0, 0, sets, 0);
  struct Case {
    int32_t picked;
    bool kept;
  };
  for (const Case& c : {Case{f1.objectNumber, true}, Case{f3.objectNumber, true}, Case{f2.objectNumber, false},
                        Case{loose.objectNumber, false}}) {
    Path({group.objectNumber, wall, c.picked});
    int32_t figure = 0, element = 0, g = 0;
    SplitTrimPath(&visitor.snapInfo, &figure, &element, &g);
    EXPECT_EQ(figure, c.kept ? c.picked : -1);
    EXPECT_EQ(element, c.kept ? wall : -1);
    EXPECT_EQ(g, c.kept ? group.objectNumber : -1);
  }
}

TEST_F(EditFiltersTest, AnElementWithoutDimensionTextsHasNoFrames) {
  ObjRef line = Make(1, 1);
  double corners[24] = {};
  int32_t count = 7, list = 0;
  KernelDimTextBoxes(0.0, 0.0, line.objectNumber, 1, corners, 3, count);
  EXPECT_EQ(count, 0);
  KernelDimTextOutlines(line.objectNumber, 1, list);
  EXPECT_EQ(list, 0);
}

}  // namespace
