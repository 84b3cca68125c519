#include "app/gui/HelpViewer.h"

#include "app/shell/HelpOpen.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>

#include <memory>
#include <string>

namespace {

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
    m_help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
    m_help->SetTitleFormat(wxString::FromUTF8("Hilfe: %s"));
    m_book.clear();
    if (!m_help->AddBook(wxFileName(wxString::FromUTF8(book)), false)) return false;
    m_book = book;
    return true;
  }
  std::unique_ptr<wxHtmlHelpController> m_help;
  std::string m_book;
};

}  // namespace

void InstallHelpViewer() {
  static WxHelpBookViewer viewer;
  SetHelpBookViewer(&viewer);
}
