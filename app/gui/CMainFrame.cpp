#include "app/gui/CMainFrame.h"

#include "app/gui/WxText.h"
#include "resources/StringTable.h"

#include <wx/menu.h>

namespace {
constexpr int kMenuFile = 101;  // "&Datei"
constexpr int kMenuExit = 102;  // "&Beenden"
}  // namespace

wxBEGIN_EVENT_TABLE(CMainFrame, wxFrame)
  EVT_MENU(wxID_EXIT, CMainFrame::OnExit)
  EVT_CLOSE(CMainFrame::OnClose)
wxEND_EVENT_TABLE()

CMainFrame::CMainFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 768)) {
  auto* file = new wxMenu;
  file->Append(wxID_EXIT, FromUtf8(tirk::res::Text(kMenuExit)));
  auto* bar = new wxMenuBar;
  bar->Append(file, FromUtf8(tirk::res::Text(kMenuFile)));
  SetMenuBar(bar);
  CreateStatusBar();
}

void CMainFrame::OnExit(wxCommandEvent&) { Close(); }

void CMainFrame::OnClose(wxCloseEvent& event) {
  event.Skip();  // the default handler destroys the frame, which ends the program
}
