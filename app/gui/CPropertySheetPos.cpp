#include "app/gui/CPropertySheetPos.h"

#include "app/gui/EnterDialog.h"

#include <wx/bookctrl.h>

void CPropertySheetPos::SetPlacementKey(int key, bool resizable, bool fullRestore) {
  m_key = key;
  m_resizable = resizable;
  m_fullRestore = fullRestore;
}

void CPropertySheetPos::ShowPagesOnDemand(int& remembered, std::function<void(int)> initPage) {
  m_rememberedPage = &remembered;
  wxBookCtrlBase* book = GetBookCtrl();
  const int count = static_cast<int>(book->GetPageCount());
  book->SetSelection(remembered >= 0 && remembered < count ? remembered : 0);
  initPage(book->GetSelection());
  book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [count, initPage](wxBookCtrlEvent& e) {
    e.Skip();
    if (e.GetSelection() >= 0 && e.GetSelection() < count) initPage(e.GetSelection());
  });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent& e) {
        RememberPage();
        e.Skip();
      },
      wxID_CANCEL);
}

void CPropertySheetPos::RememberPage() {
  if (m_rememberedPage) *m_rememberedPage = GetBookCtrl()->GetSelection();
}

void CPropertySheetPos::BindPlacement() {
  for (const int id : {wxID_OK, wxID_CANCEL})
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& e) {
          SavePlacement();
          e.Skip();
        },
        id);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    SavePlacement();
    e.Skip();
  });
}

void CPropertySheetPos::InitPlacement() {
  if (m_resizable) SetMinSize(GetSize());
  if (m_key != 0 && (m_fullRestore || m_resizable)) {
    m_state = 1;
    if (m_fullRestore)
      RestoreDialogPlacement(m_key, m_resizable, *this);
    else
      RestoreDialogSize(m_key, *this);
  }
  m_state = 2;
  Layout();
}

void CPropertySheetPos::SavePlacement() { SaveDialogPlacement(m_key, *this); }
