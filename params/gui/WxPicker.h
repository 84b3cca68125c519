#pragma once

#include "params/ParamCanvas.h"
#include "params/ParamPicker.h"

#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/vlbox.h>

#include <vector>

class wxDC;
class wxStaticText;
class wxButton;

// Draws the owner-drawn parameter controls with a wx device context.
class WxParamCanvas : public ParamCanvas {
 public:
  explicit WxParamCanvas(wxDC& dc) : m_dc(dc) {}
  int32_t TextHeight() override;
  int32_t TextDescent() override;
  int32_t TextWidth(const std::string& text) override;
  int32_t AverageCharWidth() override;
  void FillRect(const ParamRect& r, const ParamColour& colour) override;
  void DrawText(const std::string& text, const ParamRect& r, uint32_t flags, const ParamColour& fg,
                const ParamColour& bg) override;
  void DrawTextAt(const std::string& text, int32_t x, int32_t y, const ParamRect& clip, uint32_t flags,
                  const ParamColour& fg, const ParamColour& bg) override;
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const ParamColour& colour) override;
  void FocusRect(const ParamRect& r) override;
  void DrawLineTypeSample(int32_t value, const ParamRect& r, double scale) override;
  void DrawColourSwatch(int32_t value, int32_t controlId, const ParamRect& r) override;

 private:
  wxDC& m_dc;
};

// A picker button of a bar or dialog: an empty owner-drawn control that the
// bound picker input paints and drives (the layer, colour and line-type
// fields). Its window text keeps the value as a number.
class WxPickerButton : public wxControl {
 public:
  WxPickerButton(wxWindow* parent, wxWindowID id, const wxString& label = {},
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  bool AcceptsFocus() const override { return true; }
  // What the face shows while no picker input draws it.
  wxString FaceText() const;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  // Unbound: the window text on the face. A bound input paints the face
  // itself (its handler comes before this table).
  void OnPaint(wxPaintEvent& e);
  wxDECLARE_EVENT_TABLE();
};

// An owner-drawn combo box of a bar or dialog (layers, line types,
// colours): the bound input draws the rows and the face; its entries carry
// the values as item data.
class WxOwnerDrawnCombo : public wxOwnerDrawnComboBox {
 public:
  WxOwnerDrawnCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
  // The input that draws; null: the entries' texts. Shows at most its
  // maxVisibleItems rows.
  void SetDrawer(ParInputCbOwnerDraw* input);

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  ParInputCbOwnerDraw* m_drawer = nullptr;
  mutable wxCoord m_rowHeight = 0;
};

// The list of a picker: rows drawn by the picker's button, one value each.
class WxPickerList : public wxVListBox, public PickerList {
 public:
  WxPickerList(wxWindow* parent, DlgBtnParam& picker);
  void Clear() override;
  void AddItem(int32_t data) override;
  int32_t Count() const override { return static_cast<int32_t>(m_data.size()); }
  int32_t ItemData(int32_t index) const override;
  int32_t GetSelection() const override { return wxVListBox::GetSelection(); }
  void SetSelection(int32_t index) override;
  // Whether the press that opened the picker is dragged into the list.
  void TrackOpeningPress();
  void Forget() { m_picker = nullptr; }
  // The list box takes the number of entries once they are all added (each
  // change of its row count measures every row again); selecting does it.
  void SyncRowCount();

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}
  void OnChar(wxKeyEvent& e);
  void OnLeftUp(wxMouseEvent& e);
  void OnMotion(wxMouseEvent& e);
  void OnSelect(wxCommandEvent& e);
  void OnCaptureLost(wxMouseCaptureLostEvent& e);
  DlgBtnParam* m_picker;
  std::vector<int32_t> m_data;
  mutable wxCoord m_rowHeight = 0;
  bool m_tracking = false;
};

// The drop-down picker window: typed text, take-over button, the list and,
// for layers, the order header.
class WxPickerDialog : public wxDialog, public PickerWindow {
 public:
  WxPickerDialog(DlgBtnParam& picker, int32_t templateId, wxWindow* button);
  ~WxPickerDialog() override;
  PickerList& List() override { return *m_list; }
  void ShowTypedText(const std::u16string& text) override;
  void PostCommand(int32_t id) override;
  void DestroyPicker() override;
  WxPickerList* ListBox() const { return m_list; }
  wxButton* TakeOverButton() const { return m_takeOver; }

 private:
  void Place(int32_t rows);
  void OnActivate(wxActivateEvent& e);
  void OnCharHook(wxKeyEvent& e);
  void OnSize(wxSizeEvent& e);
  DlgBtnParam* m_picker;
  WxPickerList* m_list = nullptr;
  wxStaticText* m_typed = nullptr;
  wxButton* m_takeOver = nullptr;
  bool m_popupOpen = false;
};

// Installs the wx picker windows unless a host is installed already.
void EnsureWxPickerHost();
