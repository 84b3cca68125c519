#pragma once

#include <set>

#include "app/gui/CPropertySheetPos.h"

#include <wx/propdlg.h>
#include <wx/treebase.h>

class LayerSheetSession;
class LayerTree;
class XGridLayer;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxTextCtrl;
class wxTreeCtrl;

// The layer management "Ebenenverwaltung": the pages "Allgemeines",
// "Ebenen ein/aus" (the layer tree), "Ebenenattribute" (the layer grid) and
// "Ebenen Bündel". The pages change the session's current table at once;
// OK and Apply commit the changes (switched elements, a layer undo step,
// the bundles), Cancel leaves the command to set the table back.
class LayerSheetDlg : public CPropertySheetPos {
 public:
  enum Page { kGeneral, kOnOff, kAttributes, kBundles };
  LayerSheetDlg(wxWindow* parent, LayerSheetSession& session);
  ~LayerSheetDlg() override;

  LayerTree* Tree() const { return m_tree; }
  XGridLayer* Grid() const { return m_grid; }
  wxTreeCtrl* BundleTree() const { return m_bundleTree; }
  wxListBox* BundleLayerList() const { return m_layerList; }
  // The bundle page's commands.
  void NewBundle(const wxString& name);
  // "Neues Bündel": the next free name "Neu<n>", its label being edited.
  void NewBundleNamed();
  // The layer-list filter (4589): " Alle", then the bundles.
  wxChoice* BundleFilter() const { return m_filter; }
  void ChooseBundleFilter(int choice);
  void AddSelectedLayersToBundle();
  // A click on the layer list's header: "Nr." (1) or "Name" (2) orders the
  // list and every bundle's layers; the order stays with the layer table.
  void SortBundleLayers(int order);
  void DeleteSelectedBundleItem();
  // "Bündel importieren ...": the bundles of another drawing join the tree,
  // those whose name the tree holds already left out; their layers are
  // found in the sheet's table by name or by the "Name" column (parameter
  // 5986), layers the table lacks dropped. False when the file cannot be
  // read: the tree is unchanged and the reason is the pending message.
  bool ImportBundles(const std::string& path);
  // OK and Apply.
  void Commit();
  // The page the next showing opens on.
  static int LastPage();

 private:
  void BuildGeneral();
  void BuildOnOff();
  // "&Einschalten" / "&Ausschalten": the layers of the range fields.
  void SwitchRange(bool on);
  void BuildAttributes();
  void BuildBundles();
  void FillTree();
  void FillBundles();
  void FillLayerList();
  // A bundle's layers in the table's order.
  void SortBundleChildren(const wxTreeItemId& bundle);
  void PageChanged();
  void AskImportBundles();
  LayerSheetSession& m_session;
  LayerTree* m_tree = nullptr;
  XGridLayer* m_grid = nullptr;
  wxTreeCtrl* m_bundleTree = nullptr;
  wxListBox* m_layerList = nullptr;
  wxChoice* m_filter = nullptr;
  void FillBundleFilter();
  wxCheckBox* m_onlyUsed = nullptr;
  wxTextCtrl* m_range[3] = {};  // "von", "bis", "jede"
  wxCheckBox* m_settings[3] = {};
  bool m_bundlesChanged = false;
};

// Makes the GUI the host of the layer sheet and the storey management.
void InstallLayerSheets(wxWindow* frame);
