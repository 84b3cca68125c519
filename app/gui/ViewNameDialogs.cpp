#include "app/gui/ViewNameDialogs.h"

#include "app/ErrorReport.h"
#include "app/MessageService.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/RuntimeMenus.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/DrawingOptionCommands.h"
#include "commands/ViewSwitch.h"
#include "graphics/KernelDrawing.h"
#include "io/NamedViews.h"
#include "kernel/kernel_state.h"
#include "kernel/section_list.h"
#include "model/SectionStore.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxPicker.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kSectionsTemplate = 1615;
constexpr int kOldName = 4030;
constexpr int kNewName = 4031;
constexpr int kNameEdit = 4588;
constexpr int kDelete = 4020;
constexpr int kRename = 4021;
constexpr int kNamedViewList = 4022;
constexpr int kNew = 4023;
constexpr int kSectionList = 4424;
constexpr int kPositionBelowMenu = 10;
constexpr int kTransformationMenu = 1110;
constexpr int kNameChars = 12;
constexpr int kPaddedChars = 13;
constexpr int kFloorPlanView = 9;  // kParViewKind for the floor plan
constexpr int kSectionKind = 6;
constexpr int kMsgFloorPlan = 10059;
constexpr int kMsgReplace = 13394;
constexpr int kMsgViewExists = 10462;
constexpr int kMsgSectionExists = 10463;
constexpr int kMsgDeleteView = 13393;
constexpr int kMsgCurrentSection = 13405;
constexpr int kMsgDeleteSection = 13406;
constexpr int kCaptionError = 13391;

wxFrame* g_frame = nullptr;

wxString FromU16(const std::u16string& text) { return FromUtf8(tirk::platform::Utf16ToUtf8(text)); }
std::u16string ToU16(const wxString& text) { return tirk::platform::Utf8ToUtf16(text.utf8_string()); }
std::string ToUtf8(const wxString& text) { return text.utf8_string(); }

wxString Trimmed(wxString text) {
  text.Trim(true);
  text.Trim(false);
  return text;
}

void PositionBelowMenu(wxDialog* dialog) {
  if (auto* frame = dynamic_cast<CMainFrame*>(dialog->GetParent()))
    frame->PositionDialog(kPositionBelowMenu, dialog, kTransformationMenu);
}

// The view menu's name lists and titles again.
void UpdateViewMenu() {
  RebuildNameMenus(g_frame);
  UpdateMenuTitles(g_frame);
}

// A named view or section added, renamed or deleted in its dialog: the
// drawing file keeps them, so the drawing counts as changed (ending the
// program asks before they are lost), and the view menu shows them.
void NamesChanged() {
  ActiveViewNotify();
  UpdateViewMenu();
}

std::vector<std::string> SectionNames() {
  std::vector<std::string> names;
  std::u16string name;
  for (int32_t cursor = GetSectionList(); NextSectionName(cursor, name) != 0;)
    names.push_back(tirk::platform::Utf16ToUtf8(name));
  return names;
}

std::vector<std::string> NamedViewTexts() {
  std::vector<std::string> texts;
  std::u16string text;
  for (int32_t cursor = FirstNamedView(); NextNamedViewText(cursor, text) != 0;)
    texts.push_back(tirk::platform::Utf16ToUtf8(text));
  return texts;
}

class WxViewNameDialogs : public ViewNameDialogs {
 public:
  int32_t ChooseSection() override {
    Dlg_SchnittNamen dialog(g_frame);
    return dialog.ShowModal() == wxID_OK ? dialog.selectedIndex : -1;
  }
  int32_t ChooseNamedView() override {
    Dlg_EmNamen dialog(g_frame);
    return dialog.ShowModal() == wxID_OK ? dialog.selectedIndex : -1;
  }
};

WxViewNameDialogs g_dialogs;

}  // namespace

// ---- name dialogs

void PlaceBelowAnchor(wxWindow* dialog, const wxRect& anchor) {
  if (anchor.IsEmpty()) return;
  const int width = dialog->GetSize().GetWidth();
  const int left = anchor.GetLeft() - (width + anchor.GetLeft() - (anchor.GetRight() + 1)) / 2;
  dialog->Move(left, anchor.GetBottom() + 1);
}

Dlg_Rename::Dlg_Rename(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Umbenennen") {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 4);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, "Alt:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* old = new wxTextCtrl(this, ToWxId(kOldName), wxEmptyString, wxDefaultPosition, wxSize(200, -1));
  old->Disable();
  grid->Add(old, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "Neu:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxTextCtrl(this, ToWxId(kNewName), wxEmptyString, wxDefaultPosition, wxSize(200, -1)), 1, wxEXPAND);
  rows->Add(grid, 1, wxEXPAND | wxALL, 6);
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(rows);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();
    PlaceBelowAnchor(this, anchor);
  });
}

namespace {

// The name field takes the focus with its whole text selected, so that a
// name typed at once replaces it.
void FocusWholeText(wxTextCtrl* field) {
  field->SetFocus();
  field->SelectAll();
}

}  // namespace

bool Dlg_Rename::TransferDataToWindow() {
  static_cast<wxTextCtrl*>(FindWindow(ToWxId(kOldName)))->ChangeValue(oldName);
  auto* field = static_cast<wxTextCtrl*>(FindWindow(ToWxId(kNewName)));
  field->ChangeValue(newName);
  FocusWholeText(field);
  return true;
}

bool Dlg_Rename::TransferDataFromWindow() {
  newName = static_cast<wxTextCtrl*>(FindWindow(ToWxId(kNewName)))->GetValue();
  return !accept || accept(newName);
}

DlgName::DlgName(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Benennen") {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(new wxTextCtrl(this, ToWxId(kNameEdit), wxEmptyString, wxDefaultPosition, wxSize(200, -1)), 0,
            wxEXPAND | wxALL, 6);
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(rows);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();
    PlaceBelowAnchor(this, anchor);
  });
}

bool DlgName::TransferDataToWindow() {
  auto* field = static_cast<wxTextCtrl*>(FindWindow(ToWxId(kNameEdit)));
  field->ChangeValue(name);
  FocusWholeText(field);
  return true;
}

bool DlgName::TransferDataFromWindow() {
  name = static_cast<wxTextCtrl*>(FindWindow(ToWxId(kNameEdit)))->GetValue();
  return true;
}

// ---- named views

Dlg_EmNamen::Dlg_EmNamen(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Benannte Ansichten") {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  m_list = new wxComboBox(this, ToWxId(kNamedViewList), wxEmptyString, wxDefaultPosition, wxSize(260, -1));
  columns->Add(m_list, 1, wxALL, 6);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* activate = new wxButton(this, wxID_OK, "&Aktivieren");
  activate->SetDefault();
  buttons->Add(activate, 0, wxEXPAND | wxALL, 3);
  buttons->Add(new wxButton(this, ToWxId(kNew), "&Neu"), 0, wxEXPAND | wxALL, 3);
  buttons->Add(new wxButton(this, ToWxId(kRename), "&Umbenennen"), 0, wxEXPAND | wxALL, 3);
  buttons->Add(new wxButton(this, ToWxId(kDelete), "&Löschen"), 0, wxEXPAND | wxALL, 3);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Schließen"), 0, wxEXPAND | wxALL, 3);
  columns->Add(buttons);
  SetSizerAndFit(columns);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();
    Fill();
    PositionBelowMenu(this);
    // A name typed at once goes into the field, not to the default button
    // (whose space key would end the dialog).
    m_list->SetFocus();
  });
  Bind(wxEVT_BUTTON, &Dlg_EmNamen::OnNew, this, ToWxId(kNew));
  Bind(wxEVT_BUTTON, &Dlg_EmNamen::OnRename, this, ToWxId(kRename));
  Bind(wxEVT_BUTTON, &Dlg_EmNamen::OnDelete, this, ToWxId(kDelete));
  Bind(wxEVT_BUTTON, &Dlg_EmNamen::OnActivate, this, wxID_OK);
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { selectedIndex = m_list->GetSelection(); }, ToWxId(kNamedViewList));
}

wxString Dlg_EmNamen::NormaliseName(const wxString& typed) {
  wxString name = typed;
  name.Trim(false);
  name = name.Left(kNameChars);
  name.Trim(true);
  if (name.empty()) return name;
  name.Pad(kPaddedChars - name.length());
  return name.Upper();
}

void Dlg_EmNamen::Fill() {
  m_list->Clear();
  for (const std::string& text : NamedViewTexts()) {
    const int position = m_list->Append(FromUtf8(text));
    m_list->SetClientData(position, reinterpret_cast<void*>(static_cast<wxUIntPtr>(position)));
  }
  selectedIndex = -1;
}

int Dlg_EmNamen::FindPrefix(const wxString& padded) const {
  const wxString key = padded.Upper();
  for (unsigned i = 0; i < m_list->GetCount(); ++i)
    if (m_list->GetString(i).Upper().StartsWith(key)) return static_cast<int>(i);
  return -1;
}

int Dlg_EmNamen::ItemIndex(int position) const {
  return static_cast<int>(reinterpret_cast<wxUIntPtr>(m_list->GetClientData(position)));
}

bool Dlg_EmNamen::CreateView() {
  wxString name = NormaliseName(m_list->GetValue());
  if (name.empty()) return false;
  const Parameter* kind = FindParameter(kParViewKind);
  if (kind && kind->GetInt() == kFloorPlanView) {
    ShowError(this, kMsgFloorPlan, 0);
    return false;
  }
  const int found = FindPrefix(name);
  name.Trim(true);
  if (found >= 0) {
    if (AskYesNoId(this, true, kMsgReplace, ToUtf8(name).c_str()) == 0) return false;
    DeleteNamedView(ItemIndex(found));
  }
  StoreNamedView(ToU16(name));
  Fill();
  NamesChanged();
  return true;
}

void Dlg_EmNamen::OnNew(wxCommandEvent&) { CreateView(); }

void Dlg_EmNamen::OnDelete(wxCommandEvent&) {
  selectedIndex = m_list->GetSelection();
  if (selectedIndex < 0) return;
  const int index = ItemIndex(selectedIndex);
  const std::string name = tirk::platform::Utf16ToUtf8(GetNamedViewName(index));
  if (AskYesNoId(this, true, kMsgDeleteView, name.c_str()) == 0) return;
  DeleteNamedView(index);
  Fill();
  NamesChanged();
}

void Dlg_EmNamen::OnRename(wxCommandEvent&) {
  selectedIndex = m_list->GetSelection();
  if (selectedIndex < 0) return;
  Dlg_Rename rename(this);
  const int index = ItemIndex(selectedIndex);
  rename.oldName = rename.newName = FromU16(GetNamedViewName(index));
  // Another view's name would make two views of one name, and recalling
  // it would find only one of them.
  rename.accept = [&rename, index](const wxString& typed) {
    const wxString name = Trimmed(typed);
    if (name.empty() || !NamedViewNameTaken(ToU16(name), index)) return true;
    ShowError(&rename, kMsgViewExists, 0, ToUtf8(name));
    return false;
  };
  if (rename.ShowModal() != wxID_OK) return;
  const wxString newName = Trimmed(rename.newName);
  if (!newName.empty()) RenameNamedView(ToU16(rename.oldName), ToU16(newName));
  Fill();
  NamesChanged();
}

void Dlg_EmNamen::OnActivate(wxCommandEvent&) {
  const wxString name = NormaliseName(m_list->GetValue());
  if (!name.empty()) {
    const int found = FindPrefix(name);
    if (found >= 0) {
      selectedIndex = found;
    } else {
      CreateView();
      selectedIndex = -1;
    }
  }
  EndModal(wxID_OK);
}

// ---- sections

Dlg_SchnittNamen::Dlg_SchnittNamen(wxWindow* parent) : ParamDialog(parent, kSectionsTemplate, "Schnitte", true) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  m_list = new wxListBox(this, ToWxId(kSectionList), wxDefaultPosition, wxSize(180, 200));
  columns->Add(m_list, 1, wxEXPAND | wxALL, 6);
  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* lines = new wxStaticBoxSizer(wxVERTICAL, this, "Schnitt-Linien");
  auto* lineGrid = new wxFlexGridSizer(2, 4, 4);
  lineGrid->Add(new wxStaticText(lines->GetStaticBox(), wxID_ANY, "Farbe:"), 0, wxALIGN_CENTER_VERTICAL);
  lineGrid->Add(new WxPickerButton(this, ToWxId(5079)));
  lineGrid->Add(new wxStaticText(lines->GetStaticBox(), wxID_ANY, "L-Typ:"), 0, wxALIGN_CENTER_VERTICAL);
  lineGrid->Add(new WxPickerButton(this, ToWxId(5080)));
  lines->Add(lineGrid, 0, wxALL, 4);
  right->Add(lines, 0, wxEXPAND | wxALL, 4);
  auto* hatch = new wxStaticBoxSizer(wxVERTICAL, this, "Schnitt-Schraffur");
  auto* hatchGrid = new wxFlexGridSizer(2, 4, 4);
  hatchGrid->Add(new wxStaticText(hatch->GetStaticBox(), wxID_ANY, "Typ:"), 0, wxALIGN_CENTER_VERTICAL);
  hatchGrid->Add(new wxTextCtrl(this, ToWxId(5490)));
  hatchGrid->Add(new wxStaticText(hatch->GetStaticBox(), wxID_ANY, "Farbe:"), 0, wxALIGN_CENTER_VERTICAL);
  hatchGrid->Add(new WxPickerButton(this, ToWxId(5491)));
  hatchGrid->Add(new wxStaticText(hatch->GetStaticBox(), wxID_ANY, "Winkel:"), 0, wxALIGN_CENTER_VERTICAL);
  hatchGrid->Add(new wxTextCtrl(this, ToWxId(5492)));
  hatchGrid->Add(new wxStaticText(hatch->GetStaticBox(), wxID_ANY, "Skalierung:"), 0, wxALIGN_CENTER_VERTICAL);
  hatchGrid->Add(new wxTextCtrl(this, ToWxId(5493)));
  hatch->Add(hatchGrid, 0, wxALL, 4);
  right->Add(hatch, 0, wxEXPAND | wxALL, 4);
  auto* listButtons = new wxBoxSizer(wxHORIZONTAL);
  listButtons->Add(new wxButton(this, ToWxId(kDelete), "&Löschen"), 0, wxALL, 3);
  listButtons->Add(new wxButton(this, ToWxId(kRename), "&Umbenennen"), 0, wxALL, 3);
  right->Add(listButtons);
  right->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  columns->Add(right);
  SetSizerAndFit(columns);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();  // the base binds the parameters
    Fill();
    PositionBelowMenu(this);
  });
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { selectedIndex = m_list->GetSelection(); }, ToWxId(kSectionList));
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(this);
    ProcessWindowEvent(ok);
  }, ToWxId(kSectionList));
  Bind(wxEVT_BUTTON, &Dlg_SchnittNamen::OnDelete, this, ToWxId(kDelete));
  Bind(wxEVT_BUTTON, &Dlg_SchnittNamen::OnRename, this, ToWxId(kRename));
}

void Dlg_SchnittNamen::Fill() {
  m_list->Clear();
  for (const std::string& name : SectionNames()) m_list->Append(FromUtf8(name));
  selectedIndex = CurrentSectionIndex();
  if (selectedIndex >= 0) m_list->SetSelection(selectedIndex);
}

void Dlg_SchnittNamen::OnDelete(wxCommandEvent&) {
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(m_list->GetCount())) return;
  const wxString name = m_list->GetString(selectedIndex);
  if (CALLG.view.kind == kSectionKind && selectedIndex == CurrentSectionIndex()) {
    BoxRequest box;
    box.kind = BoxKind::Error;
    box.text = tirk::res::Text(kMsgCurrentSection);
    box.caption = tirk::res::Text(kCaptionError);
    box.owner = this;
    if (MessageService* service = GetMessageService()) service->ShowBox(box);
    return;
  }
  if (AskYesNoId(this, true, kMsgDeleteSection, ToUtf8(name).c_str()) == 0) return;
  DeleteSection(ToU16(name));
  Fill();
  NamesChanged();
}

void Dlg_SchnittNamen::OnRename(wxCommandEvent&) {
  selectedIndex = m_list->GetSelection();
  if (selectedIndex < 0) return;
  Dlg_Rename rename(this);
  wxString old = m_list->GetString(selectedIndex);
  old.Trim(true);
  rename.oldName = rename.newName = old;
  // Another section's name would make two sections of one name, and the
  // section command and this dialog would find only the first of them.
  const int index = selectedIndex;
  rename.accept = [&rename, index](const wxString& typed) {
    const wxString name = Trimmed(typed);
    if (name.empty() || !SectionNameTaken(ToU16(name), index)) return true;
    ShowError(&rename, kMsgSectionExists, 0, ToUtf8(name));
    return false;
  };
  if (rename.ShowModal() != wxID_OK) return;
  const wxString newName = Trimmed(rename.newName);
  if (!newName.empty()) RenameSection(ToU16(old), ToU16(newName));
  Fill();
  NamesChanged();
}

// ---- installation

void InstallViewNames(wxFrame* frame) {
  g_frame = frame;
  MenuNameSources sources;
  sources.sections = SectionNames;
  sources.namedViews = NamedViewTexts;
  sources.isCurrentViewType = [](int32_t type) { return CALLG.view.kind == type; };
  sources.currentSectionName = [] {
    std::u16string name;
    GetCurrentSectionName(name);
    return tirk::platform::Utf16ToUtf8(name);
  };
  sources.perspectiveName = [] {
    const Parameter* p = FindParameter(kParPerspectiveName);
    return p ? p->GetText(0) : std::string();
  };
  sources.updateOrigin = &SyncOriginToView;
  // The storey's name is the storeys' own answer.
  sources.storeyName = GetMenuNameSources().storeyName;
  SetMenuNameSources(std::move(sources));
  SetSectionListChanged(UpdateViewMenu);
  SetViewNameDialogs(&g_dialogs);
}

void UninstallViewNames() {
  SetViewNameDialogs(nullptr);
  SetSectionListChanged(nullptr);
  SetMenuNameSources({});
  g_frame = nullptr;
}
