#include "app/gui/grid/LayerSheetDlg.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/grid/LayerTree.h"
#include "app/gui/grid/StoreySheetDlg.h"
#include "support/KeptBoxes.h"
#include "app/gui/grid/XGridGeschoss.h"
#include "app/gui/grid/XGridLayer.h"
#include "app/shell/FreshSettings.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/LayerSheetCommands.h"
#include "graphics/LayerUndoServices.h"
#include "kernel/undo_journal.h"
#include "model/ALayerBuendel.h"
#include "model/LayerHost.h"
#include "params/ParamLayerHost.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "model/ALayerTabelle.h"
#include "model/LayerBundleFile.h"
#include "model/StoreyFile.h"
#include "model/StoreyTables.h"
#include "params/gui/WxTestSupport.h"
#include "store/CadFile.h"
#include "store/StoreTestEnv.h"
#include "support/TempFile.h"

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

// A drawing of the newest version that holds the layers, the bundles and
// the drawing's storey tables, as the drawing writer puts them one after
// the other.
void WriteTablesDrawing(const TempFile& file, ALayerTabelle& layers, const LayerBuendelTabelle& bundles) {
  CadFile f(file.Path(), "wb");
  f.SetFormat(1, 2203);
  f.WriteBytes("3D  ", 4);
  for (const int32_t v : {2203, 2400, 0}) f.WriteInt(v);
  layers.Write(f, 0);
  WriteLayerBundleSection(f, bundles, &layers);
  f.WriteInt(10);
  WriteStoreyTables(f);
  f.WriteInt(-1);
}

class SheetHost : public LayerSheetHost {
 public:
  std::function<bool(LayerSheetDlg&)> drive;
  bool RunLayerSheet(LayerSheetSession& session) override {
    auto* dlg = new LayerSheetDlg(nullptr, session);
    dlg->Show();
    EXPECT_TRUE(PumpUntil([&] { return dlg->IsShown(); })) << "the window did not show within 30 s";
    const bool ok = drive(*dlg);
    if (ok) dlg->Commit();
    dlg->Destroy();
    Settle();
    return ok;
  }
  bool RunStoreySheet() override { return false; }
};

// The sheets' tests: the toolkit running, fresh stores and settings, and
// the layer undo on an empty journal.
class SheetTest : public StoreTest {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    StoreTest::SetUp();
    settings.SetUp();
    InstallLayerUndoServices();
    UNDOINIT();
  }
  struct Fresh : FreshSettings {
    void SetUp() override { FreshSettings::SetUp(); }
    void TestBody() override {}
  } settings;
};

class LayerSheetTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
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
    SheetTest::TearDown();
  }
  void Run() {
    LayerCmd0 cmd;
    GraphikInput view;
    cmd.Start(view, 0, 0);
  }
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

TEST_F(LayerSheetTest, TheNamingRuleChosenOnTheAttributePageChecksTheNames) {
  // The program's own host of the document's parameters.
  RegisterParameters();
  ParamTable params;
  CreateDocParameters(params);
  ParamTable* previousParams = SetCurrentParamTable(&params);
  ParamLayerHost parameters;
  LayerHost* previousHost = SetLayerHost(&parameters);
  host.drive = [](LayerSheetDlg& dlg) {
    auto* rule = dynamic_cast<wxChoice*>(dlg.FindWindow(ToWxId(5988)));
    EXPECT_NE(rule, nullptr);
    if (!rule) return false;
    EXPECT_EQ(rule->GetCount(), 2u);
    EXPECT_EQ(rule->GetSelection(), 1) << "DXF 2000 by default";
    XGridLayer& grid = *dlg.Grid();
    grid.SetCellText(2, ALayerGrid::kName, "Innen wand");
    EXPECT_EQ(g_LayerTable.GetLayer(1)->description, u"Innen wand");
    rule->SetSelection(0);
    wxCommandEvent e(wxEVT_CHOICE, rule->GetId());
    e.SetEventObject(rule);
    e.SetInt(0);
    rule->ProcessWindowEvent(e);
    EXPECT_EQ(FindParameter(5988)->GetInt(), 1);
    grid.SetCellText(2, ALayerGrid::kName, "Aussen wand");
    EXPECT_EQ(g_LayerTable.GetLayer(1)->description, u"Innen wand") << "DXF 14 takes no space";
    grid.SetCellText(2, ALayerGrid::kName, "Aussenwand");
    EXPECT_EQ(g_LayerTable.GetLayer(1)->description, u"Aussenwand");
    return true;
  };
  Run();
  SetLayerHost(previousHost);
  SetCurrentParamTable(previousParams);
  FreeParamDescs();
}

TEST_F(LayerSheetTest, TheLayerEditingOfCtrlEShowsTheSheet) {
  int shown = 0;
  host.drive = [&](LayerSheetDlg& dlg) {
    ++shown;
    EXPECT_EQ(dlg.Grid()->RowCount(), 4);
    return false;
  };
  GraphikInput view;
  RegisterTableCommands(view.Manager(), {1088});
  view.Manager().Execute(view, 1088, 0);
  EXPECT_EQ(shown, 1);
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

// "Neues Bündel" takes the first free name Neu<n> among the bundles (not
// the layer entries); the filter lists the bundle's layers or the layers
// switched on, and " Alle" every layer again.
TEST_F(LayerSheetTest, NewBundlesAreNamedAndTheFilterChoosesTheListedLayers) {
  host.drive = [](LayerSheetDlg& dlg) {
    dlg.NewBundle("neu1");
    wxListBox& list = *dlg.BundleLayerList();
    list.SetSelection(1);
    dlg.AddSelectedLayersToBundle();
    dlg.NewBundle("Neu0");
    wxTreeCtrl& tree = *dlg.BundleTree();
    dlg.NewBundleNamed();
    EXPECT_EQ(tree.GetItemText(tree.GetSelection()), "Neu2");
    dlg.Commit();
    EXPECT_EQ(g_LayerBundles.GetCount(), 4);

    wxChoice& filter = *dlg.BundleFilter();
    EXPECT_EQ(filter.GetCount(), 5u);  // " Alle", " Alle Eingeblendeten" and the three bundles
    EXPECT_EQ(filter.GetSelection(), 0);
    int withLayer = -1;
    for (unsigned k = 0; k < filter.GetCount(); ++k)
      if (filter.GetString(k) == "neu1") withLayer = static_cast<int>(k);
    EXPECT_GT(withLayer, 0);
    if (withLayer < 0) return true;
    dlg.ChooseBundleFilter(withLayer);
    EXPECT_EQ(list.GetCount(), 1u);
    g_LayerTable.SetOff(2, 1);
    dlg.ChooseBundleFilter(1);  // " Alle Eingeblendeten"
    EXPECT_EQ(list.GetCount(), 3u);
    dlg.ChooseBundleFilter(0);
    EXPECT_EQ(list.GetCount(), 4u);
    return true;
  };
  Run();
}

TEST_F(LayerSheetTest, TheHeaderOrdersTheLayerListAndTheBundlesLayers) {
  host.drive = [](LayerSheetDlg& dlg) {
    wxListBox& list = *dlg.BundleLayerList();
    dlg.NewBundle("B");
    for (unsigned k = 0; k < list.GetCount(); ++k) list.SetSelection(static_cast<int>(k));
    dlg.AddSelectedLayersToBundle();
    wxTreeCtrl& tree = *dlg.BundleTree();
    auto children = [&tree] {
      std::vector<wxString> out;
      wxTreeItemIdValue cookie, inner;
      const wxTreeItemId bundle = tree.GetFirstChild(tree.GetRootItem(), cookie);
      for (wxTreeItemId c = tree.GetFirstChild(bundle, inner); c.IsOk(); c = tree.GetNextChild(bundle, inner))
        out.push_back(tree.GetItemText(c));
      return out;
    };
    auto listed = [&list] {
      std::vector<wxString> out;
      for (unsigned k = 0; k < list.GetCount(); ++k) out.push_back(list.GetString(k));
      return out;
    };
    dlg.SortBundleLayers(2);  // "Name"
    const std::vector<wxString> byName = listed();
    EXPECT_EQ(byName.size(), 4u);
    if (byName.size() != 4u) return false;
    EXPECT_NE(byName[1].Find("Dach"), wxNOT_FOUND);
    EXPECT_NE(byName[3].Find("Wand"), wxNOT_FOUND);
    EXPECT_EQ(children(), byName);
    dlg.SortBundleLayers(1);  // "Nr."
    EXPECT_NE(listed()[1].Find("Wand"), wxNOT_FOUND);
    EXPECT_EQ(children(), listed());
    return false;
  };
  Run();
  EXPECT_EQ(g_LayerTable.GetSortMode(), 1);
}

// The bundles of another drawing join the tree unless the tree has their
// name; their layers are found by name, those the sheet's table lacks are
// dropped. A failed import leaves the tree as it was, and Cancel drops
// what was imported.
TEST_F(LayerSheetTest, ImportedBundlesJoinTheTreeAndCancelDropsThem) {
  ALayerTabelle other;
  for (const char16_t* name : {u"7", u"2"}) {
    ALayer l;
    l.name = name;
    l.description = u"anders";
    other.Add(l);
  }
  other.SortIndex();
  LayerBuendelTabelle bundles;
  bundles.AddShownBundle();
  for (const char16_t* name : {u"TRAGWERK", u"Rohbau"}) {
    LayerBuendel* b = bundles.AddNew();
    b->name = name;
    b->Resize(2);
    b->SetLayer(0, other.FindName(u"7"));
    b->SetLayer(1, other.FindName(u"2"));
  }
  TempFile drawing("bundles");
  WriteTablesDrawing(drawing, other, bundles);
  TempFile flat("bundles", ".2d");
  flat.Put(drawing.Get());
  TempFile other3d("bundles", ".txt");
  other3d.Put(drawing.Get());
  host.drive = [&](LayerSheetDlg& dlg) {
    dlg.NewBundle("Tragwerk");
    wxTreeCtrl& tree = *dlg.BundleTree();
    const wxTreeItemId root = tree.GetRootItem();
    ClearPendingError();
    EXPECT_FALSE(dlg.ImportBundles(other3d.Name()));
    EXPECT_EQ(GetPendingErrorId(), kMsgBadMagic);
    // A 3D drawing named as a 2D one fails in the 2D reader's header check.
    ClearPendingError();
    EXPECT_FALSE(dlg.ImportBundles(flat.Name()));
    EXPECT_EQ(GetPendingErrorId() % 10000, 81);
    EXPECT_FALSE(dlg.ImportBundles(drawing.Name() + "-fehlt"));
    EXPECT_EQ(GetPendingErrorId(), kMsgFileOpen);
    EXPECT_EQ(tree.GetChildrenCount(root, false), 1u);
    ClearPendingError();
    EXPECT_TRUE(dlg.ImportBundles(drawing.Name()));
    EXPECT_EQ(GetPendingErrorId(), 0);
    std::vector<wxString> names;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId b = tree.GetFirstChild(root, cookie); b.IsOk(); b = tree.GetNextChild(root, cookie))
      names.push_back(tree.GetItemText(b));
    EXPECT_EQ(names, (std::vector<wxString>{"Rohbau", "Tragwerk"}));
    const wxTreeItemId rohbau = tree.GetFirstChild(root, cookie);
    EXPECT_EQ(tree.GetChildrenCount(rohbau, false), 1u) << "layer 7 is not in the drawing";
    const wxTreeItemId layer = tree.GetFirstChild(rohbau, cookie);
    if (layer.IsOk()) {
      EXPECT_EQ(tree.GetItemText(layer), WxFromU16(g_LayerTable.GetDisplayName(2)));
    }
    return false;
  };
  Run();
  EXPECT_EQ(g_LayerBundles.GetCount(), 1);
  EXPECT_EQ(g_LayerTable.GetLayerCount(), 4);
}

class StoreySheetTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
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
  void TearDown() override {
    UNDOINIT();
    ResetStoreyTables();
    SheetTest::TearDown();
  }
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
  // The whole OK is one undo step, and redo brings it back.
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(g_StoreyTables[0].GetCount(), 4);
  EXPECT_DOUBLE_EQ(g_StoreyTables[0].GetGeschoss(2)->wallHeight, 2.75);
  REDOAUSF(result);
  EXPECT_EQ(g_StoreyTables[0].GetCount(), 5);
  EXPECT_DOUBLE_EQ(g_StoreyTables[0].GetGeschoss(2)->wallHeight, 3.75);
}

// Every column shows its whole header: the grid is laid out wide enough for
// the headers in the headers' font.
TEST_F(StoreySheetTest, EveryColumnShowsItsWholeHeader) {
  auto* dlg = new StoreySheetDlg(nullptr);
  dlg->Show();
  Settle();
  XGridGeschoss& grid = *dlg->Grid();
  ASSERT_EQ(grid.GetNumberCols(), 11);
  const wxFont font = grid.GetLabelFont();
  for (int c = 0; c < grid.GetNumberCols(); ++c) {
    int w = 0, h = 0;
    grid.GetTextExtent(grid.GetColLabelValue(c), &w, &h, nullptr, nullptr, &font);
    EXPECT_GE(grid.GetColSize(c), w + 4) << "column " << c + 1 << " \"" << grid.GetColLabelValue(c) << "\"";
  }
  dlg->Destroy();
  Settle();
}

// The table buttons work on the copies: a new table copies the chosen one,
// a renamed or deleted one changes nothing before OK; table 0 stays, the
// drawing's current table follows a deletion, ten tables are the most.
TEST_F(StoreySheetTest, TablesAreAddedRenamedAndDeletedOnTheCopies) {
  g_StoreyTables[0].SetName(u"Haus");
  auto* dlg = new StoreySheetDlg(nullptr);
  dlg->Show();
  EXPECT_FALSE(dlg->NewTable("   "));
  ASSERT_TRUE(dlg->NewTable(" Anbau "));
  EXPECT_EQ(dlg->TableCount(), 2);
  EXPECT_EQ(dlg->ChosenTable(), 1);
  EXPECT_EQ(dlg->Copy(1).Name(), u"Anbau");
  EXPECT_EQ(dlg->Copy(1).GetCount(), g_StoreyTables[0].GetCount());
  EXPECT_EQ(dlg->Grid()->RowCount(), 3);
  EXPECT_FALSE(dlg->RenameTable(""));
  EXPECT_TRUE(dlg->RenameTable("Garage"));
  EXPECT_EQ(g_StoreyTableCount, 1) << "nothing before OK";
  // A name another table has, in any letters, is told and refused (the
  // drawing file would give back two tables of one name as one); the
  // table's own name in other letters is taken.
  {
    KeptBoxes boxes;
    EXPECT_FALSE(dlg->NewTable("garage"));
    EXPECT_FALSE(dlg->RenameTable(" HAUS"));
    EXPECT_EQ(dlg->TableCount(), 2);
    EXPECT_EQ(dlg->Copy(1).Name(), u"Garage");
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[0].find("Geschosstabelle existiert bereits: garage"), std::string::npos) << boxes.texts[0];
    EXPECT_TRUE(dlg->RenameTable("GARAGE"));
    EXPECT_EQ(boxes.texts.size(), 2u);
  }

  // Through the button and its name dialog.
  wxTheApp->CallAfter([] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsShown() && d->GetTitle() == "Benennen") {
        for (wxWindow* child : d->GetChildren())
          if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) edit->SetValue("Keller");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(d->FindWindow(wxID_OK));
        d->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
      }
  });
  wxCommandEvent press(wxEVT_BUTTON, ToWxId(4643));
  dlg->FindWindow(ToWxId(4643))->ProcessWindowEvent(press);
  ASSERT_EQ(dlg->TableCount(), 3);
  EXPECT_EQ(dlg->Copy(2).Name(), u"Keller");

  dlg->ChooseTable(0);
  EXPECT_FALSE(dlg->DeleteTable());
  dlg->ChooseTable(1);
  EXPECT_TRUE(dlg->DeleteTable());
  EXPECT_EQ(dlg->TableCount(), 2);
  EXPECT_EQ(dlg->ChosenTable(), 0);
  EXPECT_EQ(dlg->Copy(1).Name(), u"Keller");
  for (int k = 0; dlg->NewTable(wxString::Format("Haus %d", k)); ++k) {
  }
  EXPECT_EQ(dlg->TableCount(), kStoreyTableMax);
  dlg->Apply();
  dlg->Destroy();
  Settle();
  EXPECT_EQ(g_StoreyTableCount, kStoreyTableMax);
  EXPECT_EQ(std::u16string(g_StoreyTables[1].GetName()), u"Keller");
  EXPECT_EQ(g_CurStoreyTableIndex, 0);

  // Deleting the current table makes table 0 current.
  SelectStoreyTable(1);
  dlg = new StoreySheetDlg(nullptr);
  dlg->ChooseTable(1);
  EXPECT_TRUE(dlg->DeleteTable());
  dlg->Apply();
  dlg->Destroy();
  Settle();
  EXPECT_EQ(g_StoreyTableCount, kStoreyTableMax - 1);
  EXPECT_EQ(g_CurStoreyTableIndex, 0);
}

}  // namespace

// The storey tables of another drawing join the copies: a table of the
// same name (without regard to case) is replaced, a new one added; a
// failed import and Cancel leave the drawing's tables as they were.
TEST_F(StoreySheetTest, ImportedTablesJoinTheCopiesOnly) {
  g_StoreyTables[0].SetName(u"Haus");
  const AGeschossTabelle mine = g_StoreyTables[0];
  ResetStoreyTables();
  g_StoreyTables[0].SetName(u"HAUS");
  AGeschoss roof;
  roof.name = u"Dach";
  roof.floorLevel = 9.0;
  g_StoreyTables[0].Add(&roof, true);
  g_StoreyTables[1] = g_StoreyTables[0];
  g_StoreyTables[1].SetName(u"Keller");
  g_StoreyTableCount = 2;
  TempFile drawing("storeys");
  ALayerTabelle layers;
  LayerBuendelTabelle bundles;
  WriteTablesDrawing(drawing, layers, bundles);
  ResetStoreyTables();
  g_StoreyTables[0] = mine;

  auto* dlg = new StoreySheetDlg(nullptr);
  dlg->Show();
  ClearPendingError();
  EXPECT_EQ(dlg->ImportTables(drawing.Name() + "-fehlt"), -1);
  EXPECT_EQ(GetPendingErrorId(), kMsgFileOpen);
  EXPECT_EQ(dlg->TableCount(), 1);
  ClearPendingError();
  EXPECT_EQ(dlg->ImportTables(drawing.Name()), 2);
  EXPECT_EQ(GetPendingErrorId(), 0);
  ASSERT_EQ(dlg->TableCount(), 2);
  EXPECT_EQ(dlg->Copy(0).Name(), u"HAUS");
  ASSERT_EQ(dlg->Copy(0).GetCount(), 2);
  EXPECT_DOUBLE_EQ(dlg->Copy(0).GetGeschoss(1)->floorLevel, 9.0);
  EXPECT_EQ(dlg->Grid()->RowCount(), 1) << "the grid shows the replaced table";
  EXPECT_EQ(dlg->Copy(1).Name(), u"Keller");
  dlg->Destroy();
  Settle();
  EXPECT_EQ(g_StoreyTableCount, 1);
  EXPECT_EQ(g_StoreyTables[0].Name(), u"Haus");
  EXPECT_EQ(g_StoreyTables[0].GetCount(), 4);
}
