#include "app/gui/HelpViewer.h"

#include "app/shell/HelpOpen.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/notebook.h>

#include <memory>
#include <string>

namespace {

// The help window is laid out whole before it first shows, and closes by
// Escape and by Ctrl+W as by its title bar's close button: the controller
// forgets the closed window and makes a new one for the next help.
class HelpWindowController : public wxHtmlHelpController {
 public:
  HelpWindowController() : wxHtmlHelpController(wxHF_DEFAULT_STYLE) {}

 protected:
  wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override {
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& e) {
      const int key = e.GetKeyCode();
      const int modifiers = e.GetModifiers();
      if ((key == WXK_ESCAPE && modifiers == wxMOD_NONE) || ((key == 'W' || key == 'w') && modifiers == wxMOD_CONTROL)) {
        frame->Close();
        return;
      }
      e.Skip();
    });
    LayOutNotebookPages(frame);
    return frame;
  }

 private:
  // The navigation's notebook pages are laid out before the window first
  // shows: otherwise the toolkit gives the pages not shown (the index, the
  // search) their lists at the lists' default size, below the size of their
  // scroll bars, before the class library lays the pages out.
  static void LayOutNotebookPages(wxWindow* window) {
    if (auto* notebook = wxDynamicCast(window, wxNotebook)) {
      for (size_t i = 0; i < notebook->GetPageCount(); ++i) notebook->GetPage(i)->Layout();
    }
    for (wxWindow* child : window->GetChildren()) LayOutNotebookPages(child);
  }
};

class WxHelpBookViewer : public HelpBookViewer {
 public:
  bool DisplayContext(const std::string& book, uint32_t context) override {
    return Load(book) && m_help->Display(static_cast<int>(context));
  }
  bool DisplayContents(const std::string& book) override { return Load(book) && m_help->DisplayContents(); }

 private:
  // The book is read once; a book at another path is read instead.
  bool Load(const std::string& book) {
    if (m_help && m_book == book) return true;
    m_help = std::make_unique<HelpWindowController>();
    m_help->SetTitleFormat(wxString::FromUTF8("Hilfe: %s"));
    m_book.clear();
    if (!m_help->AddBook(wxFileName(wxString::FromUTF8(book)), false)) return false;
    m_book = book;
    return true;
  }
  std::unique_ptr<HelpWindowController> m_help;
  std::string m_book;
};

}  // namespace

void InstallHelpViewer() {
  static WxHelpBookViewer viewer;
  SetHelpBookViewer(&viewer);
}
