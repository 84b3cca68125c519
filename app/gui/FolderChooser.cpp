#include "app/gui/FolderChooser.h"

#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

namespace {

// "Text|pattern||" as the tree's filter; each pattern in both cases, since
// the libraries' names are mostly in capitals ("MOEBEL.B3").
wxString TreeFilter(const std::string& filter) {
  wxString text = wxString::FromUTF8(filter);
  while (text.EndsWith("|")) text.RemoveLast();
  const int bar = text.Find('|');
  if (bar == wxNOT_FOUND) return {};
  const wxString label = text.Left(static_cast<size_t>(bar));
  wxArrayString patterns;
  for (const wxString& p : wxSplit(text.Mid(static_cast<size_t>(bar) + 1), ';'))
    for (const wxString& q : {p.Lower(), p.Upper()})
      if (!q.empty() && patterns.Index(q) == wxNOT_FOUND) patterns.Add(q);
  return patterns.empty() ? wxString() : label + "|" + wxJoin(patterns, ';');
}

}  // namespace

FolderChooser::FolderChooser(wxWindow* parent, const FolderDialogRequest& request)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(request.title), wxDefaultPosition, wxSize(420, 460),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  const wxString filter = TreeFilter(request.filter);
  const long style = wxDIRCTRL_3D_INTERNAL | (filter.empty() ? wxDIRCTRL_DIR_ONLY : 0);
  m_tree = new wxGenericDirCtrl(this, wxID_ANY, wxString::FromUTF8(request.folder), wxDefaultPosition, wxSize(400, 380),
                                style, filter);
  if (!request.folder.empty()) m_tree->ExpandPath(wxString::FromUTF8(request.folder));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_tree, 1, wxEXPAND | wxALL, 6);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizer(sizer);
  // A file chosen by a double click stands for its folder.
  m_tree->GetTreeCtrl()->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& e) {
    if (!m_tree->GetFilePath().empty()) {
      EndModal(wxID_OK);
      return;
    }
    e.Skip();
  });
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(!Chosen().empty()); }, wxID_OK);
}

std::string FolderChooser::Chosen() const {
  const wxString file = m_tree->GetFilePath();
  if (!file.empty()) return wxFileName(file).GetPath().utf8_string();
  return m_tree->GetPath().utf8_string();
}

int RunFolderChooser(FolderDialogRequest& request) {
  FolderChooser dialog(static_cast<wxWindow*>(request.parent), request);
  if (dialog.ShowModal() != wxID_OK) return 0;
  const std::string chosen = dialog.Chosen();
  if (chosen.empty() || !wxFileName::DirExists(wxString::FromUTF8(chosen))) return 0;
  request.folder = chosen;
  return 1;
}
