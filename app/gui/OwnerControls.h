#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/control.h>
#include <wx/image.h>

#include <array>
#include <cstdint>

class wxDC;

// A push button that paints its own 3D face, default-button frame and focus
// rectangle and leaves its inside to DrawContent. Clicking it sends
// wxEVT_BUTTON like a plain button.
class OwnerdrawPushButton : public wxControl {
 public:
  OwnerdrawPushButton(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  // The default-button bit of the style: the frame in the button-text colour;
  // with redraw and a change the button is painted again at once.
  void SetDefaultButton(bool on, bool redraw);
  bool IsDefaultButton() const { return m_default; }

  // Paints the whole button over item: face, frames, then the inside
  // (item inset by 5 at left and top, by 6 at right and bottom) and the
  // focus rectangle (inset by 3 and 4).
  void DrawItem(wxDC& dc, const wxRect& item, bool pushed, bool focused);
  static wxRect ContentRect(const wxRect& item);

 protected:
  // Derived buttons paint their inside; the base paints nothing.
  virtual void DrawContent(wxDC& dc, const wxRect& content);

 private:
  void OnPaint(wxPaintEvent& e);
  void OnMouse(wxMouseEvent& e);
  void OnKey(wxKeyEvent& e);
  void Click();
  wxSize DoGetBestSize() const override;

  bool m_default = false;
  bool m_pushed = false;
};

// A button that shows a colour in its inside, with the label "   ... " at
// its right (red until a colour is set).
class RgbButton : public OwnerdrawPushButton {
 public:
  using OwnerdrawPushButton::OwnerdrawPushButton;
  void SetColour(const wxColour& colour);
  // The low byte of each value.
  void SetColour(int red, int green, int blue);
  void GetColour(int& red, int& green, int& blue) const;
  const wxColour& Colour() const { return m_colour; }

 protected:
  void DrawContent(wxDC& dc, const wxRect& content) override;

 private:
  wxColour m_colour = wxColour(255, 0, 0);
};

// An up-down control that paints its two halves itself, one arrow picture
// per half, shows the half under the mouse pressed while the position
// changes and the half towards an exhausted end of the range disabled.
class COwnerSpinCtrl : public wxControl {
 public:
  enum Arrow { kLeft = 0, kRight, kUp, kDown, kUpLeft, kUpRight, kDownLeft, kDownRight };
  enum Style { kVertical = 0, kHorizontal = 1, kWrap = 2 };

  COwnerSpinCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(20, 40), int style = kVertical);

  // The control's own range and position (what the up-down control holds).
  void SetRange(int32_t first, int32_t second);
  void SetPosition32(int32_t position) { m_controlPosition = position; }
  int32_t Position32() const { return m_controlPosition; }

  // Re-reads style, range and position; with limit tracking off it does nothing.
  virtual void UpdateState();
  bool SetLimitTracking(bool on);
  void SetArrowKinds(int first, int second);
  // Moves the control on the next state update.
  void SetPlacement(int x, int y, int width, int height);
  // A requested change d from the current position: writes 1 to result
  // when the control keeps its position, else 0; returns the result.
  bool OnDeltaPos(int32_t delta, int32_t& result);

  // 0 inside the range, 1 at the upper end, 2 at the lower end, 3 both.
  int LimitState() const { return m_limitState; }
  bool RangeReversed() const { return m_reversed; }
  bool PressPending() const { return m_pressPending; }
  // The two halves of the recorded client rectangle.
  wxRect FirstHalf() const;
  wxRect SecondHalf() const;
  // The half drawn disabled, -1 for none, 0 the first, 1 the second.
  int DisabledHalf() const;
  // The control as painted; the pressed half is taken from point when no
  // half was recorded since the last button press.
  wxImage Render(const wxPoint& point = wxPoint(-1, -1));
  // The glyph of an arrow kind (16 x 16, black on white).
  static const wxImage& ArrowPicture(int kind);

 private:
  void OnPaint(wxPaintEvent& e);
  void OnLeftDown(wxMouseEvent& e);
  void OnLeftUp(wxMouseEvent& e);
  void ReadColours();

  int m_style;
  bool m_limitTracking = true;
  bool m_reversed = true;
  bool m_pressPending = false;
  bool m_vertical = true;
  wxRect m_pressed;
  wxRect m_client;
  int32_t m_position = 0;
  int32_t m_lower = 0, m_upper = 0;
  int m_limitState = 0;
  int m_arrows[2] = {kUp, kDown};
  bool m_moveRequested = false;
  wxRect m_placement;
  // The control's own state, read by the state update.
  int32_t m_rangeFirst = 0, m_rangeSecond = 100, m_controlPosition = 0;
  // 3D light, 3D dark shadow, button shadow, button highlight, button face.
  std::array<wxColour, 5> m_pens;
};
