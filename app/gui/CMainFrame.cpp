#include "app/gui/CMainFrame.h"

#include "app/doc/OrvFile.h"
#include "app/gui/FileMenu.h"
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
  AppendFileCommands(file);
  file->Append(wxID_EXIT, FromUtf8(tirk::res::Text(kMenuExit)));
  auto* bar = new wxMenuBar;
  bar->Append(file, FromUtf8(tirk::res::Text(kMenuFile)));
  SetMenuBar(bar);
  CreateStatusBar();
}

void CMainFrame::OnExit(wxCommandEvent&) { Close(); }

bool CMainFrame::s_closing = false;

void CMainFrame::OnClose(wxCloseEvent& event) {
  // A modified drawing is offered for saving; Cancel keeps the program running.
  s_closing = true;
  const bool closed = !g_curDoc || g_curDoc->FileClose() || !event.CanVeto();
  s_closing = false;
  if (!closed) {
    event.Veto();
    return;
  }
  event.Skip();  // the default handler destroys the frame, which ends the program
}
