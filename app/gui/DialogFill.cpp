#include "app/gui/DialogFill.h"

#include "app/DialogHelpers.h"
#include "graphics/CadFont.h"
#include "platform/codepage.h"

#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>

#include <string>

void FillFileListBox(wxListBox* list, const std::string& folder, const std::string& extension) {
  if (!list) return;
  list->Clear();
  for (const std::string& entry : FileListEntries(folder, extension)) list->Append(wxString::FromUTF8(entry));
}

void FillCadFontCombo(wxItemContainer* combo) {
  if (!combo) return;
  combo->Clear();
  for (int32_t font = 1; font <= 9; ++font) {
    char16_t name[kCadFontNameUnits] = {};
    uint8_t charset = 0, pitch = 0;
    CadFontGetInfo(font, name, &charset, &pitch);
    std::u16string text(name, kCadFontNameUnits);
    text.resize(text.find(u'\0') == std::u16string::npos ? text.size() : text.find(u'\0'));
    combo->Append(wxString::FromUTF8(tirk::platform::Utf16ToUtf8(text)));
  }
}

void FillNumberCombo(wxItemContainer* combo, int32_t first, int32_t last, bool byLayer, bool current) {
  if (!combo) return;
  for (const NumberEntry& e : NumberListEntries(first, last, byLayer, current)) {
    const int at = combo->Append(wxString::FromUTF8(e.text));
    combo->SetClientData(at, reinterpret_cast<void*>(static_cast<intptr_t>(e.data)));
  }
  if (combo->GetCount() > 0) combo->SetSelection(0);
}

bool SetButtonCheck(wxWindow* button, bool checked) {
  if (auto* box = dynamic_cast<wxCheckBox*>(button)) {
    box->SetValue(checked);
    return true;
  }
  if (auto* radio = dynamic_cast<wxRadioButton*>(button)) {
    radio->SetValue(checked);
    return true;
  }
  return false;
}
