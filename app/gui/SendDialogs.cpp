#include "app/gui/SendDialogs.h"

#include "app/gui/DialogButtons.h"
#include "app/gui/EnterDialog.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/shell/FileSendChoice.h"
#include "app/shell/SendFile.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

constexpr int kFile = 4399;
constexpr int kNone = 4400;
constexpr int kZip = 4401;
constexpr int kDelete = 4403;

constexpr int kSend = 4406;
constexpr int kMsgOverwrite = 13489;

bool Has(int32_t flags, int32_t bits) { return (flags & bits) == bits; }

// The save dialog's "Senden" and its watch of the chosen type; one such
// dialog is open at a time.
struct SendChoice {
  std::vector<std::string> extensions;
  bool canSend = false;
  bool send = false;
};
SendChoice g_choice;

std::string ToUtf8(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// The panel under the file dialog's own controls: "Senden" confirms the
// file as OK does and marks it for mailing; a change of type renames the
// typed file.
class SendPanel : public wxPanel {
 public:
  explicit SendPanel(wxWindow* parent) : wxPanel(parent), m_dialog(dynamic_cast<wxFileDialog*>(parent)), m_timer(this) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* send = new wxButton(this, ToWxId(kSend), "Senden");
    send->Enable(g_choice.canSend);
    row->AddStretchSpacer();
    row->Add(send, 0, wxALL, 4);
    SetSizerAndFit(row);
    send->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      g_choice.send = true;
      if (m_dialog) m_dialog->EndModal(wxID_OK);
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FollowType(); });
    m_timer.Start(200);
  }

 private:
  void FollowType() {
    if (!m_dialog) return;
    const int index = m_dialog->GetCurrentlySelectedFilterIndex();
    if (index == wxNOT_FOUND || index == m_lastIndex) return;
    const bool first = m_lastIndex == wxNOT_FOUND;
    m_lastIndex = index;
    if (first) return;
    const std::string typed(FileNamePart(ToUtf8(m_dialog->GetPath())));
    const TypeChange change = FollowTypeChange(g_choice.extensions, index + 1, typed);
    if (!typed.empty() && change.name != typed) m_dialog->SetFilename(FromUtf8(change.name));
  }

  wxFileDialog* m_dialog;
  wxTimer m_timer;
  int m_lastIndex = wxNOT_FOUND;
};

wxWindow* CreateSendPanel(wxWindow* parent) { return new SendPanel(parent); }

wxString WxFilter(const std::string& filter) {
  std::string f = filter;
  while (!f.empty() && f.back() == '|') f.pop_back();
  return FromUtf8(f);
}

wxWindow* g_sendParent = nullptr;

int32_t WxRunSaveSendDialog(SaveSendRequest& request) {
  g_choice = {FilterExtensions(request.filter), request.canSend, false};
  std::string name = request.fileName;
  int32_t index = request.filterIndex;
  for (;;) {
    // The question before overwriting is ours: it names the path the type
    // rules made.
    wxFileDialog dialog(g_sendParent, FromUtf8(request.title), FromUtf8(request.folder), FromUtf8(name),
                        WxFilter(request.filter), wxFD_SAVE | wxRESIZE_BORDER);
    dialog.SetFilterIndex(index > 0 ? index - 1 : 0);
    dialog.SetExtraControlCreator(&CreateSendPanel);
    g_choice.send = false;
    if (dialog.ShowModal() != wxID_OK) return 0;
    std::string path = ToUtf8(dialog.GetPath());
    index = dialog.GetFilterIndex() + 1;
    if (path.empty()) return 0;
    FollowConfirmedName(g_choice.extensions, index, path);
    const bool send = g_choice.send;
    if (FileExists(path) && AskYesNoId(g_sendParent, false, kMsgOverwrite, path.c_str()) == 0) {
      request.folder = GetFolderOf(path);
      name = std::string(FileNamePart(path));
      continue;  // the dialog again, the name as it was
    }
    request.fileName = path;
    request.filterIndex = index;
    return send ? 2 : 1;
  }
}

}  // namespace

Dlg_ZipFile::Dlg_ZipFile(wxWindow* parent, const std::string& file, int32_t flags)
    : wxDialog(parent, wxID_ANY, "Datei senden"), m_offered(flags), m_flags(flags) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  fileRow->Add(new wxStaticText(this, wxID_ANY, "Datei:"), 0, wxRIGHT, 6);
  auto* name = new wxStaticText(this, ToWxId(kFile), wxEmptyString, wxDefaultPosition, wxSize(360, -1),
                                wxST_ELLIPSIZE_MIDDLE);
  if (!file.empty()) name->SetLabel(FromUtf8(file));
  fileRow->Add(name, 1);
  rows->Add(fileRow, 0, wxALL | wxEXPAND, 8);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Komprimierung");
  m_none = new wxRadioButton(group->GetStaticBox(), ToWxId(kNone), "&Keine", wxDefaultPosition, wxDefaultSize,
                             wxRB_GROUP);
  m_zip = new wxRadioButton(group->GetStaticBox(), ToWxId(kZip), "&ZIP-Datei");
  group->Add(m_none, 0, wxALL, 3);
  group->Add(m_zip, 0, wxALL, 3);
  rows->Add(group, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  m_delete = new wxCheckBox(this, ToWxId(kDelete), "Datei nach senden &löschen");
  rows->Add(m_delete, 0, wxALL, 8);
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(rows);

  wxRadioButton* chosen = m_none;
  if (Has(flags, kSendZipAvailable)) {
    if (Has(flags, kSendZip)) chosen = m_zip;
  } else {
    m_zip->Disable();
  }
  chosen->SetValue(true);
  if (Has(flags, kSendOfferDelete)) {
    m_delete->SetValue(Has(flags, kSendDelete));
    if (Has(flags, kSendDeleteWithZip) && m_none->GetValue()) m_delete->Disable();
  } else {
    ShowEnableWnd(m_delete, false);
  }
  m_none->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnNoneClicked(); });
  m_zip->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnZipClicked(); });
  Bind(wxEVT_BUTTON, &Dlg_ZipFile::OnOk, this, wxID_OK);
  CentreOnParent();
}

void Dlg_ZipFile::OnNoneClicked() {
  if (Has(m_offered, kSendOfferDelete | kSendDeleteWithZip)) m_delete->Disable();
}

void Dlg_ZipFile::OnZipClicked() {
  if (Has(m_offered, kSendOfferDelete | kSendDeleteWithZip)) m_delete->Enable();
}

void Dlg_ZipFile::OnOk(wxCommandEvent& e) {
  int32_t flags = 0;
  if (m_zip->GetValue()) flags |= kSendZip;
  if (m_delete->IsEnabled() && m_delete->GetValue()) flags |= kSendDelete;
  m_flags = flags;
  e.Skip();
}

void InstallSendDialogs(wxWindow* frame) {
  g_sendParent = frame;
  SetSaveSendDialog(&WxRunSaveSendDialog);
  SetSendOptionsDialog([frame](const std::string& path, int32_t& flags) {
    Dlg_ZipFile dialog(frame, path, flags);
    if (dialog.ShowModal() != wxID_OK) return false;
    flags = dialog.Flags();
    return true;
  });
}
