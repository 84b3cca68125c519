#pragma once

#include <functional>
#include <set>

#include <wx/imaglist.h>
#include <wx/treectrl.h>

class ALayerTabelle;
class LayerBuendelTabelle;

// The tree of the page "Ebenen ein/aus": groups " Alle", " Alle Belegten"
// and one per layer bundle, their layers below, each with a check-box state
// picture (1 off, 2 on, 3 grey: mixed or off with visible elements). A
// click on the picture, Return, Space or the keypad plus, and the context
// menu switch a layer or a whole group at once in the table.
class LayerTree : public wxTreeCtrl {
 public:
  explicit LayerTree(wxWindow* parent);

  void Fill(ALayerTabelle* table, const LayerBuendelTabelle* bundles);
  // mode 0 toggles, 1 switches off, 2 on; true when anything changed.
  bool SetLayerState(const wxTreeItemId& item, int mode);
  bool SetGroupState(const wxTreeItemId& group, int mode);
  // The expanded groups by their texts.
  void SaveExpandState(std::set<wxString>& expanded) const;
  void RestoreExpandState(const std::set<wxString>& expanded);
  wxTreeItemId AllLayersGroup() const { return m_all; }
  // The group with the text, or an invalid id.
  wxTreeItemId FindGroup(const wxString& text) const;
  // The state picture of an item (0 none, 1 off, 2 on, 3 grey).
  int StateOf(const wxTreeItemId& item) const;
  void SetOnModified(std::function<void()> f) { m_onModified = std::move(f); }
  // Toggles the item as a click on its picture would.
  void SwitchItem(const wxTreeItemId& item);

  // The used-layers filter of every layer tree (LayerAnzeigeNurBelegte).
  static bool ShowOnlyUsed();
  static void SetShowOnlyUsed(bool on);
  // Shows every item's state as the table holds it now.
  void RefreshStates();

 protected:
  // Layer items in the table's order (by number, or layer 0 first and then by description).
  int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

 private:
  struct LayerData;
  void AddLayer(const wxTreeItemId& group, int layer);
  void SortGroup(const wxTreeItemId& group);
  bool Switch(int layer, bool on, int& counter, std::string& messages);
  void Finish(bool changed, int counter, const std::string& messages);
  int LayerOf(const wxTreeItemId& item) const;
  ALayerTabelle* m_table = nullptr;
  wxImageList m_images;
  wxTreeItemId m_all;
  std::function<void()> m_onModified;
};
