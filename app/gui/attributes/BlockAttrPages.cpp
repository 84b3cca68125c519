#include "app/gui/attributes/BlockAttrPages.h"

#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/attributes/BlockAttrFolderChoice.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>

BlockAttrPages::BlockAttrPages(wxWindow* parent, int templateId, const char* title, std::string folder,
                               std::u16string typeName, int page)
    : EnterDialog(parent, templateId, FromUtf8(title), false),
      m_typeName(std::move(typeName)),
      m_folder(std::move(folder)),
      m_page(page) {}

wxSizer* BlockAttrPages::MakeFolderBox(int width) {
  auto* folderBox = new wxStaticBoxSizer(wxHORIZONTAL, this);
  m_folderText = new wxStaticText(this, ToWxId(kFolderText), wxEmptyString, wxDefaultPosition,
                                  ConvertDialogToPixels(wxSize(width, 8)), wxST_ELLIPSIZE_START);
  folderBox->Add(m_folderText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  folderBox->Add(new wxButton(this, ToWxId(kFolderButton), "v", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  return folderBox;
}

void BlockAttrPages::BindButtons() {
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrevPage(); }, ToWxId(kPrev));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNextPage(); }, ToWxId(kNext));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFolder(); }, ToWxId(kFolderButton));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancelButton(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancelButton(); });
}

void BlockAttrPages::ShowFolder() { m_folderText->SetLabel(FromUtf8(m_folder)); }

void BlockAttrPages::OnFolder() {
  if (!ChooseBlockAttrFolder(this, m_folder)) return;
  ShowFolder();
  FolderChosen();
}

void BlockAttrPages::TurnPage(int by) {
  TakeRows();
  m_page = std::clamp(m_page + by, 0, std::max(m_page, LastPage()));
  ShowRows();
}
