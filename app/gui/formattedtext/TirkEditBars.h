#pragma once

#include <string>

#include "app/gui/formattedtext/TirkEditLists.h"
#include "params/gui/ParamDialogBar.h"

class TirkEditView;

// The editor's two bars: controls whose id is a parameter id are bound
// live to that parameter (the text scale, angle, alignments and colour),
// the lists report to the view, the buttons send the editor's commands.
// Where a bar is too narrow for its controls in one row they go on in
// further rows, each control keeping its size.
class TirkEditTBar : public ParamToolBar {
 public:
  // The bar with its controls (0 success, -1 a list could not be made).
  virtual int CreateControls(wxWindow* parent, int id, TirkEditOwner owner);
  // The average character width and height of the program's dialog font.
  static int CharWidth();
  static int CharHeight();
  // The width of the bar's controls side by side in one row.
  int OneRowWidth() const;

 protected:
  // Room for a control: w >= 0 average characters, w < 0 quarters of one;
  // h >= 0 character heights, h < 0 eighths of one.
  static wxSize BarControlSize(int width, int height);
  // A command button (a toggle for the format commands).
  void AddButton(wxSizer& into, int command, const wxString& text, const wxString& tip, bool toggle = false);
  static void AddSeparator(wxSizer& into);
  TirkEditOwner m_owner;
};

// Save, discard, find, the clipboard, undo, the text's scale and angle, its
// three alignments and the zoom.
class TirkEditToolBar : public TirkEditTBar {
 public:
  int CreateControls(wxWindow* parent, int id, TirkEditOwner owner) override;
  TirkEditZoomList* ZoomList() const { return m_zoomList; }
  // The state query of the idle update.
  void UpdateFromOwner();

 private:
  TirkEditZoomList* m_zoomList = nullptr;
};

// Font, size, colour, character effects, paragraph alignment, numbering
// and bullets.
class TirkEditFormBar : public TirkEditTBar {
 public:
  int CreateControls(wxWindow* parent, int id, TirkEditOwner owner) override;
  TirkEditFontList* FontList() const { return m_fontList; }
  TirkEditSizeList* SizeList() const { return m_sizeList; }
  void UpdateFromOwner();

 private:
  TirkEditFontList* m_fontList = nullptr;
  TirkEditSizeList* m_sizeList = nullptr;
};
