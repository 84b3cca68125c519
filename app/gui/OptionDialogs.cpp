#include "app/gui/OptionDialogs.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/HeldParamDialog.h"
#include "app/gui/CPropertySheetPos.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxIds.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "model/MatTable.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/ParamDialog.h"
#include "params/gui/ParamPPage.h"
#include "params/gui/WxPicker.h"
#include "resources/StringTable.h"
#include "platform/codepage.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/bookctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kPositionBelowMenu = 10;
constexpr int kCommandKind = 3;
constexpr int32_t kKeyF1 = 504;

void PlaceBelowMenu(wxWindow* dialog, int command) {
  PositionOnMainFrame(kPositionBelowMenu, dialog, command);
}

// ---- drawing limits

class Dlg_Grenzen : public ParamDialog {
 public:
  explicit Dlg_Grenzen(wxWindow* parent) : ParamDialog(parent, kTemplate, "Zeichnungsgrenzen neu", true) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    for (const auto& [id, label] : {std::pair{5040, "Minimum X, Y, Z:"}, {5041, "Maximum X, Y, Z:"}}) {
      grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new wxTextCtrl(this, ToWxId(id)));
    }
    rows->Add(grid, 0, wxALL, 4);
    rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
    SetSizerAndFit(rows);
    // The template's size of 186 x 62 dialog units, which leaves the title
    // room in the title bar.
    wxSize size = GetSize();
    size.IncTo(ConvertDialogToPixels(wxSize(186, 62)));
    SetMinSize(size);
    SetSize(size);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
      e.Skip();  // the base binds the parameters
      PlaceBelowMenu(this, kTemplate);
    });
  }

 private:
  static constexpr int kTemplate = 1049;
};

// ---- screen display

// Fills a name combo in sorted order and selects the entry equal to the
// text without regard to case; disabled when there are no names.
void FillNameCombo(wxChoice* combo, std::vector<wxString> names, const wxString& stored) {
  combo->Clear();
  std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
  for (const wxString& n : names) combo->Append(n);
  combo->Enable(!names.empty());
  for (unsigned i = 0; i < combo->GetCount(); ++i)
    if (combo->GetString(i).CmpNoCase(stored) == 0) {
      combo->SetSelection(static_cast<int>(i));
      return;
    }
  combo->SetSelection(wxNOT_FOUND);
}

wxString ParText(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? wxString::FromUTF8(p->GetText(0)) : wxString();
}

// A selected name that differs from the stored one replaces it; without a
// selection the stored name stays.
void ApplyNameCombo(const wxChoice* combo, int32_t id) {
  Parameter* p = FindParameter(id);
  const int selected = combo->GetSelection();
  if (!p || selected == wxNOT_FOUND) return;
  const std::string text = combo->GetString(static_cast<unsigned>(selected)).utf8_string();
  if (text != p->GetText(0)) p->SetText(text);
}

std::vector<wxString> MaterialNames() {
  std::vector<wxString> names;
  for (int32_t i = 0;; ++i) {
    const MatEntry* e = GetMatEntry(i);
    if (!e) break;
    std::u16string name;
    for (char16_t c : e->name) {
      if (c == 0) break;
      name.push_back(c);
    }
    names.push_back(wxString::FromUTF8(tirk::platform::Utf16ToUtf8(name)));
  }
  return names;
}

class Dlg_Anzeige : public ParamDialog {
 public:
  explicit Dlg_Anzeige(wxWindow* parent) : ParamDialog(parent, kTemplate, "Bildschirmanzeigen", true) {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto group = [this, left](const wxString& title) {
      auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
      left->Add(box, 0, wxEXPAND | wxALL, 2);
      return box;
    };
    auto check = [this](wxStaticBoxSizer* box, int id, const wxString& text) {
      box->Add(new wxCheckBox(this, ToWxId(id), text), 0, wxALL, 2);
    };
    wxStaticBoxSizer* general = group("Allgemein");
    check(general, 5059, "mit Bibliotheken");
    check(general, 5487, "mit Flächenschraffur");
    wxStaticBoxSizer* attributes = group("Attributtexte");
    check(attributes, 5606, "sichtbare");
    check(attributes, 5607, "unsichtbare");
    wxStaticBoxSizer* libraries = group("Bibliotheksnamen");
    check(libraries, 5657, "Alle");
    check(libraries, 5658, "Gleiche:");
    m_libraries = new wxChoice(this, ToWxId(kLibraryCombo));
    libraries->Add(m_libraries, 0, wxEXPAND | wxALL, 2);
    wxStaticBoxSizer* materials = group("Materialnamen");
    check(materials, 5654, "Alle");
    check(materials, 5655, "Gleiche:");
    m_materials = new wxChoice(this, ToWxId(kMaterialCombo));
    materials->Add(m_materials, 0, wxEXPAND | wxALL, 2);
    columns->Add(left, 1, wxEXPAND);

    auto* views = new wxStaticBoxSizer(wxVERTICAL, this, "2D-Ansichten ein");
    auto* pick = new wxBoxSizer(wxHORIZONTAL);
    pick->Add(new wxButton(this, ToWxId(kAll), "Alle"), 0, wxALL, 2);
    pick->Add(new wxButton(this, ToWxId(kNone), "Keine"), 0, wxALL, 2);
    views->Add(pick);
    m_list = new wxListBox(this, ToWxId(kList), wxDefaultPosition, wxSize(-1, 160), 0, nullptr,
                           wxLB_EXTENDED);
    views->Add(m_list, 1, wxEXPAND | wxALL, 2);
    columns->Add(views, 1, wxEXPAND | wxALL, 2);

    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(columns, 1, wxEXPAND | wxALL, 4);
    rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
    SetSizerAndFit(rows);

    Bind(wxEVT_INIT_DIALOG, &Dlg_Anzeige::OnInitDialog, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SelectAll(true); }, ToWxId(kAll));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SelectAll(false); }, ToWxId(kNone));
    Bind(wxEVT_BUTTON, &Dlg_Anzeige::OnOk, this, wxID_OK);
  }

 private:
  static constexpr int kTemplate = 1050;
  static constexpr int kList = 4000;
  static constexpr int kAll = 4001;
  static constexpr int kNone = 4002;
  static constexpr int kLibraryCombo = 4635;
  static constexpr int kMaterialCombo = 4636;
  static constexpr int32_t kParLibraryName = 5659;
  static constexpr int32_t kParMaterialName = 5656;

  void OnInitDialog(wxInitDialogEvent& e) {
    e.Skip();  // the base binds the check boxes
    PlaceBelowMenu(this, kTemplate);
    std::vector<wxString> libraries;
    for (const std::string& n : LoadedLibrarySymbolNames()) libraries.push_back(wxString::FromUTF8(n));
    FillNameCombo(m_libraries, libraries, ParText(kParLibraryName));
    FillNameCombo(m_materials, MaterialNames(), ParText(kParMaterialName));
    m_list->Clear();
    m_views = ListedViews2D();
    for (const View2DEntry& v : m_views) {
      const int at = m_list->Append(wxString::FromUTF8(v.name));
      if (v.on) m_list->SetSelection(at);
    }
  }

  void SelectAll(bool on) {
    for (unsigned i = 0; i < m_list->GetCount(); ++i) {
      if (on)
        m_list->SetSelection(static_cast<int>(i));
      else
        m_list->Deselect(static_cast<int>(i));
    }
  }

  void OnOk(wxCommandEvent& e) {
    e.Skip();  // the base applies the check boxes and ends the dialog
    ApplyNameCombo(m_libraries, kParLibraryName);
    ApplyNameCombo(m_materials, kParMaterialName);
    std::vector<bool> shown;
    for (unsigned i = 0; i < m_list->GetCount(); ++i) shown.push_back(m_list->IsSelected(static_cast<int>(i)));
    SetViews2DShown(m_views, shown);
  }

  wxChoice* m_libraries = nullptr;
  wxChoice* m_materials = nullptr;
  wxListBox* m_list = nullptr;
  std::vector<View2DEntry> m_views;
};

// ---- walk options

class Dlg_TRAF_GEH_PARAM : public ParamDialog {
 public:
  explicit Dlg_TRAF_GEH_PARAM(wxWindow* parent) : ParamDialog(parent, kTemplate, "Optionen", true) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    for (const auto& [id, label] : {std::pair{5725, "Schrittweite:"}, {5730, "Drehwinkel:"}}) {
      grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new wxTextCtrl(this, ToWxId(id)));
    }
    grid->Add(new wxButton(this, ToWxId(kJump), "Springen"));
    grid->Add(new wxTextCtrl(this, ToWxId(5729)));
    rows->Add(grid, 0, wxALL, 4);
    rows->Add(new wxCheckBox(this, ToWxId(5726), "Schwerkraft"), 0, wxALL, 4);
    rows->Add(new wxCheckBox(this, ToWxId(5727), "Drehen nur horizontal"), 0, wxALL, 4);
    rows->Add(new wxButton(this, ToWxId(kLevel), "--> Blickrichtung Horizontal"), 0, wxALL, 4);
    rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
    SetSizerAndFit(rows);
    for (const int id : {kJump, kLevel})
      Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
        ReleaseParameters(true);
        EndModal(id);
      }, ToWxId(id));
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
      e.Skip();  // the base binds the parameters
      PositionOnMainFrame(kCentred, this, kTemplate);
    });
  }

  static constexpr int kJump = 2185;
  static constexpr int kLevel = 2175;

 private:
  static constexpr int kTemplate = 1692;
  static constexpr int kCentred = 14;
};

// ---- origin

class Dlg_OPT_NULLPUNKT : public ParamDialog {
 public:
  Dlg_OPT_NULLPUNKT(wxWindow* parent, GraphikInput& view)
      : ParamDialog(parent, kTemplate, "Nullpunkt festlegen", true), m_view(view) {
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    auto triple = [this, groups](const wxString& title, const int (&ids)[3], bool enabled) {
      auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
      auto* grid = new wxFlexGridSizer(2, 4, 4);
      const char* labels[3] = {"X:", "Y:", "Z:"};
      for (int i = 0; i < 3; ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
        auto* edit = new wxTextCtrl(this, ToWxId(ids[i]), wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxTE_PROCESS_ENTER);
        edit->Enable(enabled);
        grid->Add(edit);
      }
      box->Add(grid, 0, wxALL, 2);
      groups->Add(box, 0, wxALL, 2);
    };
    triple("Position Relativ", kRelative, true);
    triple("Position Absolut", kAbsolute, false);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(groups);
    rows->Add(new wxCheckBox(this, ToWxId(kParZeroPointValid), "Null-Punkt ist gültig"), 0, wxALL, 4);
    rows->Add(OkCancel(this, "Übernehmen", "Schließen", ToWxId(kApply)), 0, wxALIGN_RIGHT);
    SetSizerAndFit(rows);

    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
      e.Skip();
      PlaceBelowMenu(this, kTemplate);
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); }, ToWxId(kApply));
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Apply(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndCommand(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndCommand(); });
  }

 private:
  static constexpr int kTemplate = 1059;
  static constexpr int kApply = 504;
  static constexpr int kRelative[3] = {5074, 5075, 5076};
  static constexpr int kAbsolute[3] = {5660, 5661, 5662};

  // "Übernehmen" is F1 to the running command.
  void Apply() { m_view.Manager().InputKey(m_view, kKeyF1); }
  // The origin command ends, and with it the dialog, dropping what was typed.
  void EndCommand() { CallAfter([&view = m_view] { view.Manager().EndBelowKind(view, kCommandKind, 1); }); }

  GraphikInput& m_view;
};

class WxOriginDialog : public OriginDialog, private HeldParamDialog<Dlg_OPT_NULLPUNKT> {
 public:
  using HeldParamDialog::HeldParamDialog;
  void ApplyCopies() override {
    if (m_dialog) m_dialog->ApplyParameters();
  }
  void RefreshCopies() override {
    if (m_dialog) m_dialog->RefreshParameters();
  }
};

}  // namespace

bool WxOptionDialogHost::RunLimits() {
  Dlg_Grenzen dialog(MainWindow());
  return dialog.ShowModal() == wxID_OK;
}

namespace {

// The floor plan's colours and line types in the cut, below and above it.
class GrundPpDarstellung : public ParamPPage {
 public:
  explicit GrundPpDarstellung(wxWindow* book) : ParamPPage(book, 1618, true) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    const struct {
      const char* title;
      int colour, lineType;
    } groups[] = {{"Schnitt", 5095, 5096}, {"Unten", 5097, 5098}, {"Oben", 5099, 5100}};
    for (const auto& g : groups) {
      auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, g.title);
      box->Add(new wxStaticText(this, wxID_ANY, "Farbe:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
      box->Add(new WxPickerButton(this, ToWxId(g.colour), wxEmptyString, wxDefaultPosition, wxSize(90, 24)), 0,
               wxALL, 4);
      box->Add(new wxStaticText(this, wxID_ANY, "L-Typ:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
      box->Add(new WxPickerButton(this, ToWxId(g.lineType), wxEmptyString, wxDefaultPosition, wxSize(90, 24)), 0,
               wxALL, 4);
      column->Add(box, 0, wxEXPAND | wxALL, 4);
    }
    SetSizer(column);
  }
};

class GrundPSheet1 : public CPropertySheetPos {
 public:
  explicit GrundPSheet1(wxWindow* parent) {
    Create(parent, wxID_ANY, wxString::FromUTF8(std::string(tirk::res::Text(13379))));
    CreateButtons(wxOK | wxCANCEL);
    m_page = new GrundPpDarstellung(GetBookCtrl());
    GetBookCtrl()->AddPage(m_page, "Darstellung");
    LayoutDialog();
    m_page->BindParameters();
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
      e.Skip();
      if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kPositionBelowMenu, this, 1110);
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
      m_page->OnOK();
      e.Skip();
    }, wxID_OK);
  }

 private:
  GrundPpDarstellung* m_page = nullptr;
};

}  // namespace

bool WxOptionDialogHost::RunFloorPlanDisplay() {
  GrundPSheet1 sheet(MainWindow());
  return sheet.ShowModal() == wxID_OK;
}

bool WxOptionDialogHost::RunDisplay() {
  Dlg_Anzeige dialog(MainWindow());
  return dialog.ShowModal() == wxID_OK;
}

std::unique_ptr<OriginDialog> WxOptionDialogHost::OpenOrigin(GraphikInput& view, Cmd_OPT_NULLPUNKT&) {
  auto* dialog = new Dlg_OPT_NULLPUNKT(MainWindow(), view);
  dialog->Show();  // shows and initialises the dialog: its controls are bound
  return std::make_unique<WxOriginDialog>(dialog);
}

int32_t WxWalkOptionsHost::RunOptions() {
  Dlg_TRAF_GEH_PARAM dialog(MainWindow());
  const int ended = dialog.ShowModal();
  return ended == Dlg_TRAF_GEH_PARAM::kJump || ended == Dlg_TRAF_GEH_PARAM::kLevel ? ended : 0;
}

void WxOptionDialogHost::FocusMainWindow() {
  if (wxWindow* main = MainWindow()) main->SetFocus();
}
