#include "app/gui/BemaStilDialogs.h"

#include "app/ErrorReport.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/EnterDialog.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/MainWindow.h"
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
#include <span>

namespace {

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

// Each kind's fields in the order shown, from bema_stil_rows.txt.
#include "bema_stil_rows.inc"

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
  std::span<const Row> rows;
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
  static const BemaStyleKind mk{1623, "Bemaßungsparameter", "Bemaßungstil:", 4090, 4091, 5336, 5364, 5423, 29, 5363,
                                4175, 13398, kMkRows, MkOps};
  static const BemaStyleKind hk{1624, "Höhenkotenparameter", "Höhenkotenstil:", 4092, 4093, 5337, 5392, 5427, 24, 5377,
                                4200, 13399, kHkRows, HkOps};
  static const BemaStyleKind wk{1625, "Winkelkotenparameter", "Bemaßungstil:", 4123, 4124, 5338, 5415, 5432, 22, 5399,
                                4222, 13400, kWkRows, WkOps};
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
  BindStyleControls(m_kind.listId);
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

void Dlg_BemaStil::OnSelectAll(bool on) { SetFieldChecks(on ? -1 : 0); }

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
  wxWindow* frame = MainWindow();
  Dlg_BemaStil dialog(frame, templateId, withChecks);
  return dialog.RunModal();
}
