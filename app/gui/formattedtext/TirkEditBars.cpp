#include "app/gui/formattedtext/TirkEditBars.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/wrapsizer.h>

#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/formattedtext/TirkEditView.h"
#include "commands/formattedtext/EditorParameters.h"
#include "graphics/formattedtext/TextEngine.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxPicker.h"

namespace {

int g_charWidth = 7;
int g_charHeight = 16;

constexpr int kFormBarId = 59367;
constexpr int kZoomListId = 24038;
constexpr int kFontListId = 24024;
constexpr int kSizeListId = 24025;

int ParamId(TextEngineState::ParamSlot slot) { return TextEngine().engineParameterIds[slot]; }

}  // namespace

int TirkEditTBar::CharWidth() { return g_charWidth; }
int TirkEditTBar::CharHeight() { return g_charHeight; }

wxSize TirkEditTBar::BarControlSize(int width, int height) {
  const int w = width >= 0 ? width * g_charWidth : -width * g_charWidth / 4;
  const int h = height >= 0 ? height * g_charHeight : -height * g_charHeight / 8;
  return wxSize(w, h);
}

int TirkEditTBar::CreateControls(wxWindow*, int, TirkEditOwner owner) {
  m_owner = std::move(owner);
  if (GetParent()) {
    g_charWidth = std::max(1, GetParent()->GetCharWidth());
    g_charHeight = std::max(1, GetParent()->GetCharHeight());
  }
  return 0;
}

void TirkEditTBar::AddButton(wxSizer& into, int command, const wxString& text, const wxString& tip, bool toggle) {
  const int id = EditorWxId(command);
  wxWindow* button = toggle ? static_cast<wxWindow*>(new wxToggleButton(this, id, text, wxDefaultPosition,
                                                                       wxDefaultSize, wxBU_EXACTFIT))
                            : new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  button->SetToolTip(tip);
  const auto send = [this, id](wxCommandEvent&) {
    if (wxWindow* top = wxGetTopLevelParent(this)) {
      wxCommandEvent run(wxEVT_MENU, id);
      run.SetEventObject(top);
      top->GetEventHandler()->ProcessEvent(run);
    }
  };
  if (toggle)
    button->Bind(wxEVT_TOGGLEBUTTON, send);
  else
    button->Bind(wxEVT_BUTTON, send);
  into.Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 1);
}

void TirkEditTBar::AddSeparator(wxSizer& into) { into.AddSpacer(8); }

int TirkEditTBar::OneRowWidth() const {
  int width = 0;
  if (const wxSizer* row = GetSizer()) {
    for (const wxSizerItem* item : row->GetChildren())
      if (item->IsShown()) width += item->GetMinSizeWithBorder().x;
  }
  return width;
}

int TirkEditToolBar::CreateControls(wxWindow* parent, int id, TirkEditOwner owner) {
  TirkEditOwner zoomOwner = owner;
  const bool made = Create(parent, id, [&](ParamDialogBar& bar) {
    auto& self = static_cast<TirkEditToolBar&>(bar);
    self.TirkEditTBar::CreateControls(parent, id, owner);
    auto* row = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    self.AddButton(*row, 24069, "Speichern", "Text speichern");
    self.AddButton(*row, 24070, "Abbrechen", "Text verwerfen");
    AddSeparator(*row);
    self.AddButton(*row, 57636, "Suchen", "Sucht den angegebenen Text.");
    AddSeparator(*row);
    self.AddButton(*row, 57635, "Ausschn.", FromUtf8("Entfernt die Markierung und überträgt sie in die Zwischenablage."));
    self.AddButton(*row, 57634, "Kopieren", FromUtf8("Kopiert die Markierung und überträgt sie in die Zwischenablage."));
    self.AddButton(*row, 57637, FromUtf8("Einfügen"), FromUtf8("Fügt den Inhalt der Zwischenablage ein."));
    self.AddButton(*row, 57632, FromUtf8("Löschen"), FromUtf8("Löscht die Markierung."));
    AddSeparator(*row);
    self.AddButton(*row, 57643, FromUtf8("Rückg."), FromUtf8("Macht die letzte Aktion rückgängig."));
    self.AddButton(*row, 57644, "Wiederh.", FromUtf8("Wiederholt die vorher rückgängig gemachte Aktion."));
    AddSeparator(*row);
    for (const TextEngineState::ParamSlot slot : {TextEngineState::kTextScale, TextEngineState::kTextAngle}) {
      std::string label;
      LoadFormBarLabel(ParamId(slot), label);
      row->Add(new wxStaticText(&bar, wxID_ANY, FromUtf8(label)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
      auto* edit = new wxTextCtrl(&bar, ToWxId(ParamId(slot)), wxString(), wxDefaultPosition,
                                  BarControlSize(10, -14), wxTE_PROCESS_ENTER);
      row->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
      AddSeparator(*row);
    }
    for (const TextEngineState::ParamSlot slot :
         {TextEngineState::kAlignment, TextEngineState::kVerticalAlignment, TextEngineState::kAlignmentReference}) {
      auto* list = new wxChoice(&bar, ToWxId(ParamId(slot)), wxDefaultPosition, wxSize(BarControlSize(15, 16).x, -1));
      row->Add(list, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    }
    AddSeparator(*row);
    self.m_zoomList = new TirkEditZoomList();
    if (self.m_zoomList->Create(&bar, zoomOwner, wxRect(wxPoint(), wxSize(BarControlSize(12, 16).x, -1)), kZoomListId))
      row->Add(self.m_zoomList, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    bar.SetSizer(row);
  });
  if (!made || !m_zoomList) return -1;
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    UpdateFromOwner();
    e.Skip();
  }, GetId());
  return 0;
}

void TirkEditToolBar::UpdateFromOwner() {
  if (!m_owner || !m_zoomList) return;
  TirkEditFormatNotify r;
  r.senderId = kZoomListId;
  r.code = TirkEditFormatNotify::kQuery;
  if (m_owner(r) == 1) m_zoomList->SetZoom(r.zoom);
}

int TirkEditFormBar::CreateControls(wxWindow* parent, int id, TirkEditOwner owner) {
  bool listsMade = true;
  const bool made = Create(parent, id, [&](ParamDialogBar& bar) {
    auto& self = static_cast<TirkEditFormBar&>(bar);
    self.TirkEditTBar::CreateControls(parent, id, owner);
    auto* row = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    self.m_fontList = new TirkEditFontList();
    listsMade &= self.m_fontList->Create(&bar, owner, wxRect(wxPoint(), wxSize(BarControlSize(34, 16).x, -1)), kFontListId);
    row->Add(self.m_fontList, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    self.m_fontList->SetToolTip("Schriftart");
    self.m_sizeList = new TirkEditSizeList();
    listsMade &= self.m_sizeList->Create(&bar, owner, wxRect(wxPoint(), wxSize(BarControlSize(12, 16).x, -1)), kSizeListId);
    row->Add(self.m_sizeList, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    self.m_sizeList->SetToolTip(FromUtf8("Schriftgröße"));
    AddSeparator(*row);
    auto* colour = new WxPickerButton(&bar, ToWxId(ParamId(TextEngineState::kColour)), wxString(), wxDefaultPosition,
                                      BarControlSize(12, -13));
    colour->SetToolTip("Weist der Auswahl eine Farbe zu");
    row->Add(colour, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    AddSeparator(*row);
    self.AddButton(*row, 24026, "F", "Fett", true);
    self.AddButton(*row, 24027, "K", "Kursiv", true);
    self.AddButton(*row, 24028, "U", "Unterstreichen", true);
    self.AddButton(*row, 24029, "D", "Durchgestrichen", true);
    self.AddButton(*row, 24073, "GB", FromUtf8("Großbuchstaben"), true);
    AddSeparator(*row);
    self.AddButton(*row, 24036, FromUtf8("x²"), "Hochstellen", true);
    self.AddButton(*row, 24037, FromUtf8("x₂"), "Tiefstellen", true);
    AddSeparator(*row);
    self.AddButton(*row, 24030, "Li", FromUtf8("Linksbündig"), true);
    self.AddButton(*row, 24031, "Mi", "Zentriert", true);
    self.AddButton(*row, 24032, "Re", FromUtf8("Rechtsbündig"), true);
    self.AddButton(*row, 24033, "Bl", "Blocksatz", true);
    AddSeparator(*row);
    self.AddButton(*row, 24034, "1.", "Numerierung", true);
    self.AddButton(*row, 24035, FromUtf8("•"), FromUtf8("Aufzählungszeichen"), true);
    bar.SetSizer(row);
  });
  if (!made || !listsMade) return -1;
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    UpdateFromOwner();
    e.Skip();
  }, GetId());
  return 0;
}

void TirkEditFormBar::UpdateFromOwner() {
  if (!m_owner) return;
  TirkEditFormatNotify r;
  r.senderId = kFormBarId;
  r.code = TirkEditFormatNotify::kQuery;
  if (m_owner(r) != 1) return;
  if (m_fontList) m_fontList->SetFontIndex(r.font);
  if (m_sizeList) m_sizeList->SetSize(r.height);
  if (Parameter* p = FindParameter(ParamId(TextEngineState::kColour)); p && p->GetInt() != r.colour) p->SetInt(r.colour);
}
