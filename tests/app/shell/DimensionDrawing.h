#pragma once

// The program's document with the program's kernel, drawing and undo
// services, a view onto it and the dimension commands, and a drawing of
// lines, an arc and a circle with a chain, a height mark and an arc
// dimension entered as a user enters them.
#include "ViewDocTest.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/TextCommands.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AoLine.h"
#include "model/FigureKernel.h"
#include "model/ModelStartup.h"
#include "params/Parameter.h"
#include "params/ParamRegistry.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "store/kernel_lists.h"
#include "support/ProgramLineTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace dimensiondrawing {

inline constexpr int32_t kDimensionInput = 1241;
inline constexpr int32_t kParDimensionKind = 5321;
inline constexpr int32_t kParChainDirection = 5322;
inline constexpr int32_t kParPlacement = 5326;
inline constexpr int32_t kParArcGrowth = 5436;
inline constexpr int32_t kParChangeKind = 5418;
inline constexpr int32_t kParJoinAdds = 5166;

struct XY {
  double x, y;
};

// The document's host as the program's: the running command is the view's,
// and the restart after a new drawing goes to the view.
class ViewHost : public FakeHost {
 public:
  int32_t GetCurrentCommandId() override { return ::GetCurrentCommandId(); }
  void SendCommandToView(int32_t id) override {
    if (OrvEingabe* view = GetActiveView()) view->Manager().Execute(*view, id, 0);
  }
};

// A window of 100 by 100 (picks reach 10 around the cursor), its lower left
// corner empty:
// - upper left: two corners (10, 60) and (40, 60) joined by a line, a chain
//   over them along y = 75 and a height mark with its labels at y = 92;
// - upper right: lines crossing at (75, 80) and one parallel to the
//   horizontal one at y = 62;
// - lower right: an arc about (75, 20) from (85, 20) to (75, 30) with an arc
//   dimension at radius 15, and a full circle about (92, 40);
// - in the middle: an arc through four points round (37.5, 30), radius 10,
//   over its top from (27.5, 30) to (47.5, 30).
class DimensionDrawing : public ViewDocTest<> {
 protected:
  // The text dialogs, which need a window, cancelled.
  struct CancelledTextDialogs : TextEditHost {
    bool EditText(std::u16string&) override { return false; }
    bool EditLine(std::u16string&) override { return false; }
  };
  void SetUp() override {
    ViewDocTest::SetUp();
    previousTextHost = SetTextEditHost(&textDialogs);
    InitScreenKinds();
    InitModelKinds();
    InstallLineTypeTable();
    drawing = std::make_unique<OrvFile>(viewHost, std::make_unique<KernelDrawingModel>());
    ASSERT_TRUE(drawing->OnNewDocument());
    RegisterTableCommands(view->Manager(), {1224, 1234, 1236, 1237, 1241, 1242, 1243, 1244, 1245, 1246, 1247, 1248});
    SETFENSTER(0, 0, 100, 100);
    Set(kParChainDirection, 1);
    Set(kParPlacement, 1);
    Set(kParArcGrowth, 1);
    Line({10, 60}, {40, 60});
    Line({55, 80}, {95, 80});
    Line({75, 60}, {75, 98});
    Line({55, 62}, {70, 62});
    Figure(3, {{85, 20}, {75, 20}, {75, 30}});
    Figure(5, {{96, 40}, {92, 40}, {96, 40}});
    FourPointArc({{27.5, 30}, {32.5, 38.66}, {42.5, 38.66}, {47.5, 30}});
    // The chain, the height mark and the arc dimension, entered as a user does.
    Set(kParDimensionKind, 1);
    Run(kDimensionInput);
    Pick(20, 75);
    Pick(10.5, 60.5);
    Pick(40.5, 60.5);
    Key(kCodeF1);
    Set(kParDimensionKind, 5);
    Run(kDimensionInput);
    Pick(5, 92);
    Pick(10.5, 60.5);
    Pick(40.5, 60.5);
    Key(kCodeF1);
    Key(kCodeF1);
    Set(kParDimensionKind, 7);
    Run(kDimensionInput);
    Pick(75 + 10 * std::cos(0.5), 20 + 10 * std::sin(0.5));
    Pick(75 + 15 * std::cos(0.8), 20 + 15 * std::sin(0.8));
    Key(kCodeF1);
    view->Manager().EndBelowKind(*view, 9, 1);
    ASSERT_EQ(Count(11), 1);
    ASSERT_EQ(Count(12), 1);
    ASSERT_EQ(Count(14), 1);
  }
  void TearDown() override {
    view->Manager().EndBelowKind(*view, 9, 1);
    drawing.reset();
    ResetDrawingDocument();
    SetTextEditHost(previousTextHost);
    ViewDocTest::TearDown();
  }
  static void Set(int32_t id, int32_t value) { FindParameter(id)->SetInt(value); }
  // Starts the command anew: the one running before ends.
  void Run(int32_t id) {
    view->Manager().EndBelowKind(*view, 9, 1);
    view->Manager().Execute(*view, id, 0);
  }
  void Pick(double x, double y) { view->Manager().InputPoint(*view, x, y, 0); }
  void Key(int32_t code) { view->Manager().InputKey(*view, code); }
  static void Line(XY a, XY b) {
    const int32_t ends[2] = {PktMemNew(a.x, a.y, 0), PktMemNew(b.x, b.y, 0)};
    int32_t obj = 0;
    PUTLIN(obj, 1, 1, ends);
    ADDOBJ(obj);
  }
  // A figure through its start, centre and end (a circle: its start again).
  static void Figure(int32_t subtype, const std::vector<XY>& at) {
    int32_t pts[3] = {};
    for (size_t i = 0; i < 3; ++i)
      pts[i] = i == 2 && subtype == 5 ? pts[0] : PktMemNew(at[i].x, at[i].y, 0);
    int32_t obj = 0;
    PUTFIG(subtype, 1, 1, pts, 0, obj);
    ADDOBJ(obj);
  }
  // An arc through four points, from the first to the last.
  static void FourPointArc(const std::vector<XY>& at) {
    int32_t pts[4] = {};
    for (size_t i = 0; i < 4; ++i) pts[i] = PktMemNew(at[i].x, at[i].y, 0);
    int32_t obj = 0;
    PUTFIG(10, 1, 1, pts, 0, obj);
    ADDOBJ(obj);
  }
  // A point's place in the plan.
  static XY At(int32_t p) {
    double x = 0, y = 0, z = 0;
    PktMemGet(p, x, y, z);
    return {x, y};
  }
  // The numbers a list of up to 16 holds (none for no list).
  static std::vector<int32_t> Ints(int32_t handle) {
    std::vector<int32_t> v(16);
    int32_t n = 0;
    if (handle > 0) MEMGETI(handle, v.data(), 16, n);
    v.resize(n);
    return v;
  }
  // The shown elements of the drawing, of one dimension kind (0: all).
  static int32_t Count(int32_t type) {
    int32_t n = 0;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      const ObjEntry e = ReadObj(obj);
      n += e.act > 0 && (type == 0 || (e.cls == 2 && e.type == type));
    }
    return n;
  }

  CancelledTextDialogs textDialogs;
  TextEditHost* previousTextHost = nullptr;
  storetest::HookedStores stores;
  KeptLineTypeServices lineTypes;
  ViewHost viewHost;
  std::unique_ptr<OrvFile> drawing;
};

}  // namespace dimensiondrawing
