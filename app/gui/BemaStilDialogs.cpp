#include "app/gui/BemaStilDialogs.h"

#include "app/ErrorReport.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/EnterDialog.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxPicker.h"
#include "platform/codepage.h"
#include "styles/Stil_Bema.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kTakeOver = 4033;
constexpr int kNewStyle = 4032;
constexpr int kDeleteStyle = 4034;
constexpr int kChangeStyle = 4035;
constexpr int kSelectAll = 4056;
constexpr int kDeselectAll = 4057;
constexpr int kPositionAtBar = 11;
constexpr int32_t kParFontStyle = 5671;
constexpr int32_t kParProportional = 5672;

enum class Ctl { Number, Real, Colour, List, Font, Check, Text, FontStyle, Proportional };

struct Row {
  int32_t bit;  // -1: the scale, without a check box
  int32_t check;
  int32_t field;
  int32_t label;  // -1: none (check boxes carry their text)
  const char* text;
  Ctl ctl;
};

// The style list and records of one kind.
class ListOps {
 public:
  virtual ~ListOps() = default;
  virtual void FromParameters() = 0;
  virtual int32_t Count() const = 0;
  virtual std::u16string Name(int32_t i) const = 0;
  virtual int32_t Find(const std::u16string& name) const = 0;
  // Style i into the access (the fields), and the fields into style i.
  virtual bool Show(int32_t i, StyleParamAccess& to) const = 0;
  virtual bool Store(int32_t i, const StyleParamAccess& from, const std::u16string* name) = 0;
  virtual void Add(const StyleParamAccess& from, const std::u16string& name) = 0;
  virtual void RemoveAt(int32_t i) = 0;
};

template <class Record>
class ListOf : public ListOps {
 public:
  explicit ListOf(StilListe<Record>& list) : m_list(list) {}
  void FromParameters() override { m_list.FromParameters(); }
  int32_t Count() const override { return m_list.Count(); }
  std::u16string Name(int32_t i) const override {
    Record r;
    return m_list.Get(i, r) != 0 ? r.name : std::u16string();
  }
  int32_t Find(const std::u16string& name) const override { return m_list.Find(name); }
  bool Show(int32_t i, StyleParamAccess& to) const override {
    Record r;
    if (m_list.Get(i, r) == 0) return false;
    r.PutParameters(to);
    return true;
  }
  bool Store(int32_t i, const StyleParamAccess& from, const std::u16string* name) override {
    Record r;
    if (m_list.Get(i, r) == 0) return false;
    r.TakeParameters(from);
    if (name) r.name = *name;
    m_list.Set(i, r);
    return true;
  }
  void Add(const StyleParamAccess& from, const std::u16string& name) override {
    Record r;
    r.TakeParameters(from);
    r.name = name;
    m_list.Add(r);
  }
  void RemoveAt(int32_t i) override { m_list.RemoveAt(i); }

 private:
  StilListe<Record>& m_list;
};

}  // namespace

struct BemaStyleKind {
  int32_t templateId;
  const char* caption;
  const char* listLabel;
  int32_t listId, editId;
  int32_t nameParam, flagsParam, maskParam, maskBits;
  int32_t fontField, fontStyleCheck;
  int32_t deleteQuestion;
  std::vector<Row> rows;
  ListOps& (*list)();
};

namespace {

ListOps& MkOps() {
  static ListOf<Stil_MK> ops(MkStilListe());
  return ops;
}
ListOps& HkOps() {
  static ListOf<Stil_HK> ops(HkStilListe());
  return ops;
}
ListOps& WkOps() {
  static ListOf<Stil_WK> ops(WkStilListe());
  return ops;
}

const BemaStyleKind& KindOf(int32_t templateId) {
  using C = Ctl;
  static const BemaStyleKind mk{1623, "Bemaßungsparameter", "Bemaßungstil:", 4090, 4091, 5336, 5364, 5423, 29, 5363,
                                4175, 13398,
                                {{-1, 0, 5339, 4058, "Maßstab 1:", C::Real},
                                 {0, 4152, 5340, 4059, "Farbe Maßlinie:", C::Colour},
                                 {1, 4153, 5341, 4060, "Hilfslinientype:", C::List},
                                 {2, 4154, 5342, 4061, "Überstand:", C::Number},
                                 {3, 4155, 5343, 4062, "Länge Hilfslinie zum Punkt:", C::Number},
                                 {4, 4156, 5344, 4063, "Länge Hilfslinie vom Punkt:", C::Number},
                                 {5, 4157, 5345, 4064, "Abstand Hilfslinie-Punkt:", C::Number},
                                 {6, 4158, 5346, 4065, "Kotenfarbe:", C::Colour},
                                 {7, 4159, 5347, 4066, "Kotentype:", C::List},
                                 {8, 4160, 5348, 4068, "Kotengröße", C::Number},
                                 {9, 4161, 5349, 4069, "Abstand Text-Maßlinie:", C::Number},
                                 {10, 4162, 5350, 4070, "Abstand Text-Hilfslinie:", C::Number},
                                 {11, 4163, 5351, 4071, "Abstand Text-Text unten:", C::Number},
                                 {12, 4164, 5352, 4072, "Abstand Text-Text oben:", C::Number},
                                 {13, 4165, 5353, 4073, "Bündigkeit:", C::List},
                                 {14, 4166, 5354, -1, "Text parallel zur Hilfslinie", C::Check},
                                 {22, 4174, 5363, 4081, "Schrift&art:", C::Font},
                                 {15, 4167, 5355, 4076, "Faktor (10 hoch):", C::Number},
                                 {16, 4168, 5356, 4077, "Anzahl Nachkommastellen:", C::Number},
                                 {17, 4169, 5357, 4078, "Nachl. Nullen unterdr. ab:", C::Number},
                                 {18, 4170, 5359, -1, "Führende Nullen unterdrücken", C::Check},
                                 {19, 4171, 5360, -1, "letzte Stelle hochstellen", C::Check},
                                 {20, 4172, 5361, 4079, "Rundung:", C::List},
                                 {21, 4173, 5362, 4080, "Text vor Schrägmaß:", C::Text},
                                 {28, 4177, 5369, 4083, "Textfarbe:", C::Colour},
                                 {25, 4178, 5365, 4084, "Texthöhe:", C::Number},
                                 {26, 4179, 5368, 4085, "Ausdehnung:", C::Real},
                                 {27, 4180, 5367, 4086, "Neigung:", C::Number},
                                 {23, 4175, kParFontStyle, 4082, "&Schriftschnitt:", C::FontStyle},
                                 {24, 4176, kParProportional, -1, "&Proportional", C::Proportional}},
                                MkOps};
  static const BemaStyleKind hk{1624, "Höhenkotenparameter", "Höhenkotenstil:", 4092, 4093, 5337, 5392, 5427, 24, 5377,
                                4200, 13399,
                                {{-1, 0, 5394, 4097, "Maßstab 1:", C::Real},
                                 {0, 4182, 5390, 4099, "Kotentype:", C::List},
                                 {1, 4183, 5382, 4100, "Kotenbreite:", C::Number},
                                 {2, 4184, 5383, 4101, "Kotenhöhe:", C::Number},
                                 {3, 4185, 5386, 4102, "Kotenfarbe:", C::Colour},
                                 {4, 4186, 5387, 4103, "Füllfarbe:", C::Colour},
                                 {5, 4187, 5384, 4104, "Hilfslinientype:", C::List},
                                 {6, 4188, 5385, 4105, "Länge Hilfslinie:", C::Number},
                                 {7, 4189, 5391, 4106, "Abstand Hilfslinie-Punkt:", C::Number},
                                 {8, 4190, 5381, 4107, "Abstand Text-Kote:", C::Number},
                                 {9, 4192, 5389, 4109, "Abstand Text-Text unten:", C::Number},
                                 {10, 4191, 5388, 4108, "Abstand Text-Text oben:", C::Number},
                                 {23, 4519, 5794, -1, "Text unterstreichen", C::Check},
                                 {11, 4193, 5370, 4111, "Faktor (10 hoch):", C::Number},
                                 {12, 4194, 5371, 4112, "Anzahl Nachkommastellen:", C::Number},
                                 {13, 4195, 5372, 4113, "Nachl. Nullen unterdr. ab:", C::Number},
                                 {14, 4197, 5374, -1, "letzte Stelle hochstellen", C::Check},
                                 {15, 4198, 5375, 4115, "Rundung:", C::List},
                                 {16, 4199, 5377, 4117, "Schrift&art:", C::Font},
                                 {22, 4202, 5376, 4119, "Textfarbe:", C::Colour},
                                 {19, 4203, 5378, 4120, "Texthöhe:", C::Number},
                                 {20, 4204, 5393, 4121, "Ausdehnung:", C::Real},
                                 {21, 4205, 5380, 4122, "Neigung:", C::Number},
                                 {17, 4200, kParFontStyle, 4118, "&Schriftschnitt:", C::FontStyle},
                                 {18, 4201, kParProportional, -1, "&Proportional", C::Proportional}},
                                HkOps};
  static const BemaStyleKind wk{1625, "Winkelkotenparameter", "Bemaßungstil:", 4123, 4124, 5338, 5415, 5432, 22, 5399,
                                4222, 13400,
                                {{-1, 0, 5417, 4128, "Maßstab 1:", C::Real},
                                 {0, 4206, 5412, 4130, "Farbe Maßbogen:", C::Colour},
                                 {1, 4208, 5408, 4132, "Hilfslinientype:", C::List},
                                 {2, 4209, 5409, 4133, "Länge Hilfslinie zum Punkt:", C::Number},
                                 {3, 4210, 5410, 4134, "Länge Hilfslinie vom Punkt:", C::Number},
                                 {4, 4207, 5406, 4131, "Abstand Hilfslinie-Punkt:", C::Number},
                                 {5, 4211, 5411, 4135, "Kotenfarbe:", C::Colour},
                                 {6, 4212, 5405, 4136, "Kotentype:", C::List},
                                 {7, 4213, 5407, 4137, "Kotengröße", C::Number},
                                 {8, 4215, 5404, 4139, "Abstand Text-Text unten:", C::Number},
                                 {9, 4214, 5403, 4138, "Abstand Text-Text oben:", C::Number},
                                 {10, 4216, 5413, 4141, "Bemaßung in:", C::List},
                                 {11, 4217, 5414, 4142, "Anzahl Nachkommastellen:", C::Number},
                                 {12, 4218, 5395, 4143, "Nachl. Nullen unterdr. ab:", C::Number},
                                 {13, 4219, 5396, -1, "letzte Stelle hochstellen", C::Check},
                                 {14, 4220, 5397, 4144, "Rundung:", C::List},
                                 {15, 4221, 5399, 4146, "Schrift&art:", C::Font},
                                 {21, 4224, 5398, 4148, "Textfarbe:", C::Colour},
                                 {18, 4225, 5400, 4149, "Texthöhe:", C::Number},
                                 {20, 4227, 5402, 4151, "Neigung:", C::Number},
                                 {19, 4226, 5416, 4150, "Ausdehnung:", C::Real},
                                 {16, 4222, kParFontStyle, 4147, "&Schriftschnitt:", C::FontStyle},
                                 {17, 4223, kParProportional, -1, "&Proportional", C::Proportional}},
                                WkOps};
  if (templateId == 1624) return hk;
  if (templateId == 1625) return wk;
  return mk;
}

}  // namespace

// The dialog's fields as a style sees them: the working copies, the font
// flags spread over "Schriftschnitt" and "Proportional".
class Dlg_BemaStil::Access : public StyleParamAccess {
 public:
  explicit Access(Dlg_BemaStil& d) : m_d(d) {}
  int32_t GetInt(int32_t id, int32_t fallback) const override {
    if (id != m_d.m_kind.flagsParam) return m_d.GetParInt(id, fallback);
    const int32_t style = m_d.GetParInt(kParFontStyle, 1) - 1;
    return ((style & 3) << 6) | (m_d.GetParInt(kParProportional, 1) == 2 ? 1 : 0);
  }
  double GetDouble(int32_t id, double fallback) const override { return m_d.GetParDouble(id, fallback); }
  bool GetText(int32_t id, std::string& text) const override {
    std::string value(1, '\x01');  // stays when no field answers the id
    m_d.GetParString(id, value);
    if (value == "\x01") return false;
    text = value;
    return true;
  }
  void SetInt(int32_t id, int32_t value) override {
    if (id != m_d.m_kind.flagsParam) {
      m_d.SetParInt(id, value);
      return;
    }
    m_d.SetParInt(kParFontStyle, ((value >> 6) & 3) + 1);
    m_d.SetParInt(kParProportional, (value & 1) != 0 ? 2 : 1);
  }
  void SetDouble(int32_t id, double value) override { m_d.SetParDouble(id, value); }
  void SetText(int32_t id, const std::string& text) override { m_d.SetParText(id, text); }

 private:
  Dlg_BemaStil& m_d;
};

Dlg_BemaStil::Dlg_BemaStil(wxWindow* parent, int32_t templateId, int32_t withChecks)
    : StyleListDialog(parent, templateId, KindOf(templateId).caption, withChecks), m_kind(KindOf(templateId)) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticText(this, wxID_ANY, FromUtf8(m_kind.listLabel)), 0, wxALL, 4);
  m_list = new wxListBox(this, ToWxId(m_kind.listId), wxDefaultPosition, wxSize(220, 90), 0, nullptr, wxLB_SORT);
  top->Add(m_list, 1, wxEXPAND | wxALL, 4);
  m_nameEdit = new wxTextCtrl(this, ToWxId(m_kind.editId), wxEmptyString);
  m_nameEdit->SetMaxLength(kBemaStyleNameChars);
  top->Add(m_nameEdit, 1, wxALL, 4);
  rows->Add(top, 0, wxEXPAND);

  auto* grid = new wxFlexGridSizer(6, 2, 8);
  for (const Row& r : m_kind.rows) {
    const wxString text = FromUtf8(r.text);
    if (r.label >= 0) {
      grid->Add(new wxStaticText(this, ToWxId(r.label), text), 0, wxALIGN_CENTER_VERTICAL);
    } else {
      grid->AddSpacer(1);
    }
    wxWindow* field = nullptr;
    switch (r.ctl) {
      case Ctl::Colour: field = new WxPickerButton(this, ToWxId(r.field)); break;
      case Ctl::List:
      case Ctl::Font:
      case Ctl::FontStyle: field = new wxChoice(this, ToWxId(r.field)); break;
      case Ctl::Check:
      case Ctl::Proportional: field = new wxCheckBox(this, ToWxId(r.field), text); break;
      default: field = new wxTextCtrl(this, ToWxId(r.field), wxEmptyString); break;
    }
    grid->Add(field, 0, wxEXPAND);
    if (r.check > 0) {
      auto* box = new wxCheckBox(this, ToWxId(r.check), " ");
      grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
      Bind(wxEVT_CHECKBOX, [this, id = r.check](wxCommandEvent&) { OnFieldCheck(id); }, ToWxId(r.check));
    } else {
      grid->AddSpacer(1);
    }
  }
  rows->Add(grid, 0, wxALL, 4);

  ButtonRow button(this);
  button(ToWxId(kOk), "&OK");
  button(ToWxId(kCancel), "&Abbrechen");
  m_styleButtons = {button(ToWxId(kNewStyle), "&Neuer Stil"), button(ToWxId(kChangeStyle), "Stil än&dern"),
                    button(ToWxId(kDeleteStyle), "Stil &löschen")};
  button(ToWxId(kTakeOver), "Übernahme");
  button(ToWxId(kSelectAll), "Alle Auswählen");
  button(ToWxId(kDeselectAll), "Alle Abwählen");
  rows->Add(button.Sizer(), 0, wxALL, 4);
  SetSizerAndFit(rows);

  Bind(wxEVT_INIT_DIALOG, &Dlg_BemaStil::OnInitDialog, this);
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectEntry(m_list->GetSelection()); }, ToWxId(m_kind.listId));
  Bind(wxEVT_LISTBOX_DCLICK,
       [this](wxCommandEvent&) {
         if (StyleAt(m_currentEntry) > 0) OnOkButton();
       },
       ToWxId(m_kind.listId));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); }, ToWxId(kOk));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancelButton(); }, ToWxId(kCancel));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTakeOver(); }, ToWxId(kTakeOver));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewStyle(); }, ToWxId(kNewStyle));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChangeStyle(); }, ToWxId(kChangeStyle));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteStyle(); }, ToWxId(kDeleteStyle));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetFieldChecks(-1); }, ToWxId(kSelectAll));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetFieldChecks(0); }, ToWxId(kDeselectAll));
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancelButton(); });
}

void Dlg_BemaStil::OnInitDialog(wxInitDialogEvent&) {
  // The fields are bound before a style is shown in them, whichever of the
  // two handlers of the event runs first.
  if (InputCount() == 0) BindParameters();
  if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kPositionAtBar, this, m_kind.templateId);
  m_kind.list().FromParameters();
  FillList();
  std::string name;
  if (const Parameter* p = FindParameter(m_kind.nameParam)) name = p->GetText(0);
  const int32_t found = PositionOf(tirk::platform::Utf8ToUtf16(name));
  SelectEntry(found >= 0 ? found : 0);
  ShowEnableWnd(FindWindow(ToWxId(kSelectAll)), m_withChecks != 0);
  ShowEnableWnd(FindWindow(ToWxId(kDeselectAll)), m_withChecks != 0);
  for (const Row& r : m_kind.rows) {
    if (r.check > 0) ShowEnableWnd(FindWindow(ToWxId(r.check)), m_withChecks != 0);
  }
  if (m_withChecks != 0) {
    const Parameter* mask = FindParameter(m_kind.maskParam);
    SetFieldChecks(mask ? mask->GetInt() : 0);
  }
  Layout();
}

void Dlg_BemaStil::FillList() {
  m_list->Clear();
  ListOps& ops = m_kind.list();
  for (int32_t i = 0; i < ops.Count(); ++i) {
    const int pos = m_list->Append(WxFromU16(ops.Name(i)));
    m_list->SetClientData(static_cast<unsigned>(pos), reinterpret_cast<void*>(static_cast<intptr_t>(i)));
  }
}

int32_t Dlg_BemaStil::DeleteQuestion() const { return m_kind.deleteQuestion; }

void Dlg_BemaStil::RemoveStyle(int32_t index) { m_kind.list().RemoveAt(index); }

int32_t Dlg_BemaStil::PositionOf(const std::u16string& name) const {
  for (int32_t i = 0; i < EntryCount(); ++i) {
    if (StyleNamesEqual(WxToU16(m_list->GetString(static_cast<unsigned>(i))), name)) return i;
  }
  return -1;
}

wxCheckBox* Dlg_BemaStil::CheckOf(int32_t field) const {
  for (const Row& r : m_kind.rows) {
    if (r.field == field && r.check > 0) return wxDynamicCast(FindWindow(ToWxId(r.check)), wxCheckBox);
  }
  return nullptr;
}

void Dlg_BemaStil::ShowStyleButtons(bool browse) {
  ShowEnableWnd(m_styleButtons[0], browse);
  ShowEnableWnd(m_styleButtons[1], browse && m_currentEntry != 0);
  ShowEnableWnd(m_styleButtons[2], browse && m_currentEntry != 0);
}

void Dlg_BemaStil::SelectEntry(int32_t position) {
  Access fields(*this);
  ListOps& ops = m_kind.list();
  // Leaving the current-settings entry keeps what was typed there.
  if (StyleAt(m_currentEntry) == 0) {
    const std::u16string dash = u"-";
    ops.Store(0, fields, &dash);
  }
  m_currentEntry = position;
  ops.Show(StyleAt(position), fields);
  if (position >= 0 && position < EntryCount()) m_list->SetSelection(position);
  ShowEnableWnd(m_nameEdit, false);
  ShowEnableWnd(m_list, true);
  ShowStyleButtons(true);
  EnableFields(StyleAt(position) == 0);
  Layout();
}

bool Dlg_BemaStil::CheckTicked(int32_t checkId) const {
  auto* box = wxDynamicCast(FindWindow(ToWxId(checkId)), wxCheckBox);
  return box && box->GetValue();
}

void Dlg_BemaStil::FontStyleRule() {
  const bool on = m_fieldsOn && GetParInt(m_kind.fontField, 1) > 9 &&
                  (m_withChecks == 0 || CheckTicked(m_kind.fontStyleCheck));
  for (const Row& r : m_kind.rows) {
    if (r.field != kParFontStyle) continue;
    EnableDlgItem(r.field, on);
    EnableDlgItem(r.label, on);
  }
}

void Dlg_BemaStil::EnableFields(bool on) {
  m_fieldsOn = on;
  for (const Row& r : m_kind.rows) {
    EnableDlgItem(r.field, on);
    if (r.label >= 0) EnableDlgItem(r.label, on);
  }
  FontStyleRule();
  for (const Row& r : m_kind.rows) {
    if (r.check > 0) OnFieldCheck(r.check);
  }
}

void Dlg_BemaStil::OnFieldCheck(int32_t checkId) {
  if (m_withChecks == 0 || m_currentEntry != 0) return;
  for (const Row& r : m_kind.rows) {
    if (r.check != checkId) continue;
    if (r.field == kParFontStyle) {
      FontStyleRule();
      continue;
    }
    const bool on = CheckTicked(checkId);
    EnableDlgItem(r.field, on);
    if (r.label >= 0) EnableDlgItem(r.label, on);
  }
}

void Dlg_BemaStil::SetFieldChecks(int32_t mask) {
  for (const Row& r : m_kind.rows) {
    if (r.check <= 0) continue;
    if (auto* box = wxDynamicCast(FindWindow(ToWxId(r.check)), wxCheckBox)) box->SetValue(((mask >> r.bit) & 1) != 0);
  }
  for (const Row& r : m_kind.rows) {
    if (r.check > 0) OnFieldCheck(r.check);
  }
}

void Dlg_BemaStil::StoreFieldChecks() {
  int32_t mask = 0;
  for (const Row& r : m_kind.rows) {
    if (r.check > 0 && r.bit < m_kind.maskBits && CheckTicked(r.check)) mask |= 1 << r.bit;
  }
  if (Parameter* p = FindParameter(m_kind.maskParam)) p->SetInt(mask);
}

void Dlg_BemaStil::OnParamChanged(int32_t id) {
  if (id == m_kind.fontField) FontStyleRule();
}

void Dlg_BemaStil::OnOkButton() {
  Access fields(*this);
  ListOps& ops = m_kind.list();
  if (m_editMode == 1) {
    const std::u16string name = WxToU16Trimmed(m_nameEdit->GetValue());
    if (name.empty()) return;
    if (ops.Find(name) >= 0) {
      SetPendingError(10061, 0, tirk::platform::Utf16ToUtf8(name));
      ShowPendingError(this);
      return;
    }
    ops.Add(fields, name);
    FillList();
    const int32_t position = PositionOf(name);
    m_currentEntry = -1;
    m_editMode = 0;
    SelectEntry(position >= 0 ? position : 0);
    return;
  }
  if (m_editMode == 2) {
    if (!ops.Store(StyleAt(m_currentEntry), fields, nullptr)) return;
    m_editMode = 0;
    ShowEnableWnd(m_nameEdit, false);
    ShowEnableWnd(m_list, true);
    ShowStyleButtons(true);
    EnableFields(m_currentEntry == 0);
    Layout();
    return;
  }
  ApplyShown(fields);
  Finish(kOk);
}

void Dlg_BemaStil::ApplyShown(Access& fields) {
  if (Parameter* flags = FindParameter(m_kind.flagsParam)) flags->SetInt(fields.GetInt(m_kind.flagsParam, 0));
  if (Parameter* name = FindParameter(m_kind.nameParam)) {
    const int32_t position = m_currentEntry >= 0 ? m_currentEntry : 0;
    name->SetText(m_list->GetString(static_cast<unsigned>(position)).utf8_string());
  }
  if (m_withChecks != 0) StoreFieldChecks();
  ReleaseParameters(true);
}

// The shown values are kept and the dialog closes for a pick: the command
// copies the picked dimension's style in and shows the dialog again.
void Dlg_BemaStil::OnTakeOver() {
  if (m_editMode != 0) return;
  Access fields(*this);
  ApplyShown(fields);
  Finish(kTakeOver);
}

void Dlg_BemaStil::OnCancelButton() {
  if (m_editMode != 0) {
    const int32_t position = m_currentEntry;
    m_editMode = 0;
    m_currentEntry = -1;
    SelectEntry(position);
    return;
  }
  ReleaseParameters(false);
  Finish(kCancel);
}

int32_t WxBemaStyleDialogHost::Run(int32_t templateId, int32_t withChecks) {
  wxWindow* frame = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  Dlg_BemaStil dialog(frame, templateId, withChecks);
  dialog.ShowModal();
  return dialog.Result() != 0 ? dialog.Result() : kCancel;
}
