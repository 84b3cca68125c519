#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <string>

class wxCheckBox;
class wxRadioButton;
class wxStaticText;

// "Datei senden" (template 1656): before a written file goes out by mail,
// the user chooses whether it is packed into a ZIP file first and, where the
// caller offers it, whether it is deleted after sending. The dialog only
// collects the choice; the flags are those of app/shell/SendFile.h.
class Dlg_ZipFile : public wxDialog {
 public:
  Dlg_ZipFile(wxWindow* parent, const std::string& file, int32_t flags);

  // After OK: kSendZip and kSendDelete as chosen; else the flags given.
  int32_t Flags() const { return m_flags; }

 private:
  void OnNoneClicked();
  void OnZipClicked();
  void OnOk(wxCommandEvent& e);

  int32_t m_offered;
  int32_t m_flags;
  wxRadioButton* m_none = nullptr;
  wxRadioButton* m_zip = nullptr;
  wxCheckBox* m_delete = nullptr;
};

// The send dialog of SendFileByMail and the save dialog with "Senden" of
// ChooseFileForParameter, owned by the frame.
void InstallSendDialogs(wxWindow* frame);
