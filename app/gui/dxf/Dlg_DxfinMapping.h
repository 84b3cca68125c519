#pragma once

#include "app/gui/grid/XGridWnd.h"

#include <wx/dialog.h>

// "DXF-Import": the mapping of the file's line types, text styles and
// colours to the program's, shown between the reader's passes. Every cell
// typed is taken at once; "&Weiter" goes on with the import, "&Abbrechen"
// cancels it.
class Dlg_DxfinMapping : public wxDialog {
 public:
  explicit Dlg_DxfinMapping(wxWindow* parent);

  // DXF name and program number per row; the number column is editable.
  class XGridLTypen : public XGridWnd {
   public:
    XGridLTypen(wxWindow* parent, int id, const wxSize& size);
    void SetupColumns() override;
    void FitColumnWidths() override;
    wxString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const wxString& text) override;
  };
  class XGridFonts : public XGridLTypen {
   public:
    using XGridLTypen::XGridLTypen;
    wxString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const wxString& text) override;
  };
  // The two columns share the width.
  class XGridFarben : public XGridWnd {
   public:
    XGridFarben(wxWindow* parent, int id, const wxSize& size);
    void SetupColumns() override;
    wxString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const wxString& text) override;
  };

  XGridLTypen* LineTypeGrid() const { return m_lineTypes; }
  XGridFonts* FontGrid() const { return m_fonts; }
  XGridFarben* ColourGrid() const { return m_colours; }

 private:
  XGridLTypen* m_lineTypes = nullptr;
  XGridFonts* m_fonts = nullptr;
  XGridFarben* m_colours = nullptr;
};

// Installs the dialog as the DXF reader's mapping dialog, owned by the frame.
void InstallDxfMappingDialog(wxWindow* frame);
