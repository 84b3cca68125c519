#pragma once

#include "app/ButtonSizes.h"

#include <wx/bmpbndl.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class wxDC;

// Button styles of the program's tool bars.
enum ToolBarButtonStyle : uint32_t {
  TBBS_BUTTON = 0x0,
  TBBS_SEPARATOR = 0x1,
  TBBS_CHECKBOX = 0x2,
  TBBS_CUSTOMDRAW = 0xF000,  // any of these bits: drawn by DrawCustomButton
  TBBS_CHECKED = 0x10000,
  TBBS_PRESSED = 0x20000,
  TBBS_DISABLED = 0x40000,
  TBBS_INDETERMINATE = 0x100000,
};

// Control-bar style bits (alignment and border lines).
enum ControlBarStyle : uint32_t {
  CBRS_BORDER_LEFT = 0x0100,
  CBRS_BORDER_TOP = 0x0200,
  CBRS_BORDER_RIGHT = 0x0400,
  CBRS_BORDER_BOTTOM = 0x0800,
  CBRS_BORDER_ANY = 0x0F00,
  CBRS_ALIGN_LEFT = 0x1000,
  CBRS_ALIGN_TOP = 0x2000,
  CBRS_ALIGN_RIGHT = 0x4000,
  CBRS_ALIGN_BOTTOM = 0x8000,
  CBRS_ALIGN_ANY = 0xF000,
  CBRS_BORDER_3D = 0x00400000,
  CBRS_TOOLTIPS = 0x0010,
  CBRS_FLYBY = 0x0020,
  CBRS_HIDE_INPLACE = 0x0008,
  CBRS_ALL = 0x0040FFFF,
};

inline constexpr uint32_t kSeparatorId = 0xFFFFFFFF;
inline constexpr int kIdleMessageId = 0xE001;

struct TBItem {
  uint32_t id = 0;
  uint32_t style = 0;
  int32_t image = 0;  // a separator's width in pixels
};

// The pictures of an image strip as SVG texts, one per image index (an
// empty text for an unused index); no pictures for an unknown strip.
using ToolStripSource = std::function<std::vector<std::string>(int32_t stripId)>;
void SetToolStripSource(ToolStripSource source);

class CTirkToolBar;

// The command state of one button, as the idle update sets it.
class CTirkToolCmdUI {
 public:
  CTirkToolCmdUI(CTirkToolBar& bar, int index, uint32_t id) : bar_(bar), index_(index), id_(id) {}
  void Enable(bool on);
  // 0 unchecked, 1 checked, 2 indeterminate.
  void SetCheck(int n);
  void SetRadio(bool on) { SetCheck(on ? 1 : 0); }
  void SetText(const wxString&) {}
  uint32_t Id() const { return id_; }
  bool EnableChanged() const { return enableChanged_; }

 private:
  CTirkToolBar& bar_;
  int index_;
  uint32_t id_;
  bool enableChanged_ = false;
};

// The program's own tool bar: a row or column of buttons drawn from one
// image strip, with its own mouse tracking; a clicked button's command goes
// to the owner (the parent window) as a menu event with the command's wx id.
class CTirkToolBar : public wxWindow {
 public:
  CTirkToolBar();
  ~CTirkToolBar() override;

  bool Create(wxWindow* parent, uint32_t style, int id);
  void SetSizes(int buttonCx, int buttonCy, int imageCx, int imageCy);
  bool LoadBitmap(int32_t stripId);
  bool SetButtons(const uint32_t* ids, int count);
  void SetButtonInfo(int index, uint32_t id, uint32_t style, int32_t image);
  void SetColours(const wxColour& text, const wxColour& face, const wxColour& grey, const wxColour& highlight,
                  const wxColour& shadow, const wxColour& frame);
  // The top tool bar draws its resting buttons without a frame.
  void SetFlat(bool flat) { flat_ = flat; }

  virtual void GetItemRect(int index, wxRect* rect) const;
  virtual void DrawCustomButton(uint32_t id, uint32_t style, wxDC& dc, int ox, int oy, int icx, int icy);
  virtual int HitTest(const wxPoint& point) const;

  // The size the bar asks for: the whole row (or column) and one button across.
  wxSize CalcFixedLayout(bool stretch, bool horizontal) const;
  // The border amounts that the inside rectangle takes from the client area.
  wxSize InsideBorders() const;
  wxRect CalcInsideRect(wxRect rect) const;

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const TBItem& Item(int index) const { return items_[static_cast<size_t>(index)]; }
  int CommandToIndex(uint32_t id) const;
  uint32_t BarStyle() const { return barStyle_; }
  bool IsHorizontal() const { return (barStyle_ & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
  wxSize ButtonSize() const { return button_; }
  wxSize ImageSize() const { return image_; }
  int32_t StripId() const { return stripId_; }
  bool SystemLook() const { return systemLook_; }
  const wxColour& TextColour() const { return colours_[0]; }
  const wxColour& FaceColour() const { return colours_[1]; }
  const wxColour& ShadowColour() const { return colours_[4]; }
  int PressedIndex() const { return pressed_; }
  // The status line text while a button is held (its id) and when it is let
  // go (kIdleMessageId).
  void SetMessageStringHandler(std::function<void(int)> handler) { messageString_ = std::move(handler); }
  // When on, a button whose command nobody answers in the idle update is disabled.
  void SetDisableIfNoHandler(bool on) { disableIfNoHandler_ = on; }

  // Updates every button's state from the owner's update handlers.
  void UpdateButtons();
  void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
  bool AcceptsFocus() const override { return false; }

 protected:
  void InvalidateItem(int index);
  void SetItemStyle(int index, uint32_t style);
  wxWindow* Owner() const;

 private:
  friend class CTirkToolCmdUI;
  int Extent(const TBItem& item) const;
  void DoPaint(wxDC& dc);
  void DrawBorders(wxDC& dc, const wxRect& rect);
  void DrawButton(wxDC& dc, int x, int y, int image, uint32_t style, uint32_t id);
  void UpdateButton(int index);
  void SendCommand(uint32_t id, bool post);
  void RebuildStrip();
  const wxBitmap* Image(int index);
  void UpdateToolTip(int index);

  void OnPaint(wxPaintEvent& e);
  void OnEraseBackground(wxEraseEvent& e);
  void OnLeftDown(wxMouseEvent& e);
  void OnLeftUp(wxMouseEvent& e);
  void OnMotion(wxMouseEvent& e);
  void OnLeave(wxMouseEvent& e);
  void OnCaptureLost(wxMouseCaptureLostEvent& e);
  void OnSysColourChanged(wxSysColourChangedEvent& e);

  std::vector<TBItem> items_;
  wxColour colours_[6];  // text, face, grey text, highlight, shadow, frame
  bool systemLook_ = true;
  bool flat_ = false;
  wxSize button_{23, 22};
  wxSize image_{16, 15};
  wxSize sharedBorder_{0, 0};
  int defaultGap_ = 8;
  uint32_t barStyle_ = 0;
  int pressed_ = -1;
  int hot_ = -1;
  int toolTipIndex_ = -2;
  int32_t stripId_ = 0;
  std::vector<std::string> stripSvg_;
  std::vector<wxBitmapBundle> strip_;
  std::vector<wxBitmap> stripCache_;
  wxSize stripCacheSize_;
  bool disableIfNoHandler_ = true;
  std::function<void(int)> messageString_;
  // The press of the slide-off rule.
  wxLongLong pressTime_ = 0;
  wxPoint pressPoint_;
  bool pressRemembered_ = false;
};
