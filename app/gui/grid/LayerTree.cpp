#include "app/gui/grid/LayerTree.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxText.h"
#include "model/ALayerBuendel.h"
#include "model/ALayerTabelle.h"
#include "resources/StringTable.h"

namespace {

constexpr int kImageSize = 14;
constexpr int kAllText = 12092;
constexpr int kAllUsedText = 12096;
constexpr int kSwitchOn = 4621;
constexpr int kSwitchOff = 4622;
int g_showOnlyUsed = -1;

// The four state pictures: nothing, an empty box, a ticked box, a grey ticked box.
wxBitmap StatePicture(int kind) {
  wxBitmap bmp(kImageSize, kImageSize);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (kind > 0) {
    const wxColour ink = kind == 3 ? wxColour(128, 128, 128) : *wxBLACK;
    dc.SetPen(wxPen(ink));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(1, 1, 12, 12);
    if (kind >= 2) {
      dc.SetPen(wxPen(ink, 2));
      dc.DrawLine(3, 7, 6, 10);
      dc.DrawLine(6, 10, 11, 3);
    }
  }
  dc.SelectObject(wxNullBitmap);
  bmp.SetMask(new wxMask(bmp, *wxWHITE));
  return bmp;
}

}  // namespace

struct LayerTree::LayerData : wxTreeItemData {
  explicit LayerData(int n) : layer(n) {}
  int layer;
};

LayerTree::LayerTree(wxWindow* parent)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(320, 300),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN),
      m_images(kImageSize, kImageSize, true, 4) {
  for (int k = 0; k < 4; ++k) m_images.Add(StatePicture(k));
  SetStateImageList(&m_images);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    int flags = 0;
    const wxTreeItemId item = HitTest(e.GetPosition(), flags);
    if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
      SwitchItem(item);
      if (LayerOf(item) < 0) return;  // a group is neither selected nor folded
    }
    e.Skip();
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    int flags = 0;
    const wxTreeItemId item = HitTest(e.GetPosition(), flags);
    if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
      SwitchItem(item);
      return;
    }
    e.Skip();
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_SPACE || key == WXK_NUMPAD_ADD || key == WXK_NUMPAD_ENTER) {
      const wxTreeItemId item = GetFocusedItem();
      if (item.IsOk()) SwitchItem(item);
      if (key == WXK_NUMPAD_ADD) e.Skip();
      return;
    }
    e.Skip();
  });
  Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& e) {
    const wxTreeItemId item = e.GetItem();
    if (!item.IsOk()) return;
    SelectItem(item);
    wxMenu menu;
    menu.Append(kSwitchOn, FromUtf8("&Einschalten"));
    menu.Append(kSwitchOff, FromUtf8("&Ausschalten"));
    const int chosen = GetPopupMenuSelectionFromUser(menu, e.GetPoint());
    if (chosen == kSwitchOn || chosen == kSwitchOff) {
      const int mode = chosen == kSwitchOn ? 2 : 1;
      LayerOf(item) >= 0 ? SetLayerState(item, mode) : SetGroupState(item, mode);
    }
  });
}

bool LayerTree::ShowOnlyUsed() {
  if (g_showOnlyUsed < 0) g_showOnlyUsed = IniReadAllgemeinInt("LayerAnzeigeNurBelegte", 0) == 1 ? 1 : 0;
  return g_showOnlyUsed == 1;
}

void LayerTree::SetShowOnlyUsed(bool on) {
  g_showOnlyUsed = on ? 1 : 0;
  IniWriteAllgemeinInt("LayerAnzeigeNurBelegte", g_showOnlyUsed);
}

int LayerTree::LayerOf(const wxTreeItemId& item) const {
  const auto* data = item.IsOk() ? dynamic_cast<const LayerData*>(GetItemData(item)) : nullptr;
  return data ? data->layer : -1;
}

void LayerTree::AddLayer(const wxTreeItemId& group, int layer) {
  AppendItem(group, WxFromU16(m_table->GetDisplayName(layer)), -1, -1, new LayerData(layer));
}

void LayerTree::SortGroup(const wxTreeItemId& group) {
  g_SortLayerTable = m_table;
  SortChildren(group);
}

void LayerTree::Fill(ALayerTabelle* table, const LayerBuendelTabelle* bundles) {
  m_table = table;
  Freeze();
  DeleteAllItems();
  const wxTreeItemId root = AddRoot("");
  const bool onlyUsed = ShowOnlyUsed();
  const int count = table->GetLayerCount();
  auto listed = [&](int i) { return !table->IsDeleted(i) && (!onlyUsed || table->IsUsed(i)); };
  auto group = [&](const wxString& text) {
    wxTreeItemIdValue cookie;
    wxTreeItemId after;
    for (wxTreeItemId c = GetFirstChild(root, cookie); c.IsOk(); c = GetNextChild(root, cookie)) {
      if (GetItemText(c).CmpNoCase(text) > 0) break;
      after = c;
    }
    return after.IsOk() ? InsertItem(root, after, text) : PrependItem(root, text);
  };
  m_all = group(FromUtf8(tirk::res::Text(kAllText)));
  for (int i = 0; i < count; ++i)
    if (listed(i)) AddLayer(m_all, i);
  SortGroup(m_all);
  if (!onlyUsed) {
    const wxTreeItemId used = group(FromUtf8(tirk::res::Text(kAllUsedText)));
    for (int i = 0; i < count; ++i)
      if (!table->IsDeleted(i) && table->IsUsed(i)) AddLayer(used, i);
    SortGroup(used);
  }
  for (int b = 0; bundles && b < bundles->GetCount(); ++b) {
    const LayerBuendel& bundle = *bundles->GetBundle(b);
    const wxString name = WxFromU16(bundle.name);
    if (FindGroup(name).IsOk()) continue;
    const wxTreeItemId g = group(name);
    if (bundle.IsShownBundle()) {
      for (int i = 0; i < count; ++i)
        if (listed(i) && !table->IsOff(i)) AddLayer(g, i);
    } else {
      for (int j = 0; j < bundle.GetCount(); ++j) {
        const int n = bundle.GetLayer(j);
        if (n >= 0 && n < count && listed(n)) AddLayer(g, n);
      }
    }
    SortGroup(g);
  }
  RefreshStates();
  Thaw();
}

wxTreeItemId LayerTree::FindGroup(const wxString& text) const {
  if (!GetRootItem().IsOk()) return {};
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = GetFirstChild(GetRootItem(), cookie); c.IsOk(); c = GetNextChild(GetRootItem(), cookie))
    if (GetItemText(c).CmpNoCase(text) == 0) return c;
  return {};
}

int LayerTree::StateOf(const wxTreeItemId& item) const {
  const int s = GetItemState(item);
  return s < 0 ? 0 : s;
}

void LayerTree::RefreshStates() {
  if (!GetRootItem().IsOk()) return;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId g = GetFirstChild(GetRootItem(), cookie); g.IsOk(); g = GetNextChild(GetRootItem(), cookie)) {
    int all = 0;
    wxTreeItemIdValue inner;
    for (wxTreeItemId c = GetFirstChild(g, inner); c.IsOk(); c = GetNextChild(g, inner)) {
      const ALayer* l = m_table->GetLayer(LayerOf(c));
      int state = 1;
      if (l) {
        if (l->flags & ALayer::kMixed)
          state = 3;
        else if (!(l->flags & ALayer::kOff))
          state = 2;
        else
          state = (l->flags & ALayer::kVisibleMark) ? 3 : 1;
      }
      SetItemState(c, state);
      all |= state;
    }
    SetItemState(g, all);
  }
}

bool LayerTree::Switch(int layer, bool on, int& counter, std::string& messages) {
  if (!m_table->GetLayer(layer) || m_table->IsDeleted(layer)) return false;
  bool changed = false;
  if (on && m_table->IsOff(layer)) changed = m_table->SwitchOn(layer, counter, messages, 0) != 0;
  if (!on && !m_table->IsOff(layer)) changed = m_table->SwitchOff(layer, counter, messages, 0) != 0;
  if (m_table->SetMixed(layer, 0)) changed = true;
  return changed;
}

void LayerTree::Finish(bool changed, int counter, const std::string& messages) {
  if (counter != 0) ShowWarning(this, messages);
  if (!changed) return;
  RefreshStates();
  if (m_onModified) m_onModified();
}

bool LayerTree::SetLayerState(const wxTreeItemId& item, int mode) {
  const int layer = LayerOf(item);
  if (layer < 0 || !m_table) return false;
  const bool on = mode == 2 || (mode == 0 && m_table->IsOff(layer));
  int counter = 0;
  std::string messages;
  const bool changed = Switch(layer, on, counter, messages);
  Finish(changed, counter, messages);
  return changed;
}

bool LayerTree::SetGroupState(const wxTreeItemId& group, int mode) {
  if (!m_table) return false;
  const bool on = mode == 2 || (mode == 0 && StateOf(group) != 2);
  int counter = 0;
  std::string messages;
  bool changed = false;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = GetFirstChild(group, cookie); c.IsOk(); c = GetNextChild(group, cookie))
    changed |= Switch(LayerOf(c), on, counter, messages);
  Finish(changed, counter, messages);
  return changed;
}

void LayerTree::SwitchItem(const wxTreeItemId& item) {
  if (LayerOf(item) >= 0)
    SetLayerState(item, 0);
  else
    SetGroupState(item, 0);
}

void LayerTree::SaveExpandState(std::set<wxString>& expanded) const {
  if (!GetRootItem().IsOk()) return;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId g = GetFirstChild(GetRootItem(), cookie); g.IsOk(); g = GetNextChild(GetRootItem(), cookie)) {
    if (IsExpanded(g))
      expanded.insert(GetItemText(g));
    else
      expanded.erase(GetItemText(g));
  }
}

void LayerTree::RestoreExpandState(const std::set<wxString>& expanded) {
  if (!GetRootItem().IsOk()) return;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId g = GetFirstChild(GetRootItem(), cookie); g.IsOk(); g = GetNextChild(GetRootItem(), cookie))
    if (expanded.count(GetItemText(g))) Expand(g);
}

int LayerTree::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) {
  const int x = LayerOf(a);
  const int y = LayerOf(b);
  if (x < 0 || y < 0 || !m_table) return wxTreeCtrl::OnCompareItems(a, b);
  g_SortLayerTable = m_table;
  return CompareTreeLayers(x, y);
}
