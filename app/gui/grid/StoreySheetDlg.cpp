#include "app/gui/grid/StoreySheetDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/grid/XGridGeschoss.h"
#include "model/StoreyTables.h"

StoreySheetDlg::StoreySheetDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, FromUtf8("GeschossVerwaltung"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  for (int k = 0; k < g_StoreyTableCount; ++k) m_copies.push_back(g_StoreyTables[k]);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_tables = new wxChoice(this, ToWxId(4638));
  for (const AGeschossTabelle& t : m_copies) m_tables->Append(WxFromU16(t.Name()));
  sizer->Add(m_tables, 0, wxALL, 4);
  m_grid = new XGridGeschoss(this);
  sizer->Add(m_grid, 1, wxEXPAND | wxALL, 4);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* below = new wxButton(this, ToWxId(4640), FromUtf8("Neu &Unten"));
  auto* above = new wxButton(this, ToWxId(4641), FromUtf8("Neu &Oben"));
  auto* remove = new wxButton(this, ToWxId(4642), FromUtf8("&Löschen"));
  row->Add(below, 0, wxALL, 4);
  row->Add(above, 0, wxALL, 4);
  row->Add(remove, 0, wxALL, 4);
  sizer->Add(row);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(sizer);
  below->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grid->InsertStorey(false); });
  above->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grid->InsertStorey(true); });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grid->DeleteCurrentStorey(); });
  m_tables->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ChooseTable(m_tables->GetSelection()); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
    Apply();
    e.Skip();
  }, wxID_OK);
  ChooseTable(g_CurStoreyTableIndex);
}

StoreySheetDlg::~StoreySheetDlg() = default;

void StoreySheetDlg::ChooseTable(int k) {
  if (k < 0 || k >= static_cast<int>(m_copies.size())) k = 0;
  m_tables->SetSelection(k);
  m_grid->SetTable(&m_copies[static_cast<std::size_t>(k)]);
}

void StoreySheetDlg::Apply() {
  for (std::size_t k = 0; k < m_copies.size() && k < static_cast<std::size_t>(kStoreyTableMax); ++k)
    g_StoreyTables[k] = m_copies[k];
  SelectStoreyTable(g_CurStoreyTableIndex);
}

bool RunStoreyDialog(wxWindow* parent) {
  StoreySheetDlg dlg(parent);
  return dlg.ShowModal() == wxID_OK;
}
