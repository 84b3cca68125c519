#include "app/gui/OptionsSheet.h"
#include "app/gui/WxText.h"

#include "app/ButtonSizes.h"
#include "kernel/views.h"
#include "kernel/dimension_block.h"
#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "app/FolderDialog.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/SettingsLock.h"
#include "app/doc/AutoSave.h"
#include "app/doc/OrvFile.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/DlgPasswd.h"
#include "app/gui/FolderChooser.h"
#include "app/gui/WxIds.h"
#include "app/shell/MouseSettings.h"
#include "app/shell/OrvEingabe.h"
#include "commands/ProgramDialogCommands.h"
#include "params/ParamBinding.h"
#include "params/gui/ParamPPage.h"
#include "app/gui/CPropertySheetPos.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"
#include "params/WinkelParameter.h"
#include "params/gui/WxParamControl.h"
#include "params/gui/WxParamWindow.h"
#include "params/KernelMessageServices.h"
#include "params/gui/WxPicker.h"
#include "resources/StringTable.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPositionBelowMenu = 10;
constexpr int kOptionsCommand = 1054;
constexpr int kKindAngle = 5;


// The '|'-separated entries of a string-table text.
std::vector<wxString> TableEntries(int id) {
  std::vector<wxString> out;
  const wxString text = TableText(id);
  if (text.empty()) return out;
  wxString rest = text;
  for (;;) {
    const int at = rest.Find('|');
    if (at == wxNOT_FOUND) {
      out.push_back(rest);
      return out;
    }
    out.push_back(rest.Left(at));
    rest = rest.Mid(at + 1);
  }
}

// A page of the sheet. Its controls with parameter or option ids edit copies
// of the document's parameters from the first showing until OK.
class OptionsPage : public ParamPPage {
 public:
  OptionsPage(wxWindow* book, int templateId) : ParamPPage(book, templateId, true) {}

  // The first showing: binds the controls and reads the settings.
  void EnsureInit() {
    if (IsBound()) return;
    BindParameters();
    OnInit();
  }
  // OK of the sheet: only pages that were shown write.
  void Ok() {
    if (IsBound()) OnOk();
  }

 protected:
  virtual void OnInit() {}
  // The derived page writes its settings, then calls this for the copies.
  virtual void OnOk() { Release(true); }

  void Release(bool apply) { ReleaseParameters(apply); }
  template <typename T>
  T* Item(int id) const {
    return dynamic_cast<T*>(FindWindow(ToWxId(id)));
  }
  bool Checked(int id) const {
    auto* box = Item<wxCheckBox>(id);
    return box && box->GetValue();
  }
  void Check(int id, bool on) {
    if (auto* box = Item<wxCheckBox>(id)) box->SetValue(on);
  }
  wxStaticText* Label(const wxString& text) { return new wxStaticText(this, wxID_ANY, text); }
};

// ---- "Allgemeines"

class OptionsPpAllg : public OptionsPage {
 public:
  OptionsPpAllg(wxWindow* book, GraphikInput* view) : OptionsPage(book, 1055), m_view(view) {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto group = [this](wxSizer* column, const wxString& title) {
      auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
      column->Add(box, 0, wxEXPAND | wxALL, 4);
      return box;
    };
    auto labelled = [this](wxSizer* in, const wxString& label, wxWindow* control, const wxString& after = {}) {
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      row->Add(Label(label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
      row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
      if (!after.empty()) row->Add(Label(after), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
      in->Add(row, 0, wxALL, 2);
    };
    auto edit = [this](int id) {
      return new wxTextCtrl(this, ToWxId(id), wxEmptyString, wxDefaultPosition, wxSize(70, -1));
    };

    auto* angles = group(left, "Winkelangaben");
    angles->Add(new wxRadioButton(this, ToWxId(8129), "in Grad", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    angles->Add(new wxRadioButton(this, ToWxId(8130), "in Neugrad"));
    auto* autosave = group(left, "Automatische Sicherung");
    autosave->Add(new wxRadioButton(this, ToWxId(8126), "Keine", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    autosave->Add(new wxRadioButton(this, ToWxId(8127), "Aufforderung zum Sichern"));
    autosave->Add(new wxRadioButton(this, ToWxId(8128), "Sichern auf Temporärdatei"));
    labelled(autosave, "Intervall (in Min) :", edit(5678));
    auto* run = group(left, "Programm ausführen");
    run->Add(new wxCheckBox(this, ToWxId(4514), "Mehrmaliger Aufruf erlaubt"));
    labelled(left, "Toleranzwinkel für senkrechte Maßlinien:", edit(5819), "Grad");
    auto* colours = group(left, "Farbeinstellungen");
    labelled(colours, "Cursorfarbe:", new WxPickerButton(this, ToWxId(5680)));
    labelled(colours, "Markierfarbe:", new WxPickerButton(this, ToWxId(5679)));

    auto* lock = group(right, "Einstellungen sperren");
    lock->Add(new wxCheckBox(this, ToWxId(4394), "Einstellungen gesperrt"));
    auto* errors = group(right, "Fehlermeldungen");
    errors->Add(new wxCheckBox(this, ToWxId(4502), "mit akustischem Signal"));
    errors->Add(new wxCheckBox(this, ToWxId(4503), "Test Zeichnungsgrenzen bei Zoom"));
    auto* insert = group(right, "Einfügeposition");
    insert->Add(new wxRadioButton(this, ToWxId(4504), "Quadrat", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    insert->Add(new wxRadioButton(this, ToWxId(4505), "Kreis"));
    auto* scale = group(right, "Skalierung übernehmen");
    scale->Add(new wxCheckBox(this, ToWxId(6063), "Skalierung-Y = Skalierung-X"));
    auto* oblique = group(right, "Schrägriss-Darstellung");
    labelled(oblique, "Projektion:", new wxChoice(this, ToWxId(5503)));
    labelled(oblique, "Winkel:", edit(5168));
    labelled(oblique, "Stauchung:", edit(5169));

    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    SetSizer(columns);
    Bind(wxEVT_CHECKBOX, &OptionsPpAllg::OnLockClicked, this, ToWxId(4394));
  }

  ~OptionsPpAllg() override {
    // The whole program shows angles in the document's unit again (after
    // Cancel this undoes the page's own choice).
    if (const Parameter* unit = FindParameter(5006)) SetAngleUnit(unit->GetInt());
    RefreshParametersOfKind(kKindAngle);
  }

 private:
  enum class LockChange { None, Set, Cleared };

  void OnInit() override {
    int32_t mode = 1, interval = 10;
    IniReadAutosave(&mode, &interval);
    m_binding.SetParInt(5677, mode);
    m_binding.SetParInt(5678, interval);
    Check(4394, IniIsSettingsLocked() != 0);
    Check(4514, IniReadAllgemeinInt("MaxInstance3D", 1) > 1);
    Check(4502, GetMessageBeep() != 0);
    Check(4503, GetZoomWarning() != 0);
    const bool circle = IniReadEinfCursor() == 2;
    if (auto* r = Item<wxRadioButton>(circle ? 4505 : 4504)) r->SetValue(true);
  }

  void OnOk() override {
    const Parameter* quadrant = FindParameter(5503);
    const bool obliqueChanged = (quadrant && quadrant->GetInt() != m_binding.GetParInt(5503, 1)) ||
                                ParDouble(5168) != m_binding.GetParDouble(5168, 0.0) ||
                                ParDouble(5169) != m_binding.GetParDouble(5169, 0.0);
    const bool toleranceChanged = ParDouble(5819) != m_binding.GetParDouble(5819, 0.0);
    OptionsPage::OnOk();  // the copies go to the document
    SetReadableTextAngle(ParDouble(5819));

    WINKELEINHEIT();
    RefreshParametersOfKind(kKindAngle);
    const Parameter* obliqueOn = FindParameter(5032);
    if (obliqueChanged) SETSCHRPAR();
    bool redraw = (obliqueChanged && obliqueOn && obliqueOn->GetInt() == 2) || toleranceChanged;

    IniWriteAutosave(ParInt(5677), ParInt(5678));
    if (g_curDoc) g_curDoc->GetAutoSave().ReloadSettings();
    IniWriteMarkierFarbe(ParInt(5679));
    IniWriteCursorFarbe(ParInt(5680));
    auto* view = dynamic_cast<OrvEingabe*>(m_view);
    if (view) view->ApplyCursorColour();

    if (m_lock == LockChange::Set) SettingsLockStore(m_password);
    if (m_lock == LockChange::Cleared) SettingsLockStore(u"");

    IniWriteBell(Checked(4502) ? 1 : 0);
    SetZoomWarning(Checked(4503) ? 1 : 0);
    if (auto* circle = Item<wxRadioButton>(4505)) IniWriteEinfCursor(circle->GetValue() ? 2 : 1);
    IniWriteAllgemeinInt("SkY_is_SkX", ParInt(6063));

    int32_t instances = IniReadAllgemeinInt("MaxInstance3D", 1);
    if (Checked(4514) && instances <= 1) instances = 10;
    if (!Checked(4514) && instances > 1) instances = 1;
    IniWriteAllgemeinInt("MaxInstance3D", instances);

    ApplyEbenenFaktorSetting();
    if (redraw && view) view->InvalidateView(true);
  }

  // Only the angle unit: the page shows its angles in the chosen unit.
  void OnParamChanged(int32_t id) override {
    if (id != 5006) return;
    const double oblique = m_binding.GetParDouble(5168, 0.0);
    const double tolerance = m_binding.GetParDouble(5819, 0.0);
    SetAngleUnit(m_binding.GetParInt(5006, 1));
    m_binding.SetParDouble(5168, oblique);
    m_binding.SetParDouble(5819, tolerance);
  }

  // The box toggles only when the password dialog ends with OK.
  void OnLockClicked(wxCommandEvent&) {
    auto* box = Item<wxCheckBox>(4394);
    const bool wanted = box->GetValue();
    box->SetValue(!wanted);
    const bool locked = m_lock == LockChange::Set || (m_lock == LockChange::None && IniIsSettingsLocked() != 0);
    DlgPasswd dialog(this, locked);
    if (locked && m_lock == LockChange::Set) {
      // A lock set in this showing is not stored yet: unlocking it needs no
      // stored hash.
      dialog.SetPendingPassword(m_password);
    }
    if (dialog.ShowModal() != wxID_OK) return;
    m_password = dialog.Password();
    m_lock = m_password.empty() ? LockChange::Cleared : LockChange::Set;
    box->SetValue(wanted);
  }

  GraphikInput* m_view;
  LockChange m_lock = LockChange::None;
  std::u16string m_password;
};

// ---- "Maustasten"

struct MouseFunction {
  int32_t id;
  const char* text;
};
constexpr MouseFunction kMouseFunctions[] = {
    {502, "ESC - Eingabe bestätigen"},
    {503, "Backspace <---"},
    {504, "F1 - Eingabe abschließen"},
    {1013, "F3 - Fang Punkt"},
    {1034, "F4 - Fang Schnittpunkt"},
    {1033, "F5 - Fang Objekt"},
    {1035, "F6 - Fang Halbierungspunkt"},
    {1030, "F7 - Punktkonstruktion"},
    {1031, "F9 - Distanzmessen"},
    {1014, "F10 - Cursor Richtung Maus"},
    {1039, "UMSCHALT+F7 - Koordinatensystem drehen"},
    {1093, "F8 - Übernahme F, L"},
    {1092, "STRG+F8 - Übernahme E, F, L"},
    {1016, "STRG + TAB - Zoom verschieben"},
    {1025, "Dynamisches Zoom verschieben"},
    {1990, "F12 - Parameterübernahme Objekt"},
    {1992, "UMSCHALT+F5 - Fang Z-Figur"},
    {1991, "UMSCHALT+F6 - Fang Z-Halbierungspunkt"},
    {1993, "UMSCHALT+F4 - Fang Z-Schnittpunkt"},
    {1994, "UMSCHALT+F3 - Fang Z-Punkt"},
};
constexpr int kListSize = 10;
using ButtonList = std::array<int32_t, kListSize>;

// The entry text of a function: its prompt's second line, or the table's
// text where the string table has no prompt for it.
wxString FunctionText(int32_t id, bool description) {
  const wxString prompt = TableText(id);
  const int at = prompt.Find('\n');
  if (!prompt.empty() && at > 0) return description ? prompt.Left(at) : prompt.Mid(at + 1);
  if (description) return prompt;
  for (const MouseFunction& f : kMouseFunctions)
    if (f.id == id) return wxString::FromUTF8(f.text);
  return prompt;
}

class OptionsPpMaus : public OptionsPage {
 public:
  explicit OptionsPpMaus(wxWindow* book) : OptionsPage(book, 1056) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    m_middle =
        new wxRadioButton(this, ToWxId(4373), "Mittlere Maustaste", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_right = new wxRadioButton(this, ToWxId(4374), "Rechte Maustaste");
    radios->Add(m_middle, 0, wxALL, 4);
    radios->Add(m_right, 0, wxALL, 4);
    rows->Add(radios);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* functions = new wxBoxSizer(wxVERTICAL);
    functions->Add(Label("Funktionen:"));
    m_functions = new wxListBox(this, ToWxId(4376), wxDefaultPosition, wxSize(260, 220), 0, nullptr, wxLB_SORT);
    functions->Add(m_functions, 1, wxEXPAND);
    lists->Add(functions, 1, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, ToWxId(4377), "&Hinzufügen"), 0, wxALL, 2);
    buttons->Add(new wxButton(this, ToWxId(4378), "&Entfernen"), 0, wxALL, 2);
    buttons->Add(new wxButton(this, ToWxId(4379), "&Standard"), 0, wxALL, 2);
    lists->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
    m_assigned = new wxListBox(this, ToWxId(4375), wxDefaultPosition, wxSize(260, 220));
    lists->Add(m_assigned, 1, wxEXPAND | wxALL, 4);
    rows->Add(lists, 1, wxEXPAND);
    m_description = new wxStaticText(this, ToWxId(4393), "Zusatztext zur gewählten Funktion");
    rows->Add(m_description, 0, wxEXPAND | wxALL, 4);
    auto* escape = new wxBoxSizer(wxHORIZONTAL);
    escape->Add(Label("Verwendung der Escape-Taste:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    escape->Add(new wxChoice(this, ToWxId(4515)));
    rows->Add(escape, 0, wxALL, 4);
    SetSizer(rows);

    m_middle->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SelectButton(0); });
    m_right->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SelectButton(1); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); }, ToWxId(4377));
    m_functions->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Add(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); }, ToWxId(4378));
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Defaults(); }, ToWxId(4379));
    m_functions->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowDescription(); });
  }

 private:
  void OnInit() override {
    m_selected = 0;
    m_middle->SetValue(true);
    m_lists[0].fill(0);
    m_lists[1].fill(0);
    GetMouseButtonList(kButtonMiddle, m_lists[0].data());
    GetMouseButtonList(kButtonRight, m_lists[1].data());
    m_functions->Clear();
    for (const MouseFunction& f : kMouseFunctions) AddTo(m_functions, f.id);
    ShowList();
    ShowDescription();
    if (auto* escape = Item<wxChoice>(4515)) {
      std::vector<wxString> modes = TableEntries(13626);
      for (size_t i = 0; i < 5; ++i) escape->Append(i < modes.size() ? modes[i] : wxString("???"));
      escape->SetSelection(GetEscapeMode() - 1);
    }
  }

  void OnOk() override {
    StoreList();
    SetMouseButtonList(kButtonMiddle, kListSize, m_lists[0].data());
    SetMouseButtonList(kButtonRight, kListSize, m_lists[1].data());
    if (auto* escape = Item<wxChoice>(4515); escape && escape->GetSelection() >= 0)
      IniWriteEscape(escape->GetSelection() + 1);
    OptionsPage::OnOk();
  }

  static void AddTo(wxListBox* list, int32_t id) {
    const wxString text = FunctionText(id, false);
    if (text.empty()) return;
    const int at = list->Append(text);
    list->SetClientData(at, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
  }
  static int32_t IdAt(const wxListBox* list, int i) {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(list->GetClientData(i)));
  }

  // The assigned list into the selected button's working list; the pan
  // function stands alone.
  void StoreList() {
    ButtonList list{};
    int n = 0;
    bool pan = false;
    for (unsigned i = 0; i < m_assigned->GetCount() && n < kListSize; ++i) {
      list[n++] = IdAt(m_assigned, static_cast<int>(i));
      pan = pan || list[n - 1] == kPanCode;
    }
    if (pan) {
      list.fill(0);
      list[0] = kPanCode;
    }
    m_lists[m_selected] = list;
  }
  void ShowList() {
    m_assigned->Clear();
    for (int32_t id : m_lists[m_selected])
      if (id != 0) AddTo(m_assigned, id);
  }
  void SelectButton(int button) {
    StoreList();
    m_selected = button;
    ShowList();
  }
  void Add() {
    if (m_assigned->GetCount() >= kListSize) {
      wxBell();
      return;
    }
    const int at = m_functions->GetSelection();
    if (at != wxNOT_FOUND) AddTo(m_assigned, IdAt(m_functions, at));
  }
  void Remove() {
    const int at = m_assigned->GetSelection();
    if (at == wxNOT_FOUND) return;
    m_assigned->Delete(at);
    const int count = static_cast<int>(m_assigned->GetCount());
    if (count > 0) m_assigned->SetSelection(std::min(at, count - 1));
  }
  void Defaults() {
    m_assigned->Clear();
    if (m_selected == 1) {
      AddTo(m_assigned, 1013);
      AddTo(m_assigned, 502);
    } else {
      AddTo(m_assigned, 1014);
    }
  }
  void ShowDescription() {
    const int at = m_functions->GetSelection();
    m_description->SetLabel(at == wxNOT_FOUND ? wxString() : FunctionText(IdAt(m_functions, at), true));
  }

  wxRadioButton* m_middle = nullptr;
  wxRadioButton* m_right = nullptr;
  wxListBox* m_functions = nullptr;
  wxListBox* m_assigned = nullptr;
  wxStaticText* m_description = nullptr;
  int m_selected = 0;
  ButtonList m_lists[2] = {};
};

// ---- "Mausrad"

class OptionsPpMausrad : public OptionsPage {
 public:
  explicit OptionsPpMausrad(wxWindow* book) : OptionsPage(book, 1094) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(new wxCheckBox(this, ToWxId(4513), "Mausrad verwenden"), 0, wxALL, 4);
    auto step = [&](const wxString& title, int slider, int edit) {
      auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, title);
      box->Add(new wxSlider(this, ToWxId(slider), 5, 1, 50, wxDefaultPosition, wxSize(200, -1), wxSL_AUTOTICKS), 1,
               wxALIGN_CENTER_VERTICAL);
      box->Add(new wxTextCtrl(this, ToWxId(edit), wxEmptyString, wxDefaultPosition, wxSize(50, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
      box->Add(Label("%"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
      rows->Add(box, 0, wxEXPAND | wxALL, 4);
      auto* s = Item<wxSlider>(slider);
      for (int tick : {5, 10, 20, 30, 40}) s->SetTick(tick);
      s->Bind(wxEVT_SLIDER, [this, s, edit](wxCommandEvent&) { m_binding.SetParInt(edit, s->GetValue()); });
    };
    step("Zoomen", 4470, 5954);
    step("Verschieben", 4471, 5955);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    for (const auto& [id, label] :
         {std::pair{5956, "Mausrad"}, {5957, "Mausrad + UMSCHALT"}, {5958, "Mausrad + STRG"}}) {
      grid->Add(Label(label), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new wxChoice(this, ToWxId(id)));
    }
    rows->Add(grid, 0, wxALL, 4);
    SetSizer(rows);
  }

 private:
  void OnInit() override {
    Check(4513, GetMouseWheel() != 0);
    m_binding.SetParInt(5954, ReadMouseDeltaZ());
    m_binding.SetParInt(5955, ReadMouseDeltaV());
    ShowSliders();
    ReadWheelModes(&m_modes[0], &m_modes[1], &m_modes[2]);
    for (int i = 0; i < 3; ++i) m_binding.SetParInt(5956 + i, m_modes[i]);
  }

  void OnOk() override {
    IniWriteMouseWheel(Checked(4513) ? 1 : 0);
    WriteMouseDeltaZ(m_binding.GetParInt(5954, 5));
    WriteMouseDeltaV(m_binding.GetParInt(5955, 5));
    for (int i = 0; i < 3; ++i) m_modes[i] = m_binding.GetParInt(5956 + i, m_modes[i]);
    WriteWheelModes(m_modes[0], m_modes[1], m_modes[2]);
    OptionsPage::OnOk();
  }

  // The three wheel functions stay a permutation of 1, 2, 3: the partner
  // that had the chosen function takes the old one.
  void OnParamChanged(int32_t id) override {
    if (id == 5954 || id == 5955) {
      ShowSliders();
      return;
    }
    if (id < 5956 || id > 5958) return;
    const int self = id - 5956;
    const int old = m_modes[self];
    const int now = m_binding.GetParInt(id, old);
    static const int partners[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (int partner : partners[self]) {
      if (m_modes[partner] == now) {
        m_modes[partner] = old;
        m_binding.SetParInt(5956 + partner, old);
        break;
      }
    }
    m_modes[self] = now;
  }

  void ShowSliders() {
    if (auto* s = Item<wxSlider>(4470)) s->SetValue(m_binding.GetParInt(5954, 5));
    if (auto* s = Item<wxSlider>(4471)) s->SetValue(m_binding.GetParInt(5955, 5));
  }

  int32_t m_modes[3] = {1, 2, 3};
};

// ---- "Verzeichnisse" and "Prototypen": a list of entries, each edited
// through a chooser; only the changed ones are written on OK.

struct ListEntry {
  int slot = 0;  // the folder's slot, or the prototype's row
  bool changed = false;
  wxString label;
  std::string path;
};

class OptionsListPage : public OptionsPage {
 public:
  OptionsListPage(wxWindow* book, int templateId) : OptionsPage(book, templateId) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListBox(this, ToWxId(4251), wxDefaultPosition, wxSize(560, 300));
    rows->Add(m_list, 1, wxEXPAND | wxALL, 4);
    rows->Add(new wxButton(this, ToWxId(4035), "&Bearbeiten ..."), 0, wxALL, 4);
    SetSizer(rows);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Edit(); }, ToWxId(4035));
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Edit(); });
  }
  const std::vector<ListEntry>& Entries() const { return m_entries; }

 protected:
  // The label, a tab, the mark of a missing folder and the path.
  virtual wxString Line(const ListEntry& e) const { return e.label + "\t" + wxString::FromUTF8(e.path); }
  // Runs the chooser for the entry; true with a new path in it.
  virtual bool Choose(ListEntry& e) = 0;

  void ShowEntries(std::vector<ListEntry> entries) {
    m_entries = std::move(entries);
    m_list->Clear();
    for (const ListEntry& e : m_entries) m_list->Append(Line(e));
  }

 private:
  void Edit() {
    const int at = m_list->GetSelection();
    if (at == wxNOT_FOUND) return;
    ListEntry& e = m_entries[static_cast<size_t>(at)];
    if (!Choose(e)) return;
    e.changed = true;
    m_list->SetString(static_cast<unsigned>(at), Line(e));
    m_list->SetSelection(at);
  }

  wxListBox* m_list = nullptr;
  std::vector<ListEntry> m_entries;
};

class OptionsPpPfade : public OptionsListPage {
 public:
  explicit OptionsPpPfade(wxWindow* book) : OptionsListPage(book, 1058) {}

 private:
  void OnInit() override {
    static const int rows[][2] = {{16, 13468}, {17, 13469}, {5, 13470},  {9, 13471},  {28, 13472}, {8, 13473},
                                  {30, 13474}, {31, 13475}, {36, 13476}, {37, 13477}, {39, 13478}, {10, 13479},
                                  {12, 13480}, {35, 13481}, {33, 13482}, {38, 13483}, {45, 13566}, {13, 13584},
                                  {47, 13600}, {32, 13615}, {53, 13876}, {11, 13484}};
    std::vector<ListEntry> entries;
    for (const auto& row : rows) entries.push_back({row[0], false, TableText(row[1]), GetPfadConfig(row[0])});
    ShowEntries(std::move(entries));
  }
  wxString Line(const ListEntry& e) const override {
    return e.label + "\t" + (FolderExists(e.path) ? "" : "??? ") + wxString::FromUTF8(e.path);
  }
  bool Choose(ListEntry& e) override {
    FolderDialogRequest request;
    request.parent = static_cast<wxWindow*>(this);
    request.title = std::string(tirk::res::Text(13467)) + " " + e.label.utf8_string();
    request.folder = FolderExists(e.path) ? e.path : GetPfad(0);
    request.filter = GetPfadFilter(e.slot);
    if (RunFolderDialog(request) == 0) return false;
    e.path = request.folder;
    return true;
  }
  void OnOk() override {
    int error = 0;
    for (const ListEntry& e : Entries())
      if (e.changed)
        if (const int failed = SetPfadConfig(e.slot, e.path); failed != 0 && error == 0) error = failed;
    // The choices would be gone at the next start.
    if (error != 0) ShowError(nullptr, kMsgFileWrite, error, PfadIniPath());
    OptionsPage::OnOk();
  }
};

class OptionsPpProto : public OptionsListPage {
 public:
  explicit OptionsPpProto(wxWindow* book) : OptionsListPage(book, 1065) {}

 private:
  void OnInit() override {
    ShowEntries({{0, false, TableText(13469), IniGetPrototypeFile()},
                 {1, false, TableText(13485), IniGetLtpFile()},
                 {2, false, TableText(13486), IniGetMtsFile()},
                 {3, false, TableText(13476), IniGetDxfImportSettingsFile()},
                 {4, false, TableText(13477), IniGetDxfExportSettingsFile()}});
  }
  bool Choose(ListEntry& e) override {
    FileDialogRequest request;
    request.type = 1;
    request.parent = static_cast<wxWindow*>(this);
    request.title = std::string(tirk::res::Text(13487)) + " " + e.label.utf8_string();
    const std::size_t slash = e.path.find_last_of('/');
    request.folder = slash == std::string::npos ? std::string() : e.path.substr(0, slash);
    request.fileName = slash == std::string::npos ? e.path : e.path.substr(slash + 1);
    request.defaultExt = e.slot == 0 ? ".3D" : "";
    request.filter = GetPfadFilter(e.slot == 0 ? kPfadPrototypes : -1);
    request.filterIndex = 1;
    if (RunFileDialog(request) == 0) return false;
    e.path = request.folder + "/" + request.fileName;
    return true;
  }
  void OnOk() override {
    using Writer = bool (*)(std::string_view);
    static const Writer writers[] = {IniSetPrototypeFile, IniSetLtpFile, IniSetMtsFile, IniSetDxfImportSettingsFile,
                                     IniSetDxfExportSettingsFile};
    for (const ListEntry& e : Entries())
      if (e.changed) writers[e.slot](e.path);
    OptionsPage::OnOk();
  }
  static constexpr int kPfadPrototypes = 27;
};

// ---- "Menügröße"

class OptionsPpMenue : public OptionsPage {
 public:
  explicit OptionsPpMenue(wxWindow* book) : OptionsPage(book, 1091) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    const char* modes[] = {"Automatisch", "Klein", "Standard", "Mittel", "Groß", "Freie Einstellung"};
    for (int i = 0; i < 6; ++i) {
      auto* radio = new wxRadioButton(this, ToWxId(410 + i), wxString::FromUTF8(modes[i]), wxDefaultPosition,
                                      wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
      radio->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { EnableFree(i == 5); });
      rows->Add(radio, 0, wxALL, 2);
    }
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Abmessungen in Pixel (Breite x Höhe)");
    auto* grid = new wxFlexGridSizer(4, 4, 4);
    const char* labels[] = {"Hauptmenü:", "Untermenü:", "Symbolleiste:"};
    for (int pair = 0; pair < 3; ++pair) {
      grid->Add(new wxStaticText(this, ToWxId(422 + 2 * pair), wxString::FromUTF8(labels[pair])), 0,
                wxALIGN_CENTER_VERTICAL);
      grid->Add(SizeField(416 + 2 * pair));
      grid->Add(new wxStaticText(this, ToWxId(423 + 2 * pair), "x"), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(SizeField(417 + 2 * pair));
    }
    box->Add(grid, 0, wxALL, 4);
    rows->Add(box, 0, wxALL, 4);
    rows->Add(new wxCheckBox(this, ToWxId(4516), "Schaltflächen in Symbolleisten hervorheben"), 0, wxALL, 4);
    auto* layer = new wxBoxSizer(wxHORIZONTAL);
    layer->Add(Label("Breite der Ebenenauswahl in Pixel: "), 0, wxALIGN_CENTER_VERTICAL);
    auto* width = new wxTextCtrl(this, ToWxId(4634), wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    width->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      LayerWidthLeft();
    });
    layer->Add(width);
    rows->Add(layer, 0, wxALL, 4);
    SetSizer(rows);
  }

 private:
  static constexpr int kMaxSize = 150;

  wxTextCtrl* SizeField(int id) {
    auto* field = new wxTextCtrl(this, ToWxId(id), wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    field->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& e) {
      e.Skip();
      SizeLeft(id - 416);
    });
    return field;
  }
  wxTextCtrl* Field(int id) const { return Item<wxTextCtrl>(id); }
  static bool Number(const wxTextCtrl* field, long& value) { return field && field->GetValue().ToLong(&value); }

  // The small preset's value of field i (width and height of three bars).
  static int32_t Minimum(int i) {
    static const int32_t small[] = {46, 46, 46, 36, 23, 22};
    return small[i];
  }
  void EnableFree(bool on) {
    for (int id = 416; id <= 427; ++id)
      if (wxWindow* w = FindWindow(ToWxId(id))) w->Enable(on);
  }
  void SizeLeft(int i) {
    long v = 0;
    if (!Number(Field(416 + i), v) || v < Minimum(i) || v > kMaxSize)
      Field(416 + i)->ChangeValue(wxString::Format("%d", m_sizes[i]));
  }
  void LayerWidthLeft() {
    long v = 0;
    if (!Number(Field(4634), v)) return;
    if (v < 48) Field(4634)->ChangeValue("48");
    if (v > 512) Field(4634)->ChangeValue("512");
  }

  void OnInit() override {
    const int32_t mode = GetButtonSizeMode();
    for (int pair = 0; pair < 3; ++pair) {
      const BarSize* size = GetButtonSize(kPairs[pair]);
      m_sizes[2 * pair] = size->cx;
      m_sizes[2 * pair + 1] = size->cy;
    }
    if (auto* radio = Item<wxRadioButton>(410 + mode)) radio->SetValue(true);
    for (int i = 0; i < 6; ++i) Field(416 + i)->ChangeValue(wxString::Format("%d", m_sizes[i]));
    EnableFree(mode == kSizeUser);
    Check(4516, GetFlatToolBarSwitch() == 0);
    Field(4634)->ChangeValue(wxString::Format("%d", IniReadLayerAuswahlBreite()));
  }

  void OnOk() override {
    int mode = -1;
    for (int i = 0; i < 6 && mode < 0; ++i)
      if (auto* radio = Item<wxRadioButton>(410 + i); radio && radio->GetValue()) mode = i;
    if (mode >= 0) {
      // Fields left unchecked (OK while one has the focus) are checked now.
      for (int i = 0; i < 6; ++i) SizeLeft(i);
      LayerWidthLeft();
      long v[6] = {};
      for (int i = 0; i < 6; ++i) Number(Field(416 + i), v[i]);
      SetFlatToolBarSwitch(Checked(4516) ? 0 : 1);
      long width = 0;
      if (Number(Field(4634), width)) IniWriteLayerAuswahlBreite(static_cast<int32_t>(width));
      SetButtonSizes(mode, {int32_t(v[0]), int32_t(v[1])}, {int32_t(v[2]), int32_t(v[3])},
                     {int32_t(v[4]), int32_t(v[5])});
      if (CMainFrame* frame = TheMainFrame()) frame->ApplyButtonSizes();
      SaveButtonSizes("Einstellungen");
    }
    OptionsPage::OnOk();
  }

  static constexpr int32_t kPairs[3] = {kBarLeft, kBarBottom, kBarTop};
  int32_t m_sizes[6] = {};
};

// ---- the function-keys page

// "Funktionstasten" (1057): a page without controls. The sheet holds one but
// never adds it, so its window is never made.
class OptionsPpTasten : public wxPanel {
 public:
  OptionsPpTasten() = default;
  bool Create(wxWindow* book) { return wxPanel::Create(book, ToWxId(1057)); }
};

// ---- the sheet

// No placement key: the main frame places the sheet.
class OptionsPSheet1 : public CPropertySheetPos {
 public:
  OptionsPSheet1(wxWindow* parent, GraphikInput* view) {
    Create(parent, ToWxId(kOptionsCommand), TableText(13466));
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();
    AddPage(new OptionsPpAllg(book, view), "Allgemeines");
    AddPage(new OptionsPpMaus(book), "Maustasten");
    if (!TableText(12091).empty()) AddPage(new OptionsPpMausrad(book), "Mausrad");
    AddPage(new OptionsPpPfade(book), "Verzeichnisse");
    AddPage(new OptionsPpProto(book), "Prototypen");
    AddPage(new OptionsPpMenue(book), wxString::FromUTF8("Menügröße"));
    LayoutDialog();
    ShowPagesOnDemand(OptionsRememberedPage(), [this](int page) { PageAt(page)->EnsureInit(); });
    Bind(wxEVT_BUTTON, &OptionsPSheet1::OnOk, this, wxID_OK);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
      e.Skip();
      if (auto* frame = dynamic_cast<CMainFrame*>(GetParent()))
        frame->PositionDialog(kPositionBelowMenu, this, kOptionsCommand);
    });
  }

 private:
  void AddPage(OptionsPage* page, const wxString& caption) {
    GetBookCtrl()->AddPage(page, caption);
    m_pages.push_back(page);
  }
  OptionsPage* PageAt(int index) const { return m_pages[static_cast<size_t>(index)]; }
  void OnOk(wxCommandEvent& e) {
    if (OkTakesFocusFirst(this, m_focused)) return;
    RememberPage();
    for (OptionsPage* page : m_pages) page->Ok();
    e.Skip();
  }

  std::vector<OptionsPage*> m_pages;
  OptionsPpTasten m_keys;
  bool m_focused = false;
};

class WxOptionsSheetHost : public OptionsSheetHost {
 public:
  explicit WxOptionsSheetHost(wxWindow* frame) : m_frame(frame) {}
  void RunSheet(GraphikInput& view) override {
    {
      OptionsPSheet1 sheet(m_frame, &view);
      sheet.ShowModal();
    }
    // Whatever the sheet ended with, the button lists go to the view and
    // to the settings.
    if (auto* input = dynamic_cast<OrvEingabe*>(&view)) input->ApplyMouseButtons();
    IniSaveMouseButtons();
  }

 private:
  wxWindow* m_frame;
};

}  // namespace

int& OptionsRememberedPage() {
  static int page = 0;
  return page;
}

wxPropertySheetDialog* MakeOptionsSheet(wxWindow* parent, GraphikInput* view) {
  return new OptionsPSheet1(parent, view);
}

void InstallOptionsSheet(wxWindow* frame) {
  SetFolderDialog(&RunFolderChooser);
  static WxOptionsSheetHost host(frame);
  SetOptionsSheetHost(&host);
}
