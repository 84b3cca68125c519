#include "app/gui/grid/LayerSheetDlg.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "app/PathHelpers.h"
#include "app/Settings.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/grid/LayerTree.h"
#include "app/gui/grid/StoreySheetDlg.h"
#include "app/gui/grid/XGridLayer.h"
#include "app/shell/OrvEingabe.h"
#include "commands/LayerSheetCommands.h"
#include "io/Zng2d.h"
#include "model/LayerRangeSwitch.h"
#include "params/gui/RgbDialogs.h"
#include "io/Zng3d.h"
#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"
#include "store/CadFile.h"
#include "model/ALayerBuendel.h"
#include "model/LayerBundleFilter.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int kCaptionText = 13449;
constexpr const char* kSettingKeys[3] = {"LayerErrorAktuellOff", "LayerErrorFrozenOn", "LayerCreateAuto"};
constexpr const char* kSettingLabels[3] = {"Warnung beim Ausschalten der aktuellen Ebene",
                                           "Warnung beim Einschalten gefrorener Ebenen",
                                           "Fehlende Ebenen ohne Rückfrage anlegen"};
int g_lastPage = LayerSheetDlg::kOnOff;
std::set<wxString> g_expanded;

struct BundleLayer : wxTreeItemData {
  explicit BundleLayer(int n) : layer(n) {}
  int layer;
};

wxButton* Button(wxWindow* parent, int id, const char* label) {
  return new wxButton(parent, ToWxId(id), FromUtf8(label));
}

}  // namespace

int LayerSheetDlg::LastPage() { return g_lastPage; }

LayerSheetDlg::LayerSheetDlg(wxWindow* parent, LayerSheetSession& session) : m_session(session) {
  Create(parent, wxID_ANY, FromUtf8(tirk::res::Text(kCaptionText)), wxDefaultPosition, wxDefaultSize,
         wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  // The sheet comes back where and as large as it was left.
  SetPlacementKey(kCaptionText, true, true);
  BindPlacement();
  CreateButtons(wxOK | wxCANCEL | wxAPPLY);
  BuildGeneral();
  BuildOnOff();
  BuildAttributes();
  BuildBundles();
  LayoutDialog();
  InitPlacement();
  GetBookCtrl()->SetSelection(static_cast<size_t>(g_lastPage));
  PageChanged();
  GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    e.Skip();
    PageChanged();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    g_lastPage = GetBookCtrl()->GetSelection();
    Commit();
    e.Skip();
  }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    g_lastPage = GetBookCtrl()->GetSelection();
    e.Skip();
  }, wxID_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Commit(); }, wxID_APPLY);
}

LayerSheetDlg::~LayerSheetDlg() {
  if (m_tree) m_tree->SaveExpandState(g_expanded);
}

void LayerSheetDlg::BuildGeneral() {
  auto* page = new wxPanel(GetBookCtrl());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (int k = 0; k < 3; ++k) {
    m_settings[k] = new wxCheckBox(page, wxID_ANY, FromUtf8(kSettingLabels[k]));
    m_settings[k]->SetValue(IniReadAllgemeinInt(kSettingKeys[k], 2) == 2);
    sizer->Add(m_settings[k], 0, wxALL, 6);
  }
  page->SetSizer(sizer);
  GetBookCtrl()->AddPage(page, FromUtf8("Allgemeines"));
}

void LayerSheetDlg::BuildOnOff() {
  auto* page = new wxPanel(GetBookCtrl());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_tree = new LayerTree(page);
  m_tree->SetOnModified([] {});
  sizer->Add(m_tree, 1, wxEXPAND | wxALL, 4);
  m_onlyUsed = new wxCheckBox(page, ToWxId(4628), FromUtf8("Nur belegte Ebenen anzeigen"));
  sizer->Add(m_onlyUsed, 0, wxALL, 4);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(sizer, 1, wxEXPAND);
  // Beside the tree: all layers, and a range of layers named by numbers.
  auto* side = new wxBoxSizer(wxVERTICAL);
  auto* allOn = Button(page, 4011, "Alle &ein");
  auto* allOff = Button(page, 4539, "Alle &aus");
  side->Add(allOn, 0, wxEXPAND | wxALL, 4);
  side->Add(allOff, 0, wxEXPAND | wxALL, 4);
  auto* range = new wxStaticBoxSizer(wxVERTICAL, page);
  auto* fields = new wxFlexGridSizer(3, 2, 2);
  const struct {
    int label, edit;
    const char* text;
    const char* after;
  } rows[] = {{4442, 4012, "&von:", ""}, {4443, 4013, "&bis:", ""}, {4444, 4014, "&jede:", ".te"}};
  for (int i = 0; i < 3; ++i) {
    fields->Add(new wxStaticText(range->GetStaticBox(), ToWxId(rows[i].label), FromUtf8(rows[i].text)), 0,
                wxALIGN_CENTER_VERTICAL);
    m_range[i] = new wxTextCtrl(range->GetStaticBox(), ToWxId(rows[i].edit), wxEmptyString, wxDefaultPosition,
                                wxSize(60, -1));
    fields->Add(m_range[i]);
    fields->Add(new wxStaticText(range->GetStaticBox(), i == 2 ? ToWxId(4445) : wxID_ANY, FromUtf8(rows[i].after)),
                0, wxALIGN_CENTER_VERTICAL);
    // A field keeps only a number of the table's range.
    m_range[i]->Bind(wxEVT_KILL_FOCUS, [this, i](wxFocusEvent& e) {
      e.Skip();
      if (!LayerRangeFieldNumber(m_session.Current(), m_range[i]->GetValue().ToStdString()))
        m_range[i]->ChangeValue(wxEmptyString);
    });
  }
  range->Add(fields, 0, wxALL, 4);
  auto* rangeOn = new wxButton(range->GetStaticBox(), ToWxId(4015), FromUtf8("&Einschalten"));
  auto* rangeOff = new wxButton(range->GetStaticBox(), ToWxId(4016), FromUtf8("&Ausschalten"));
  range->Add(rangeOn, 0, wxEXPAND | wxALL, 4);
  range->Add(rangeOff, 0, wxEXPAND | wxALL, 4);
  side->Add(range, 0, wxEXPAND | wxALL, 4);
  body->Add(side, 0, wxEXPAND);
  outer->Add(body, 1, wxEXPAND);
  page->SetSizer(outer);
  // After the tree's layers, every other layer too (those the filter hides).
  allOn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_tree->SetGroupState(m_tree->AllLayersGroup(), 2);
    SwitchAllLayers(m_session.Current(), true);
  });
  allOff->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_tree->SetGroupState(m_tree->AllLayersGroup(), 1);
    SwitchAllLayers(m_session.Current(), false);
  });
  rangeOn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SwitchRange(true); });
  rangeOff->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SwitchRange(false); });
  m_onlyUsed->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    m_tree->SaveExpandState(g_expanded);
    LayerTree::SetShowOnlyUsed(m_onlyUsed->GetValue());
    FillTree();
  });
  GetBookCtrl()->AddPage(page, FromUtf8("Ebenen ein/aus"));
}

void LayerSheetDlg::SwitchRange(bool on) {
  ALayerTabelle& table = m_session.Current();
  const auto field = [&](int i) { return LayerRangeFieldNumber(table, m_range[i]->GetValue().ToStdString()); };
  const std::optional<int32_t> from = field(0);
  if (!from) return;
  const int32_t to = field(1).value_or(*from);
  const int32_t step = field(2).value_or(1);
  if (SwitchLayerRange(table, *from, to, step, on)) m_tree->RefreshStates();
}

namespace {

constexpr int32_t kParNameRule = 5988;
constexpr int32_t kNameRuleChoices = 12093;  // "DXF 14-kompatibel|DXF 2000-kompatibel"

}  // namespace

void LayerSheetDlg::BuildAttributes() {
  auto* page = new wxPanel(GetBookCtrl());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_grid = new XGridLayer(page, m_session.Current());
  m_grid->InitGrid(0, 0);
  sizer->Add(m_grid, 1, wxEXPAND | wxALL, 4);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* add = Button(page, 4032, "Neu");
  auto* remove = Button(page, 4034, "Löschen");
  row->Add(add, 0, wxALL, 4);
  row->Add(remove, 0, wxALL, 4);
  // The rule the names of the grid are checked by (parameter 5988, read
  // again at every check).
  row->AddStretchSpacer();
  row->Add(new wxStaticText(page, wxID_ANY, FromUtf8("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  wxArrayString rules;
  for (const wxString& rule : wxSplit(FromUtf8(std::string(tirk::res::Text(kNameRuleChoices))), '|')) rules.Add(rule);
  auto* rule = new wxChoice(page, ToWxId(kParNameRule), wxDefaultPosition, wxDefaultSize, rules);
  rule->SetSelection(GetLayerHost().GetParameterInt(kParNameRule) == 1 ? 0 : 1);
  row->Add(rule, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  sizer->Add(row, 0, wxEXPAND);
  page->SetSizer(sizer);
  rule->Bind(wxEVT_CHOICE, [rule](wxCommandEvent&) {
    GetLayerHost().SetParameterInt(kParNameRule, rule->GetSelection() + 1);
  });
  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grid->NewLayer(); });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grid->DeleteSelectedLayers(); });
  GetBookCtrl()->AddPage(page, FromUtf8("Ebenenattribute"));
}

namespace {

constexpr int32_t kParBundleFilter = 5987;
constexpr int32_t kParLayerImportKind = 5986;

}  // namespace

void LayerSheetDlg::BuildBundles() {
  auto* page = new wxPanel(GetBookCtrl());
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* add = Button(page, 4032, "Neues Bündel");
  buttons->Add(add, 0, wxALL, 2);
  auto* import = Button(page, 4591, "Bündel importieren ...");
  left->Add(buttons);
  m_bundleTree = new wxTreeCtrl(page, ToWxId(4590), wxDefaultPosition, wxSize(240, 260),
                                wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_EDIT_LABELS |
                                    wxBORDER_SUNKEN);
  left->Add(m_bundleTree, 1, wxEXPAND | wxALL, 2);
  // Below the tree: beside "Neues Bündel" it would widen the sheet.
  left->Add(import, 0, wxALL, 2);
  auto* take = Button(page, 4354, "<---");
  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
  filterRow->Add(new wxStaticText(page, wxID_ANY, FromUtf8("Filter(Bündel):")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  // The filter row and the list together are no taller or wider than the
  // tree beside them: the page keeps the sheet's size.
  m_filter = new wxChoice(page, ToWxId(4589), wxDefaultPosition, wxSize(120, -1));
  filterRow->Add(m_filter, 1, wxALL, 2);
  right->Add(filterRow, 0, wxEXPAND);
  auto* header = new wxBoxSizer(wxHORIZONTAL);
  for (const int order : {1, 2}) {
    auto* column = new wxButton(page, wxID_ANY, order == 1 ? "Nr." : "Name", wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT);
    column->Bind(wxEVT_BUTTON, [this, order](wxCommandEvent&) { SortBundleLayers(order); });
    header->Add(column, order == 1 ? 0 : 1);
  }
  right->Add(header, 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
  m_layerList = new wxListBox(page, ToWxId(4017), wxDefaultPosition, wxSize(240, 230), 0, nullptr, wxLB_EXTENDED);
  right->Add(m_layerList, 1, wxEXPAND | wxALL, 2);
  sizer->Add(left, 1, wxEXPAND);
  sizer->Add(take, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  sizer->Add(right, 1, wxEXPAND);
  page->SetSizer(sizer);
  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NewBundleNamed(); });
  import->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AskImportBundles(); });
  m_filter->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ChooseBundleFilter(m_filter->GetSelection()); });
  take->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddSelectedLayersToBundle(); });
  m_layerList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { AddSelectedLayersToBundle(); });
  m_bundleTree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& e) {
    if (m_bundleTree->GetItemParent(e.GetItem()) != m_bundleTree->GetRootItem()) e.Veto();
  });
  m_bundleTree->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
    if (e.IsEditCancelled() || e.GetLabel().empty()) {
      e.Veto();
      return;
    }
    m_bundlesChanged = true;
    CallAfter([this] { m_bundleTree->SortChildren(m_bundleTree->GetRootItem()); });
  });
  m_bundleTree->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& e) {
    if (e.GetKeyCode() == WXK_DELETE) DeleteSelectedBundleItem();
    e.Skip();
  });
  GetBookCtrl()->AddPage(page, FromUtf8("Ebenen Bündel"));
  FillBundles();
  FillBundleFilter();
  FillLayerList();
}

void LayerSheetDlg::FillBundleFilter() {
  m_filter->Clear();
  for (const std::u16string& entry : BundleFilterEntries(g_LayerBundles)) m_filter->Append(WxFromU16(entry));
  m_filter->SetSelection(BundleFilterChoice(g_LayerBundles));
}

void LayerSheetDlg::ChooseBundleFilter(int choice) {
  if (m_filter->GetSelection() != choice) m_filter->SetSelection(choice);
  ApplyBundleFilter(g_LayerBundles, choice, m_session.Current());
  FillLayerList();
}

void LayerSheetDlg::NewBundleNamed() {
  std::vector<std::u16string> taken;
  wxTreeItemIdValue cookie;
  const wxTreeItemId root = m_bundleTree->GetRootItem();
  for (wxTreeItemId b = m_bundleTree->GetFirstChild(root, cookie); b.IsOk(); b = m_bundleTree->GetNextChild(root, cookie))
    taken.push_back(WxToU16(m_bundleTree->GetItemText(b)));
  NewBundle(WxFromU16(NewBundleName(taken)));
  m_bundleTree->SortChildren(root);
  m_bundleTree->SetFocus();
  if (IsShown()) m_bundleTree->EditLabel(m_bundleTree->GetSelection());
}

void LayerSheetDlg::FillTree() {
  m_tree->Fill(&m_session.Current(), &g_LayerBundles);
  m_tree->RestoreExpandState(g_expanded);
  m_onlyUsed->SetValue(LayerTree::ShowOnlyUsed());
}

void LayerSheetDlg::FillBundles() {
  m_bundleTree->DeleteAllItems();
  const wxTreeItemId root = m_bundleTree->AddRoot("");
  ALayerTabelle& table = m_session.Current();
  for (int b = 0; b < g_LayerBundles.GetCount(); ++b) {
    const LayerBuendel& bundle = *g_LayerBundles.GetBundle(b);
    if (bundle.IsShownBundle()) continue;
    const wxTreeItemId item = m_bundleTree->AppendItem(root, WxFromU16(bundle.name), 0, 1);
    for (int j = 0; j < bundle.GetCount(); ++j)
      m_bundleTree->AppendItem(item, WxFromU16(table.GetDisplayName(bundle.GetLayer(j))), 2, 3,
                               new BundleLayer(bundle.GetLayer(j)));
    SortBundleChildren(item);
  }
  m_bundleTree->SortChildren(root);
}

void LayerSheetDlg::SortBundleLayers(int order) {
  m_session.Current().SetSortMode(order);
  FillLayerList();
  wxTreeItemIdValue cookie;
  const wxTreeItemId root = m_bundleTree->GetRootItem();
  for (wxTreeItemId b = m_bundleTree->GetFirstChild(root, cookie); b.IsOk(); b = m_bundleTree->GetNextChild(root, cookie))
    SortBundleChildren(b);
}

void LayerSheetDlg::SortBundleChildren(const wxTreeItemId& bundle) {
  ALayerTabelle& table = m_session.Current();
  std::vector<int> layers;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = m_bundleTree->GetFirstChild(bundle, cookie); c.IsOk();
       c = m_bundleTree->GetNextChild(bundle, cookie))
    if (auto* data = dynamic_cast<BundleLayer*>(m_bundleTree->GetItemData(c))) layers.push_back(data->layer);
  std::vector<int> position(static_cast<std::size_t>(std::max(table.GetLayerCount(), 0)), INT32_MAX);
  for (int p = 0;; ++p) {
    const int n = table.GetSortedIndex(p, 1);
    if (n < 0) break;
    if (n < static_cast<int>(position.size())) position[static_cast<std::size_t>(n)] = p;
  }
  auto rank = [&](int n) { return n >= 0 && n < static_cast<int>(position.size()) ? position[static_cast<std::size_t>(n)] : INT32_MAX; };
  std::stable_sort(layers.begin(), layers.end(), [&](int a, int b) { return rank(a) < rank(b); });
  const bool expanded = m_bundleTree->IsExpanded(bundle);
  m_bundleTree->DeleteChildren(bundle);
  for (const int n : layers)
    m_bundleTree->AppendItem(bundle, WxFromU16(table.GetDisplayName(n)), 2, 3, new BundleLayer(n));
  if (expanded) m_bundleTree->Expand(bundle);
}

void LayerSheetDlg::FillLayerList() {
  ALayerTabelle& table = m_session.Current();
  m_layerList->Clear();
  for (int p = 0;; ++p) {
    const int n = table.GetSortedIndex(p, 1);
    if (n < 0) break;
    m_layerList->Append(WxFromU16(table.GetDisplayName(n)), reinterpret_cast<void*>(static_cast<intptr_t>(n)));
  }
}

void LayerSheetDlg::NewBundle(const wxString& name) {
  const wxTreeItemId item = m_bundleTree->AppendItem(m_bundleTree->GetRootItem(), name, 0, 1);
  m_bundleTree->SelectItem(item);
  m_bundlesChanged = true;
}

void LayerSheetDlg::AddSelectedLayersToBundle() {
  wxTreeItemId bundle = m_bundleTree->GetSelection();
  if (!bundle.IsOk()) return;
  if (m_bundleTree->GetItemParent(bundle) != m_bundleTree->GetRootItem()) bundle = m_bundleTree->GetItemParent(bundle);
  wxArrayInt chosen;
  m_layerList->GetSelections(chosen);
  for (int k : chosen) {
    const int n = static_cast<int>(reinterpret_cast<intptr_t>(m_layerList->GetClientData(static_cast<unsigned>(k))));
    bool present = false;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = m_bundleTree->GetFirstChild(bundle, cookie); c.IsOk();
         c = m_bundleTree->GetNextChild(bundle, cookie))
      present |= static_cast<BundleLayer*>(m_bundleTree->GetItemData(c))->layer == n;
    if (!present)
      m_bundleTree->AppendItem(bundle, WxFromU16(m_session.Current().GetDisplayName(n)), 2, 3, new BundleLayer(n));
    m_bundlesChanged = true;
  }
  SortBundleChildren(bundle);
  m_bundleTree->Expand(bundle);
  m_bundleTree->SelectItem(bundle);
}

void LayerSheetDlg::DeleteSelectedBundleItem() {
  const wxTreeItemId item = m_bundleTree->GetSelection();
  if (!item.IsOk()) return;
  m_bundleTree->Delete(item);
  m_bundlesChanged = true;
}

void LayerSheetDlg::AskImportBundles() {
  const std::string path = AskDrawingToImport(this, true);
  if (path.empty()) return;
  ImportBundles(path);
  ShowPendingError(this);
}

bool LayerSheetDlg::ImportBundles(const std::string& path) {
  ALayerTabelle layers;
  LayerBuendelTabelle bundles;
  std::unique_ptr<CadFile> file = CadFileOpen(path, 0);
  if (!file) {
    SetPendingError(kMsgFileOpen, 0, path);
    return false;
  }
  if (IsFileExt(path, "2d")) {
    Zng2d reader(file.get());
    if (reader.ReadLayerBundles(layers, bundles) == 0) return false;
  } else if (IsFileExt(path, "3d")) {
    Zng3d reader(file.get());
    if (reader.ReadLayerBundles(layers, bundles) == 0) return false;
  } else {
    SetPendingError(kMsgBadMagic, 0, path);
    return false;
  }
  const Parameter* kind = FindParameter(kParLayerImportKind);
  const bool byName = !kind || kind->GetInt() == 1;
  ALayerTabelle& target = m_session.Current();
  const wxTreeItemId root = m_bundleTree->GetRootItem();
  for (int b = 0; b < bundles.GetCount(); ++b) {
    const LayerBuendel& bundle = *bundles.GetBundle(b);
    if (bundle.IsShownBundle()) continue;
    const wxString name = WxFromU16(bundle.name);
    bool known = false;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId t = m_bundleTree->GetFirstChild(root, cookie); t.IsOk() && !known;
         t = m_bundleTree->GetNextChild(root, cookie))
      known = m_bundleTree->GetItemText(t).IsSameAs(name, false);
    if (known) continue;
    const wxTreeItemId item = m_bundleTree->AppendItem(root, name, 0, 1);
    for (int j = 0; j < bundle.GetCount(); ++j) {
      const int32_t v = bundle.GetLayer(j);
      const int32_t layer = byName ? target.FindName(layers.GetName(v)) : target.FindDescription(layers.GetDescription(v));
      if (target.IsDeleted(layer)) continue;
      m_bundleTree->AppendItem(item, WxFromU16(target.GetDisplayName(layer)), 2, 3, new BundleLayer(layer));
    }
    SortBundleChildren(item);
    m_bundlesChanged = true;
  }
  m_bundleTree->SortChildren(root);
  return true;
}

void LayerSheetDlg::PageChanged() {
  const int page = GetBookCtrl()->GetSelection();
  if (page == kOnOff) FillTree();
  if (page == kAttributes) m_grid->Reload();
  if (page == kBundles) FillLayerList();
}

void LayerSheetDlg::Commit() {
  for (int k = 0; k < 3; ++k) IniWriteAllgemeinInt(kSettingKeys[k], m_settings[k]->GetValue() ? 2 : 1);
  m_session.CommitSwitches();
  m_session.CommitAttributes();
  if (m_bundlesChanged) {
    const LayerBuendel* current = g_LayerBundles.GetBundle(g_LayerBundles.GetCurrent());
    const std::u16string name = current ? current->name : std::u16string();
    g_LayerBundles.Clear();
    g_LayerBundles.AddShownBundle();
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = m_bundleTree->GetRootItem();
    for (wxTreeItemId b = m_bundleTree->GetFirstChild(root, cookie); b.IsOk();
         b = m_bundleTree->GetNextChild(root, cookie)) {
      LayerBuendel* bundle = g_LayerBundles.AddNew();
      if (!bundle) break;
      bundle->name = WxToU16(m_bundleTree->GetItemText(b));
      bundle->Resize(static_cast<int32_t>(m_bundleTree->GetChildrenCount(b, false)));
      int i = 0;
      wxTreeItemIdValue inner;
      for (wxTreeItemId c = m_bundleTree->GetFirstChild(b, inner); c.IsOk(); c = m_bundleTree->GetNextChild(b, inner))
        bundle->SetLayer(i++, static_cast<BundleLayer*>(m_bundleTree->GetItemData(c))->layer);
    }
    g_LayerBundles.SelectByName(name);
    m_bundlesChanged = false;
    FillBundleFilter();
  }
  // The chosen filter for the next showing.
  if (Parameter* filter = FindParameter(kParBundleFilter))
    filter->SetText(tirk::platform::Utf16ToUtf8(CurrentBundleName(g_LayerBundles)));
  if (GetBookCtrl()->GetSelection() == kOnOff) FillTree();
  // The view shows what was committed at once, with the sheet still open
  // after Apply, and drawn whole: the elements that came on take their
  // place below texts and lines as in every other redraw.
  if (m_session.Modified())
    if (OrvEingabe* view = GetActiveView()) view->Redraw();
}

namespace {

class WxLayerSheetHost : public LayerSheetHost {
 public:
  explicit WxLayerSheetHost(wxWindow* frame) : m_frame(frame) {}
  bool RunLayerSheet(LayerSheetSession& session) override {
    LayerSheetDlg dlg(m_frame, session);
    return dlg.ShowModal() == wxID_OK;
  }
  bool RunStoreySheet() override { return RunStoreyDialog(m_frame); }
  bool RunStoreyDisplay() override {
    Dlg_GeschossDarstellung dlg(m_frame);
    return dlg.ShowModal() == wxID_OK;
  }

 private:
  wxWindow* m_frame;
};

}  // namespace

void InstallLayerSheets(wxWindow* frame) {
  // The bundle of the layers switched on is there from the start.
  if (g_LayerBundles.GetCount() == 0) g_LayerBundles.AddShownBundle();
  static WxLayerSheetHost* host = nullptr;
  delete host;
  host = new WxLayerSheetHost(frame);
  SetLayerSheetHost(host);
}
