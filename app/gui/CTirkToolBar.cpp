#include "app/gui/CTirkToolBar.h"

#include "app/Settings.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "resources/StringTable.h"

#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/time.h>
#include <wx/tooltip.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr int kCxBorder = 1;
constexpr int kCyBorder = 1;
constexpr int kCxBorder2 = 2 * kCxBorder;
constexpr int kCyBorder2 = 2 * kCyBorder;

ToolStripSource& StripSource() {
  static ToolStripSource source;
  return source;
}

wxColour Sys(wxSystemColour c) { return wxSystemSettings::GetColour(c); }

std::string Hex(const wxColour& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.Red(), c.Green(), c.Blue());
  return text;
}

// The standard colours of a picture become the bar's: black the text,
// dark grey the shadow, light grey the face and white the highlight.
std::string MapColours(std::string svg, const wxColour* colours) {
  std::string lower = svg;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::pair<const char*, std::string> map[] = {{"#000000", Hex(colours[0])},
                                                     {"#808080", Hex(colours[4])},
                                                     {"#c0c0c0", Hex(colours[1])},
                                                     {"#ffffff", Hex(colours[3])}};
  for (size_t pos = lower.find('#'); pos != std::string::npos; pos = lower.find('#', pos + 1)) {
    for (const auto& [from, to] : map) {
      if (lower.compare(pos, 7, from) == 0) {
        svg.replace(pos, 7, to);
        break;
      }
    }
  }
  return svg;
}

// 3-D rectangle: top and left lines in one colour, bottom and right in the other.
void Draw3dRect(wxDC& dc, int x, int y, int cx, int cy, const wxColour& topLeft, const wxColour& bottomRight) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(topLeft));
  dc.DrawRectangle(x, y, cx - 1, 1);
  dc.DrawRectangle(x, y, 1, cy - 1);
  dc.SetBrush(wxBrush(bottomRight));
  dc.DrawRectangle(x + cx - 1, y, 1, cy);
  dc.DrawRectangle(x, y + cy - 1, cx, 1);
}

void Fill(wxDC& dc, int x, int y, int cx, int cy, const wxColour& c) {
  if (cx < 0) {
    x += cx;
    cx = -cx;
  }
  if (cy < 0) {
    y += cy;
    cy = -cy;
  }
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(c));
  dc.DrawRectangle(x, y, cx, cy);
}

// The mask of a picture: true where it shows the face or the highlight
// colour or nothing (the button's background), false on the drawing.
std::vector<bool> BackgroundMask(const wxBitmap* bitmap, int w, int h, const wxColour& face,
                                 const wxColour& highlight) {
  std::vector<bool> mask(static_cast<size_t>(w) * static_cast<size_t>(h), true);
  if (!bitmap || !bitmap->IsOk()) return mask;
  const wxImage img = bitmap->ConvertToImage();
  const int iw = std::min(w, img.GetWidth()), ih = std::min(h, img.GetHeight());
  for (int y = 0; y < ih; ++y) {
    for (int x = 0; x < iw; ++x) {
      if (img.HasAlpha() && img.GetAlpha(x, y) < 128) continue;
      const wxColour c(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
      if (c == face || c == highlight) continue;
      mask[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = false;
    }
  }
  return mask;
}

// Paints the pixels of the mask that equal `where` at (x, y) in the colour.
void PaintMask(wxDC& dc, const std::vector<bool>& mask, int w, int h, bool where, int x, int y, int cw, int ch,
               const std::function<wxColour(int, int)>& colour) {
  wxImage img(std::max(cw, 1), std::max(ch, 1));
  img.InitAlpha();
  for (int py = 0; py < img.GetHeight(); ++py) {
    for (int px = 0; px < img.GetWidth(); ++px) {
      const bool in =
          px < w && py < h && mask[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)] == where;
      if (!in || px >= cw || py >= ch) {
        img.SetAlpha(px, py, 0);
        continue;
      }
      const wxColour c = colour(x + px, y + py);
      img.SetRGB(px, py, c.Red(), c.Green(), c.Blue());
      img.SetAlpha(px, py, 255);
    }
  }
  dc.DrawBitmap(wxBitmap(img), x, y, true);
}

// The slide-off rule's click time.
long ClickTime() { return GetClickTime(); }

}  // namespace

void SetToolStripSource(ToolStripSource source) { StripSource() = std::move(source); }

// ---- the command state of a button

void CTirkToolCmdUI::Enable(bool on) {
  enableChanged_ = true;
  const uint32_t old = bar_.Item(index_).style;
  const uint32_t now = on ? (old & ~TBBS_DISABLED) : (old | TBBS_DISABLED);
  if (now == old) return;
  bar_.items_[static_cast<size_t>(index_)].style = now;
  if (!((old & TBBS_PRESSED) && (now & TBBS_PRESSED))) bar_.InvalidateItem(index_);
}

void CTirkToolCmdUI::SetCheck(int n) {
  const uint32_t old = bar_.Item(index_).style;
  uint32_t now = old & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
  if (n == 1) now |= TBBS_CHECKED;
  if (n == 2) now |= TBBS_INDETERMINATE;
  now |= TBBS_CHECKBOX;
  if (now == old) return;
  bar_.items_[static_cast<size_t>(index_)].style = now;
  if (!(old & TBBS_PRESSED)) bar_.InvalidateItem(index_);
}

// ---- the bar

CTirkToolBar::CTirkToolBar() {
  colours_[0] = Sys(wxSYS_COLOUR_BTNTEXT);
  colours_[1] = Sys(wxSYS_COLOUR_BTNFACE);
  colours_[2] = Sys(wxSYS_COLOUR_GRAYTEXT);
  colours_[3] = Sys(wxSYS_COLOUR_BTNHIGHLIGHT);
  colours_[4] = Sys(wxSYS_COLOUR_BTNSHADOW);
  colours_[5] = Sys(wxSYS_COLOUR_WINDOWFRAME);
}

CTirkToolBar::~CTirkToolBar() {
  if (HasCapture()) ReleaseMouse();
}

bool CTirkToolBar::Create(wxWindow* parent, uint32_t style, int id) {
  barStyle_ = style & CBRS_ALL;
  if (!wxWindow::Create(parent, id, wxDefaultPosition, wxSize(0, 0), wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE))
    return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CTirkToolBar::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, &CTirkToolBar::OnEraseBackground, this);
  Bind(wxEVT_LEFT_DOWN, &CTirkToolBar::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CTirkToolBar::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CTirkToolBar::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CTirkToolBar::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CTirkToolBar::OnLeave, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CTirkToolBar::OnCaptureLost, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, &CTirkToolBar::OnSysColourChanged, this);
  return true;
}

void CTirkToolBar::SetSizes(int buttonCx, int buttonCy, int imageCx, int imageCy) {
  button_ = {buttonCx, buttonCy};
  image_ = {imageCx, imageCy};
  stripCache_.clear();
  Refresh(true);
}

bool CTirkToolBar::LoadBitmap(int32_t stripId) {
  strip_.clear();
  stripCache_.clear();
  stripSvg_.clear();
  stripId_ = 0;
  if (!StripSource()) return false;
  stripSvg_ = StripSource()(stripId);
  if (stripSvg_.empty()) return false;
  stripId_ = stripId;
  RebuildStrip();
  return true;
}

void CTirkToolBar::RebuildStrip() {
  strip_.clear();
  stripCache_.clear();
  for (const std::string& svg : stripSvg_) {
    if (svg.empty()) {
      strip_.emplace_back();
      continue;
    }
    const std::string mapped = MapColours(svg, colours_);
    strip_.push_back(wxBitmapBundle::FromSVG(mapped.c_str(), wxSize(16, 16)));
  }
  Refresh(true);
}

const wxBitmap* CTirkToolBar::Image(int index) {
  if (index < 0 || index >= static_cast<int>(strip_.size())) return nullptr;
  if (stripCacheSize_ != image_ || stripCache_.size() != strip_.size()) {
    stripCache_.assign(strip_.size(), wxBitmap());
    stripCacheSize_ = image_;
  }
  wxBitmap& cached = stripCache_[static_cast<size_t>(index)];
  if (!cached.IsOk() && strip_[static_cast<size_t>(index)].IsOk()) {
    cached = strip_[static_cast<size_t>(index)].GetBitmap(image_);
    // The bundle marks a bitmap larger than its default size as scaled; the
    // bar draws it pixel for pixel.
    cached.SetScaleFactor(1.0);
  }
  return cached.IsOk() ? &cached : nullptr;
}

bool CTirkToolBar::SetButtons(const uint32_t* ids, int count) {
  items_.assign(static_cast<size_t>(std::max(count, 0)), TBItem{});
  if (ids) {
    int image = 0;
    for (int i = 0; i < count; ++i) {
      TBItem& item = items_[static_cast<size_t>(i)];
      item.id = ids[i];
      if (ids[i] == 0) {
        item.style = TBBS_SEPARATOR;
        item.image = defaultGap_ + 2 * sharedBorder_.x;
      } else {
        item.image = image++;
      }
    }
  }
  pressed_ = -1;
  hot_ = -1;
  Refresh(true);
  return true;
}

void CTirkToolBar::SetButtonInfo(int index, uint32_t id, uint32_t style, int32_t image) {
  if (index < 0 || index >= ItemCount()) return;
  items_[static_cast<size_t>(index)] = {id, style, image};
  InvalidateItem(index);
}

void CTirkToolBar::SetColours(const wxColour& text, const wxColour& face, const wxColour& grey,
                              const wxColour& highlight, const wxColour& shadow, const wxColour& frame) {
  colours_[0] = text;
  colours_[1] = face;
  colours_[2] = grey;
  colours_[3] = highlight;
  colours_[4] = shadow;
  colours_[5] = frame;
  systemLook_ = false;
  if (!stripSvg_.empty()) RebuildStrip();
  if (GetHandle()) {
    Refresh(true);
    Update();
  }
}

int CTirkToolBar::CommandToIndex(uint32_t id) const {
  for (int i = 0; i < ItemCount(); ++i)
    if (items_[static_cast<size_t>(i)].id == id) return i;
  return -1;
}

wxWindow* CTirkToolBar::Owner() const { return GetParent(); }

wxRect CTirkToolBar::CalcInsideRect(wxRect rect) const {
  int left = rect.GetLeft(), top = rect.GetTop(), right = rect.GetLeft() + rect.GetWidth(),
      bottom = rect.GetTop() + rect.GetHeight();
  if (barStyle_ & CBRS_BORDER_LEFT) left += kCxBorder2;
  if (barStyle_ & CBRS_BORDER_TOP) top += kCyBorder2;
  if (barStyle_ & CBRS_BORDER_RIGHT) right -= kCxBorder2;
  if (barStyle_ & CBRS_BORDER_BOTTOM) bottom -= kCyBorder2;
  return wxRect(left, top, right - left, bottom - top);
}

wxSize CTirkToolBar::InsideBorders() const {
  const wxRect r = CalcInsideRect(wxRect(0, 0, 0, 0));
  return {-r.GetWidth(), -r.GetHeight()};
}

int CTirkToolBar::Extent(const TBItem& item) const {
  if (item.style & TBBS_SEPARATOR) return item.image;
  return IsHorizontal() ? button_.x : button_.y;
}

void CTirkToolBar::GetItemRect(int index, wxRect* rect) const {
  const wxRect inside = CalcInsideRect(wxRect(0, 0, 0, 0));
  int pos = IsHorizontal() ? inside.GetLeft() : inside.GetTop();
  for (int i = 0; i < index && i < ItemCount(); ++i)
    pos += Extent(items_[static_cast<size_t>(i)]) - (IsHorizontal() ? sharedBorder_.x : sharedBorder_.y);
  const int extent = index < ItemCount() ? Extent(items_[static_cast<size_t>(index)]) : 0;
  if (IsHorizontal())
    *rect = wxRect(pos, inside.GetTop(), extent, button_.y);
  else
    *rect = wxRect(inside.GetLeft(), pos, button_.x, extent);
}

wxSize CTirkToolBar::CalcFixedLayout(bool stretch, bool horizontal) const {
  const wxSize b = InsideBorders();
  const int shared = horizontal ? sharedBorder_.x : sharedBorder_.y;
  int length = 0;
  if (!stretch) {
    for (const TBItem& item : items_) length += Extent(item) - shared;
    length += shared + (horizontal ? b.x : b.y);
  }
  if (horizontal) return {length, button_.y + b.y};
  return {button_.x + b.x, length};
}

int CTirkToolBar::HitTest(const wxPoint& point) const {
  if (items_.empty()) return -1;
  const wxRect inside = CalcInsideRect(wxRect(wxPoint(0, 0), GetClientSize()));
  const bool h = IsHorizontal();
  const int across = h ? point.y : point.x;
  const int start = h ? inside.GetTop() : inside.GetLeft();
  if (across < start || across >= start + (h ? button_.y : button_.x)) return -1;
  const int along = h ? point.x : point.y;
  int pos = h ? inside.GetLeft() : inside.GetTop();
  for (int i = 0; i < ItemCount(); ++i) {
    const TBItem& item = items_[static_cast<size_t>(i)];
    const int extent = Extent(item);
    if (along >= pos && along < pos + extent) return (item.style & TBBS_SEPARATOR) ? -1 : i;
    pos += extent - (h ? sharedBorder_.x : sharedBorder_.y);
  }
  return -1;
}

void CTirkToolBar::InvalidateItem(int index) {
  if (!GetHandle() || index < 0 || index >= ItemCount()) return;
  wxRect r;
  GetItemRect(index, &r);
  RefreshRect(r, false);
}

void CTirkToolBar::SetItemStyle(int index, uint32_t style) {
  TBItem& item = items_[static_cast<size_t>(index)];
  const uint32_t old = item.style;
  if (old == style) return;
  item.style = style;
  if (!((old & TBBS_PRESSED) && (style & TBBS_PRESSED))) InvalidateItem(index);
}

void CTirkToolBar::DrawCustomButton(uint32_t, uint32_t, wxDC&, int, int, int, int) {}

// ---- painting

void CTirkToolBar::OnEraseBackground(wxEraseEvent&) {}

void CTirkToolBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Fill(dc, 0, 0, GetClientSize().x, GetClientSize().y, FaceColour());
  DoPaint(dc);
}

void CTirkToolBar::DrawBorders(wxDC& dc, const wxRect& rect) {
  if (!(barStyle_ & CBRS_BORDER_ANY)) return;
  const int right = rect.GetRight() + 1, bottom = rect.GetBottom() + 1;
  int r1 = right, b1 = bottom;
  if (barStyle_ & CBRS_BORDER_3D) {
    r1 -= kCxBorder;
    b1 -= kCyBorder;
  }
  const int top2 = (barStyle_ & CBRS_BORDER_TOP) ? rect.GetTop() + kCyBorder2 : rect.GetTop();
  const int bottom2 = (barStyle_ & CBRS_BORDER_BOTTOM) ? bottom - kCyBorder2 : bottom;
  const int h = bottom2 - top2;
  const wxColour sysShadow = Sys(wxSYS_COLOUR_BTNSHADOW);
  if (barStyle_ & CBRS_BORDER_LEFT) Fill(dc, 0, top2, kCxBorder, h, colours_[5]);
  if (barStyle_ & CBRS_BORDER_TOP) Fill(dc, 0, 0, right, kCyBorder, sysShadow);
  if (barStyle_ & CBRS_BORDER_RIGHT) Fill(dc, r1, top2, -kCxBorder, h, colours_[5]);
  if (barStyle_ & CBRS_BORDER_BOTTOM) Fill(dc, 0, b1, right, -kCyBorder, sysShadow);
  if (barStyle_ & CBRS_BORDER_3D) {
    if (barStyle_ & CBRS_BORDER_LEFT) Fill(dc, 1, top2, kCxBorder, h, colours_[3]);
    if (barStyle_ & CBRS_BORDER_TOP) Fill(dc, 0, 1, right, kCyBorder, Sys(wxSYS_COLOUR_WINDOWFRAME));
    if (barStyle_ & CBRS_BORDER_RIGHT) Fill(dc, right, top2, -kCxBorder, h, colours_[3]);
    if (barStyle_ & CBRS_BORDER_BOTTOM) Fill(dc, 0, bottom, right, -kCyBorder, Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
  }
}

void CTirkToolBar::DoPaint(wxDC& dc) {
  const wxRect client(wxPoint(0, 0), GetClientSize());
  DrawBorders(dc, client);
  wxRect inside = CalcInsideRect(client);
  const bool h = IsHorizontal();
  if (h)
    inside.SetHeight(button_.y);
  else
    inside.SetWidth(button_.x);
  int pos = h ? inside.GetLeft() : inside.GetTop();
  const wxRegion update = GetUpdateRegion();
  for (const TBItem& item : items_) {
    if (item.style & TBBS_SEPARATOR) {
      pos += item.image - (h ? sharedBorder_.x : sharedBorder_.y);
      continue;
    }
    const int x = h ? pos : inside.GetLeft();
    const int y = h ? inside.GetTop() : pos;
    const wxRect r(x, y, button_.x, button_.y);
    if (update.IsEmpty() || update.Contains(r) != wxOutRegion) DrawButton(dc, x, y, item.image, item.style, item.id);
    pos += (h ? button_.x : button_.y) - (h ? sharedBorder_.x : sharedBorder_.y);
  }
}

void CTirkToolBar::DrawButton(wxDC& dc, int x, int y, int image, uint32_t style, uint32_t id) {
  const int cx = button_.x, cy = button_.y, icx = image_.x, icy = image_.y;
  const wxColour& face = colours_[1];
  const wxColour& highlight = colours_[3];
  const wxColour& shadow = colours_[4];
  const wxColour& frame = colours_[5];
  Fill(dc, x, y, cx, cy, face);
  int ox = (cx - icx - 1) / 2, oy = (cy - icy) / 2;
  const bool pushed = style & (TBBS_PRESSED | TBBS_CHECKED);
  const bool disabled = style & TBBS_DISABLED;
  const bool indeterminate = style & TBBS_INDETERMINATE;
  const bool custom = style & TBBS_CUSTOMDRAW;
  const int index = flat_ ? CommandToIndex(id) : -1;
  if (pushed) {
    Draw3dRect(dc, x, y, cx, cy, frame, highlight);
    Draw3dRect(dc, x + 1, y + 1, cx - 2, cy - 2, shadow, face);
    ++ox;
    ++oy;
  } else if (!flat_ || index == hot_) {
    Draw3dRect(dc, x, y, cx, cy, highlight, frame);
    if (!flat_) Draw3dRect(dc, x + 1, y + 1, cx - 2, cy - 2, face, shadow);
  }
  const wxBitmap* bitmap = custom ? nullptr : Image(image);
  if (!custom && ((style & TBBS_PRESSED) || !disabled)) {
    if (bitmap) dc.DrawBitmap(*bitmap, x + ox, y + oy, true);
    if (style & TBBS_PRESSED) return;
  }
  if (disabled || indeterminate) {
    const int mw = cx - 2, mh = cy - 2;
    std::vector<bool> mask(static_cast<size_t>(std::max(mw, 0)) * static_cast<size_t>(std::max(mh, 0)), true);
    if (bitmap) {
      const std::vector<bool> img = BackgroundMask(bitmap, icx, icy, face, highlight);
      for (int py = 0; py < icy; ++py)
        for (int px = 0; px < icx; ++px) {
          const int mx = px + ox, my = py + oy;
          if (mx >= 0 && my >= 0 && mx < mw && my < mh)
            mask[static_cast<size_t>(my) * static_cast<size_t>(mw) + static_cast<size_t>(mx)] =
                img[static_cast<size_t>(py) * static_cast<size_t>(icx) + static_cast<size_t>(px)];
        }
    }
    if (disabled && !custom) {
      // Embossed: the drawing once in the highlight colour one pixel down and
      // right, then on top in the shadow colour (system look) or the bar's
      // grey (custom look: on the bottom bar the dark shadow would read as
      // an enabled picture).
      const wxColour& top = systemLook_ ? shadow : colours_[2];
      PaintMask(dc, mask, mw, mh, false, x + 1, y + 1, mw, mh, [&](int, int) { return highlight; });
      PaintMask(dc, mask, mw, mh, false, x, y, mw, mh, [&](int, int) { return top; });
    }
  }
  if ((style & TBBS_CHECKED) || indeterminate) {
    // The background of a checked button is shaded: dithered face and
    // highlight in the system look, the grey colour in the custom look.
    const int w = cx - 2 * kCxBorder2, hgt = cy - 2 * kCyBorder2;
    std::vector<bool> mask(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(hgt, 0)), true);
    if (bitmap) {
      const std::vector<bool> img = BackgroundMask(bitmap, icx, icy, face, highlight);
      for (int py = 0; py < icy; ++py)
        for (int px = 0; px < icx; ++px) {
          const int mx = px + ox - kCxBorder2, my = py + oy - kCyBorder2;
          if (mx >= 0 && my >= 0 && mx < w && my < hgt)
            mask[static_cast<size_t>(my) * static_cast<size_t>(w) + static_cast<size_t>(mx)] =
                img[static_cast<size_t>(py) * static_cast<size_t>(icx) + static_cast<size_t>(px)];
        }
    }
    const wxColour grey = colours_[2];
    const wxColour sysFace = Sys(wxSYS_COLOUR_BTNFACE), sysHigh = Sys(wxSYS_COLOUR_BTNHIGHLIGHT);
    const bool system = systemLook_;
    PaintMask(dc, mask, w, hgt, true, x + kCxBorder2, y + kCyBorder2, w, hgt, [&](int px, int py) {
      if (!system) return grey;
      return ((px + py) & 1) ? sysHigh : sysFace;
    });
  }
  if (custom) DrawCustomButton(id, style, dc, x + ox, y + oy, icx, icy);
}

// ---- command state

void CTirkToolBar::UpdateButton(int index) {
  if (index < 0 || index >= ItemCount()) return;
  const TBItem& item = items_[static_cast<size_t>(index)];
  if (item.style & TBBS_SEPARATOR) return;
  wxWindow* owner = Owner();
  if (!owner) return;
  CTirkToolCmdUI ui(*this, index, item.id);
  wxUpdateUIEvent event(ToWxId(static_cast<int>(item.id)));
  event.SetEventObject(this);
  const bool handled = owner->GetEventHandler()->ProcessEvent(event);
  if (handled) {
    if (event.GetSetEnabled()) ui.Enable(event.GetEnabled());
    if (event.GetSetChecked()) ui.SetCheck(event.GetChecked() ? 1 : 0);
  }
  if (!ui.EnableChanged() && disableIfNoHandler_) ui.Enable(false);
}

void CTirkToolBar::UpdateButtons() {
  for (int i = 0; i < ItemCount(); ++i) UpdateButton(i);
}

void CTirkToolBar::UpdateWindowUI(long flags) {
  wxWindow::UpdateWindowUI(flags);
  UpdateButtons();
}

// ---- the mouse

void CTirkToolBar::SendCommand(uint32_t id, bool post) {
  wxWindow* owner = Owner();
  if (!owner) return;
  wxCommandEvent event(wxEVT_MENU, ToWxId(static_cast<int>(id)));
  event.SetEventObject(this);
  if (post)
    wxQueueEvent(owner->GetEventHandler(), event.Clone());
  else
    owner->GetEventHandler()->ProcessEvent(event);
}

void CTirkToolBar::OnLeftDown(wxMouseEvent& e) {
  pressRemembered_ = true;
  pressTime_ = wxGetLocalTimeMillis();
  pressPoint_ = ClientToScreen(e.GetPosition());
  pressed_ = HitTest(e.GetPosition());
  if (pressed_ < 0) {
    e.Skip();
    return;
  }
  UpdateButton(pressed_);
  const TBItem& item = items_[static_cast<size_t>(pressed_)];
  if (item.style & TBBS_DISABLED) {
    pressed_ = -1;
    return;
  }
  SetItemStyle(pressed_, item.style | TBBS_PRESSED);
  Update();
  if (!HasCapture()) CaptureMouse();
  if (messageString_) messageString_(static_cast<int>(item.id));
}

void CTirkToolBar::OnMotion(wxMouseEvent& e) {
  if (pressed_ < 0) {
    const int hot = HitTest(e.GetPosition());
    if (hot != hot_) {
      const int old = hot_;
      hot_ = hot;
      if (flat_) {
        InvalidateItem(old);
        InvalidateItem(hot);
      }
      UpdateToolTip(hot);
      // Fly-by: the status line tells what the button under the mouse does.
      if ((barStyle_ & CBRS_FLYBY) && messageString_)
        messageString_(hot >= 0 ? static_cast<int>(items_[static_cast<size_t>(hot)].id) : kIdleMessageId);
    }
    e.Skip();
    return;
  }
  const uint32_t old = items_[static_cast<size_t>(pressed_)].style;
  uint32_t now = old;
  if (HasCapture()) {
    now = HitTest(e.GetPosition()) == pressed_ ? (old | TBBS_PRESSED) : (old & ~TBBS_PRESSED);
  } else {
    const int index = pressed_;
    pressed_ = -1;
    if (messageString_) messageString_(kIdleMessageId);
    SetItemStyle(index, old & ~TBBS_PRESSED);
    Update();
    return;
  }
  SetItemStyle(pressed_, now);
  Update();
}

void CTirkToolBar::OnLeave(wxMouseEvent& e) {
  if (pressed_ < 0 && hot_ >= 0) {
    const int old = hot_;
    hot_ = -1;
    if (flat_) InvalidateItem(old);
    if ((barStyle_ & CBRS_FLYBY) && messageString_) messageString_(kIdleMessageId);
  }
  e.Skip();
}

void CTirkToolBar::UpdateToolTip(int index) {
  if (index == toolTipIndex_) return;
  toolTipIndex_ = index;
  if (index < 0) {
    UnsetToolTip();
    return;
  }
  const std::string_view text = tirk::res::Text(static_cast<int>(items_[static_cast<size_t>(index)].id));
  const size_t nl = text.find('\n');
  SetToolTip(FromUtf8(nl == std::string_view::npos ? text : text.substr(nl + 1)));
}

void CTirkToolBar::OnLeftUp(wxMouseEvent& e) {
  // Slide-off: a short click that left its button still runs the command
  // of the button it was pressed on.
  const bool quick = pressRemembered_ && wxGetLocalTimeMillis() - pressTime_ < ClickTime();
  const wxPoint pressAt = ScreenToClient(pressPoint_);
  pressRemembered_ = false;
  if (pressed_ < 0) {
    e.Skip();
    return;
  }
  const int index = pressed_;
  const uint32_t pressedId = items_[static_cast<size_t>(index)].id;
  const uint32_t old = items_[static_cast<size_t>(index)].style;
  uint32_t now = old & ~TBBS_PRESSED;
  uint32_t command = 0;
  if (HasCapture()) ReleaseMouse();
  const int releasedOn = HitTest(e.GetPosition());
  if (releasedOn == index) {
    items_[static_cast<size_t>(index)].style = now;
    UpdateButton(index);
    now = items_[static_cast<size_t>(index)].style;
    if (!(now & TBBS_DISABLED)) {
      command = items_[static_cast<size_t>(index)].id;
      if (now & TBBS_CHECKBOX) {
        now &= ~TBBS_INDETERMINATE;
        now ^= TBBS_CHECKED;
      }
    }
    items_[static_cast<size_t>(index)].style = old;
  }
  if (messageString_) messageString_(kIdleMessageId);
  pressed_ = -1;
  if (command == 0 && quick) {
    const int pressedIndex = HitTest(pressAt);
    if (pressedIndex >= 0 && pressedIndex != releasedOn &&
        !(items_[static_cast<size_t>(pressedIndex)].style & (TBBS_DISABLED | TBBS_SEPARATOR)))
      SendCommand(items_[static_cast<size_t>(pressedIndex)].id, true);
  }
  if (command != 0) {
    // The command may replace the whole bar (a new top tool bar variant).
    wxWeakRef<CTirkToolBar> alive(this);
    SendCommand(command, false);
    if (!alive) return;
  }
  // The command may have replaced the buttons.
  if (index < ItemCount() && items_[static_cast<size_t>(index)].id == pressedId) {
    SetItemStyle(index, now);
    UpdateButton(index);
  }
  Update();
}

void CTirkToolBar::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (pressed_ < 0) return;
  const int index = pressed_;
  pressed_ = -1;
  SetItemStyle(index, items_[static_cast<size_t>(index)].style & ~TBBS_PRESSED);
  Update();
}

void CTirkToolBar::OnSysColourChanged(wxSysColourChangedEvent& e) {
  if (systemLook_ && !stripSvg_.empty()) RebuildStrip();
  e.Skip();
}
