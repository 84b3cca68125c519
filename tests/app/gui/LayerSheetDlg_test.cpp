#include "app/gui/grid/LayerSheetDlg.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/listbox.h>

#include <functional>
#include <string>
#include <vector>

#include "app/gui/grid/LayerTree.h"
#include "app/gui/grid/StoreySheetDlg.h"
#include "app/gui/grid/XGridGeschoss.h"
#include "app/gui/grid/XGridLayer.h"
#include "app/shell/FreshSettings.h"
#include "commands/GraphikInput.h"
#include "commands/LayerSheetCommands.h"
#include "graphics/LayerUndoServices.h"
#include "kernel/undo_journal.h"
#include "model/ALayerBuendel.h"
#include "model/ALayerTabelle.h"
#include "model/StoreyTables.h"
#include "params/gui/WxTestSupport.h"
#include "store/StoreTestEnv.h"

// The layer sheet and the storey management, driven in process over the
// drawing's tables: the grid, the tree and the bundle page change the
// table at once; Cancel gives the old table back, OK keeps the change as
// one undo step.

namespace {

// Every field of every record, so that two states compare exactly.
std::vector<std::u16string> Image(const ALayerTabelle& t) {
  std::vector<std::u16string> out;
  for (int32_t i = 0; i < t.GetLayerCount(); ++i) {
    const ALayer& l = *t.GetLayer(i);
    std::u16string s = l.name + u'|' + l.description + u'|';
    const int32_t ints[] = {l.flags & ~ALayer::kMark, l.mapping, l.colour, l.lineType, l.defaultColour,
                            l.defaultLineType};
    s.append(reinterpret_cast<const char16_t*>(ints), sizeof ints / 2);
    out.push_back(s);
  }
  return out;
}

class SheetHost : public LayerSheetHost {
 public:
  std::function<bool(LayerSheetDlg&)> drive;
  bool RunLayerSheet(LayerSheetSession& session) override {
    auto* dlg = new LayerSheetDlg(nullptr, session);
    dlg->Show();
    PumpUntil([&] { return dlg->IsShown(); });
    const bool ok = drive(*dlg);
    if (ok) dlg->Commit();
    dlg->Destroy();
    Settle();
    return ok;
  }
  bool RunStoreySheet() override { return false; }
};

class LayerSheetTest : public StoreTest {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    StoreTest::SetUp();
    settings.SetUp();
    InstallLayerUndoServices();
    UNDOINIT();
    g_LayerTable.Reset();
    const char16_t* names[] = {u"Wand", u"Decke", u"Dach"};
    for (int i = 0; i < 3; ++i) {
      ALayer l;
      l.name = std::u16string(1, static_cast<char16_t>(u'1' + i));
      l.description = names[i];
      g_LayerTable.Add(l);
    }
    g_LayerTable.SortIndex();
    g_LayerBundles.Clear();
    g_LayerBundles.AddShownBundle();
    previous = SetLayerSheetHost(&host);
  }
  void TearDown() override {
    SetLayerSheetHost(previous);
    g_LayerTable.Reset();
    g_LayerBundles.Clear();
    UNDOINIT();
    StoreTest::TearDown();
  }
  void Run() {
    LayerCmd0 cmd;
    GraphikInput view;
    cmd.Start(view, 0, 0);
  }
  struct Fresh : FreshSettings {
    void SetUp() override { FreshSettings::SetUp(); }
    void TestBody() override {}
  } settings;
  SheetHost host;
  LayerSheetHost* previous = nullptr;
};

TEST_F(LayerSheetTest, CancelGivesTheTableBack) {
  const auto before = Image(g_LayerTable);
  host.drive = [](LayerSheetDlg& dlg) {
    XGridLayer& grid = *dlg.Grid();
    EXPECT_EQ(grid.RowCount(), 4);
    grid.ClickCell(2, ALayerGrid::kNumber, false, false);  // selects layer 1
    grid.ClickCell(2, ALayerGrid::kFrozen, false, false);  // freezes it
    EXPECT_TRUE(g_LayerTable.IsFrozen(1));
    grid.SetCellText(3, ALayerGrid::kName, "Boden");
    EXPECT_EQ(g_LayerTable.GetLayer(2)->description, u"Boden");
    grid.NewLayer();
    EXPECT_EQ(grid.RowCount(), 5);
    LayerTree& tree = *dlg.Tree();
    tree.Fill(&g_LayerTable, &g_LayerBundles);
    tree.SetGroupState(tree.AllLayersGroup(), 1);
    EXPECT_TRUE(g_LayerTable.IsOff(3));
    return false;
  };
  Run();
  EXPECT_EQ(Image(g_LayerTable), before);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(result, 1) << "a cancelled sheet records nothing";
}

TEST_F(LayerSheetTest, OkKeepsTheChangesAsOneUndoStep) {
  const auto before = Image(g_LayerTable);
  host.drive = [](LayerSheetDlg& dlg) {
    XGridLayer& grid = *dlg.Grid();
    grid.ClickCell(2, 1, false, false);
    grid.SetCellText(2, ALayerGrid::kName, "Innenwand");
    grid.SetCellText(2, ALayerGrid::kColour, "7");
    grid.SetCellText(2, ALayerGrid::kColour2, "e");
    grid.NewLayer();
    return true;
  };
  Run();
  EXPECT_EQ(g_LayerTable.GetLayer(1)->description, u"Innenwand");
  EXPECT_EQ(g_LayerTable.GetLayer(1)->colour, 7);
  EXPECT_EQ(g_LayerTable.GetLayer(1)->defaultColour, -1);
  EXPECT_EQ(g_LayerTable.GetLayerCount(), 5);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  g_LayerTable.RemoveDeleted(4);
  EXPECT_EQ(Image(g_LayerTable), before);
}

TEST_F(LayerSheetTest, InvalidNamesAndNumbersAreNotStored) {
  host.drive = [](LayerSheetDlg& dlg) {
    XGridLayer& grid = *dlg.Grid();
    const struct {
      int col;
      const char* text;
    } refused[] = {{ALayerGrid::kNumber, "0"},       {ALayerGrid::kNumber, "abc"}, {ALayerGrid::kNumber, "100000"},
                   {ALayerGrid::kNumber, "2"},       {ALayerGrid::kName, "decke"}, {ALayerGrid::kName, "0"},
                   {ALayerGrid::kColour, "0"},       {ALayerGrid::kColour2, "256"}, {ALayerGrid::kLineType, "0"}};
    const auto before = Image(g_LayerTable);
    for (const auto& r : refused) grid.SetCellText(2, r.col, r.text);
    EXPECT_EQ(Image(g_LayerTable), before);
    grid.SetCellText(2, ALayerGrid::kNumber, " 42 ");
    EXPECT_EQ(g_LayerTable.GetLayer(1)->name, u"42");
    grid.SetCellText(2, ALayerGrid::kNumber, "-99999");
    EXPECT_EQ(g_LayerTable.GetLayer(1)->name, u"-99999");
    return false;
  };
  Run();
  EXPECT_EQ(g_LayerTable.GetLayer(1)->name, u"1");
}

TEST_F(LayerSheetTest, BundlePageMakesABundleThatTheTreeSwitches) {
  host.drive = [](LayerSheetDlg& dlg) {
    dlg.NewBundle("Rohbau");
    wxListBox& list = *dlg.BundleLayerList();
    EXPECT_EQ(list.GetCount(), 4u);
    list.SetSelection(1);  // Wand
    list.SetSelection(2);  // Decke
    dlg.AddSelectedLayersToBundle();
    dlg.Commit();
    EXPECT_EQ(g_LayerBundles.GetCount(), 2);
    LayerTree& tree = *dlg.Tree();
    tree.Fill(&g_LayerTable, &g_LayerBundles);
    const wxTreeItemId group = tree.FindGroup("Rohbau");
    EXPECT_TRUE(group.IsOk());
    EXPECT_EQ(tree.StateOf(group), 2);
    tree.SwitchItem(group);
    EXPECT_TRUE(g_LayerTable.IsOff(1));
    EXPECT_TRUE(g_LayerTable.IsOff(2));
    EXPECT_FALSE(g_LayerTable.IsOff(3));
    EXPECT_EQ(tree.StateOf(tree.AllLayersGroup()), 3);
    return true;
  };
  Run();
  EXPECT_TRUE(g_LayerTable.IsOff(1));
  ASSERT_EQ(g_LayerBundles.GetCount(), 2);
  EXPECT_EQ(g_LayerBundles.GetBundle(1)->name, u"Rohbau");
  EXPECT_EQ(g_LayerBundles.GetBundle(1)->GetCount(), 2);
}

class StoreySheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    settings.SetUp();
    ResetStoreyTables();
    for (int i = 0; i < 3; ++i) {
      AGeschoss s;
      s.number = i - 1;
      s.name = u"Geschoss " + std::u16string(1, static_cast<char16_t>(u'0' + i));
      s.floorLevel = 3.0 * (i - 1);
      s.wallHeight = 2.75;
      s.slabThickness = 0.25;
      g_StoreyTables[0].Add(&s, true);
    }
  }
  void TearDown() override { ResetStoreyTables(); }
  struct Fresh : FreshSettings {
    void SetUp() override { FreshSettings::SetUp(); }
    void TestBody() override {}
  } settings;
};

TEST_F(StoreySheetTest, EditsCopiesAndWritesThemBackOnOk) {
  auto* dlg = new StoreySheetDlg(nullptr);
  dlg->Show();
  XGridGeschoss& grid = *dlg->Grid();
  EXPECT_EQ(grid.RowCount(), 3);
  grid.SetCellText(2, 5, "3,75");  // wall height of storey 0
  grid.InsertStorey(true);
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.GetCellText(4, 1), "2");
  EXPECT_EQ(grid.GetCellText(4, 3), "7.000");
  EXPECT_EQ(g_StoreyTables[0].GetCount(), 4) << "the drawing's table is untouched until OK";
  dlg->Apply();
  dlg->Destroy();
  Settle();
  ASSERT_EQ(g_StoreyTables[0].GetCount(), 5);
  EXPECT_DOUBLE_EQ(g_StoreyTables[0].GetGeschoss(4)->floorLevel, 7.0);
  EXPECT_EQ(g_StoreyTables[0].GetGeschoss(4)->name, u"Geschoss 3");
}

}  // namespace
