#include "app/gui/attributes/Dlg_Attout.h"
#include "app/gui/DialogButtons.h"

#include "app/ErrorReport.h"
#include "app/SlotPaths.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/Cmd_SelFile.h"
#include "resources/StringTable.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {

constexpr int kTemplate = 1647;
constexpr int kPositionAtBar = 11;
constexpr int kAvailable = 4357, kChosen = 4359, kFrame = 4358;
constexpr int kChoose = 4354, kAll = 4353, kNext = 4291, kPrevious = 4292;
constexpr int kUp = 4360, kDown = 4361, kRemove = 4034, kLoad = 4355, kSave = 4356;
constexpr int32_t kParListName = 5633, kListSlot = 38;
constexpr int32_t kTitle = 13058, kTypes = 13032;
const char* const kCaption = "Attribute:";

class ListFileChooser : public Cmd_SelFile {};

// The list file chosen in the file dialog; empty when cancelled.
std::string ChooseListFile(bool open) {
  ListFileChooser chooser;
  int32_t index = 1;
  if (chooser.ChooseFile(open ? 1 : 0, kParListName, kListSlot, std::string(tirk::res::Text(kTitle)), "ATA",
                         std::string(tirk::res::Text(kTypes)), index, nullptr) < 1)
    return {};
  return MakePfadNameFromParam(kListSlot, kParListName, ".ATA");
}

bool ChooseWithDialog(std::vector<StkGroupColumns>& groups) {
  Dlg_Attout dialog(nullptr, groups, 1024);
  if (dialog.ShowModal() != wxID_OK) return false;
  groups = dialog.Choice().Result();
  return true;
}

}  // namespace

Dlg_Attout::Dlg_Attout(wxWindow* parent, const std::vector<StkGroupColumns>& groups, std::size_t maxNames)
    : EnterDialog(parent, kTemplate, FromUtf8("Auswahl Attributbezeichnungen"), false), m_choice(groups, maxNames) {
  auto* rows = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8(kCaption));
  m_frame = left->GetStaticBox();
  m_frame->SetId(ToWxId(kFrame));
  const wxSize listSize = ConvertDialogToPixels(wxSize(105, 199));
  m_available = new wxListBox(this, ToWxId(kAvailable), wxDefaultPosition, listSize);
  left->Add(m_available, 1, wxEXPAND | wxALL, 3);
  left->Add(new wxButton(this, ToWxId(kNext), FromUtf8("Nächste Gruppe")), 0, wxALL, 3);
  left->Add(new wxButton(this, ToWxId(kPrevious), FromUtf8("Vorige Gruppe")), 0, wxALL, 3);
  rows->Add(left, 1, wxEXPAND | wxALL, 4);
  auto* moves = new wxBoxSizer(wxVERTICAL);
  moves->AddStretchSpacer();
  moves->Add(new wxButton(this, ToWxId(kAll), FromUtf8("Alle"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
             wxALL, 2);
  moves->Add(new wxButton(this, ToWxId(kChoose), FromUtf8("--->"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
             0, wxALL, 2);
  moves->AddStretchSpacer();
  rows->Add(moves, 0, wxEXPAND);
  auto* right = new wxStaticBoxSizer(wxHORIZONTAL, this, FromUtf8("Ausgewählte Attribute"));
  auto* chosenColumn = new wxBoxSizer(wxVERTICAL);
  m_chosen = new wxListBox(this, ToWxId(kChosen), wxDefaultPosition, listSize);
  chosenColumn->Add(m_chosen, 1, wxEXPAND | wxALL, 3);
  chosenColumn->Add(new wxButton(this, ToWxId(kLoad), FromUtf8("Auswahl laden ...")), 0, wxALL, 3);
  chosenColumn->Add(new wxButton(this, ToWxId(kSave), FromUtf8("Auswahl speichern ...")), 0, wxALL, 3);
  right->Add(chosenColumn, 1, wxEXPAND);
  auto* arrange = new wxBoxSizer(wxVERTICAL);
  arrange->AddStretchSpacer();
  arrange->Add(new wxButton(this, ToWxId(kUp), FromUtf8("Nach Oben")), 0, wxALL | wxEXPAND, 2);
  arrange->Add(new wxButton(this, ToWxId(kDown), FromUtf8("Nach unten")), 0, wxALL | wxEXPAND, 2);
  arrange->Add(new wxButton(this, ToWxId(kRemove), FromUtf8("Löschen")), 0, wxALL | wxEXPAND, 2);
  arrange->AddStretchSpacer();
  right->Add(arrange, 0, wxEXPAND);
  rows->Add(right, 1, wxEXPAND | wxALL, 4);
  auto* ends = new wxBoxSizer(wxVERTICAL);
  ends->Add(new wxButton(this, wxID_OK, FromUtf8("&OK")), 0, wxALL, 3);
  ends->Add(new wxButton(this, wxID_CANCEL, FromUtf8("&Abbrechen")), 0, wxALL, 3);
  rows->Add(ends, 0, wxALL, 4);
  SetSizerAndFit(rows);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoose(); }, ToWxId(kChoose));
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnChoose(); }, ToWxId(kAvailable));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseAll(); }, ToWxId(kAll));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUp(); }, ToWxId(kUp));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDown(); }, ToWxId(kDown));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, ToWxId(kRemove));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNextGroup(); }, ToWxId(kNext));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreviousGroup(); }, ToWxId(kPrevious));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoad(); }, ToWxId(kLoad));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, ToWxId(kSave));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); }, wxID_OK);
  if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kPositionAtBar, this, kTemplate);
  ShowGroup(-1);
}

void Dlg_Attout::ShowGroup(int chosenSelection) {
  m_frame->SetLabel(FromUtf8(kCaption) + WxFromU16(m_choice.GroupName()));
  m_available->Clear();
  for (const std::u16string& name : m_choice.Available()) m_available->Append(WxFromU16(name));
  m_chosen->Clear();
  for (const std::u16string& name : m_choice.Chosen()) m_chosen->Append(WxFromU16(name));
  if (chosenSelection >= 0 && chosenSelection < static_cast<int>(m_chosen->GetCount()))
    m_chosen->SetSelection(chosenSelection);
  const bool any = !m_choice.Chosen().empty();
  m_chosen->Enable(any);
  for (const int id : {kUp, kDown, kRemove, kSave})
    if (wxWindow* w = FindWindow(ToWxId(id))) w->Enable(any);
  if (wxWindow* w = FindWindow(ToWxId(kNext))) w->Enable(m_choice.HasNext());
  if (wxWindow* w = FindWindow(ToWxId(kPrevious))) w->Enable(m_choice.HasPrevious());
  if (wxWindow* w = FindWindow(wxID_OK)) w->Enable(m_choice.CanConfirm());
}

void Dlg_Attout::OnChoose() {
  const int s = m_available->GetSelection();
  if (s == wxNOT_FOUND) return;
  m_choice.Choose(static_cast<std::size_t>(s));
  ShowGroup(static_cast<int>(m_choice.Chosen().size()) - 1);
}

void Dlg_Attout::OnChooseAll() {
  m_choice.ChooseAll();
  ShowGroup(static_cast<int>(m_choice.Chosen().size()) - 1);
}

void Dlg_Attout::OnUp() {
  const int s = m_chosen->GetSelection();
  if (s != wxNOT_FOUND) ShowGroup(m_choice.MoveUp(static_cast<std::size_t>(s)));
}

void Dlg_Attout::OnDown() {
  const int s = m_chosen->GetSelection();
  if (s != wxNOT_FOUND) ShowGroup(m_choice.MoveDown(static_cast<std::size_t>(s)));
}

void Dlg_Attout::OnRemove() {
  const int s = m_chosen->GetSelection();
  if (s != wxNOT_FOUND) ShowGroup(m_choice.Remove(static_cast<std::size_t>(s)));
}

void Dlg_Attout::OnNextGroup() {
  m_choice.Next();
  ShowGroup(-1);
}

void Dlg_Attout::OnPreviousGroup() {
  m_choice.Previous();
  ShowGroup(-1);
}

void Dlg_Attout::OnLoad() {
  const std::string path = ChooseListFile(true);
  if (path.empty()) return;
  ClearPendingError();
  m_choice.Load(path);
  ShowGroup(static_cast<int>(m_choice.Chosen().size()) - 1);
  ShowPendingError(this);
}

void Dlg_Attout::OnSave() {
  const std::string path = ChooseListFile(false);
  if (path.empty()) return;
  ClearPendingError();
  m_choice.Save(path);
  ShowPendingError(this);
}

void Dlg_Attout::OnOkButton() {
  if (!m_choice.CanConfirm()) return;
  EndDialogWith(this, wxID_OK);
}

void InstallAttoutChooser() { SetStkColumnChooser(&ChooseWithDialog); }
