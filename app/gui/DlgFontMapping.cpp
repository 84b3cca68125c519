#include "app/gui/DlgFontMapping.h"

#include "app/gui/EnterDialog.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxIds.h"
#include "store/FontNumbers.h"

#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kTemplate = 1706;
constexpr int kFaceText = 4517;
constexpr int kFontList = 4518;

wxString Wide(std::u16string_view text) {
  wxString s;
  for (char16_t c : text) s += wxUniChar(static_cast<unsigned>(c));
  return s;
}

}  // namespace

int32_t RunFontMappingDialog(std::u16string_view face) {
  EnterDialog dialog(MainWindow(), kTemplate, wxString::FromUTF8("Dazizodu"), false);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, wxString::FromUTF8("Schriftart nicht gefunden:")), 0,
             wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(new wxStaticText(&dialog, ToWxId(kFaceText), Wide(face)), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, wxString::FromUTF8("Ersetzen mit")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  auto* list = new wxListBox(&dialog, ToWxId(kFontList), wxDefaultPosition, wxSize(280, 200));
  const int32_t count = FontCount();
  for (int32_t n = 1; n <= count; ++n) list->Append(Wide(GetFontName(n)));
  if (count > 0) list->SetSelection(0);
  sizer->Add(list, 1, wxEXPAND | wxALL, 8);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  dialog.SetSizerAndFit(sizer);
  if (dialog.ShowModal() != wxID_OK) return 0;
  return list->GetSelection() == wxNOT_FOUND ? 0 : list->GetSelection() + 1;
}

void InstallFontMappingDialog() {
  SetFontMappingAsker([](std::u16string_view face) { return RunFontMappingDialog(face); });
}
