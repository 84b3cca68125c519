#include "app/gui/OwnerControls.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <utility>

namespace {

wxColour Sys(wxSystemColour which) { return wxSystemSettings::GetColour(which); }

// A one-pixel frame: tl on the top and left edge, br on the bottom and right.
void Frame3d(wxDC& dc, const wxRect& r, const wxColour& tl, const wxColour& br) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(tl));
  dc.DrawRectangle(r.x, r.y, r.width - 1, 1);
  dc.DrawRectangle(r.x, r.y, 1, r.height - 1);
  dc.SetBrush(wxBrush(br));
  dc.DrawRectangle(r.x + r.width - 1, r.y, 1, r.height);
  dc.DrawRectangle(r.x, r.y + r.height - 1, r.width, 1);
}

// Rectangles as edges: left, top, right, bottom, the last two exclusive.
struct Edges {
  int l, t, r, b;
};
Edges EdgesOf(const wxRect& rect) { return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}; }

void Put(wxImage& image, int x, int y, const wxColour& c) {
  if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return;
  image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
}

// An axis-parallel line from a to b without its end point.
void Line(wxImage& image, wxPoint a, wxPoint b, const wxColour& c) {
  const int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
  for (wxPoint p = a; p != b; p.x += dx, p.y += dy) Put(image, p.x, p.y, c);
}

// A polyline through the points, each segment without its end point.
void Lines(wxImage& image, std::initializer_list<wxPoint> points, const wxColour& c) {
  const wxPoint* prev = nullptr;
  for (const wxPoint& p : points) {
    if (prev) Line(image, *prev, p, c);
    prev = &p;
  }
}

bool Same(const wxImage& image, int x, int y, const wxColour& c) {
  return image.GetRed(x, y) == c.Red() && image.GetGreen(x, y) == c.Green() && image.GetBlue(x, y) == c.Blue();
}

// A 16 x 16 arrow, black on white, pointing along (dx, dy).
wxImage MakeArrow(int dx, int dy) {
  wxImage image(16, 16);
  image.SetRGB(wxRect(0, 0, 16, 16), 255, 255, 255);
  // A filled triangle: apex towards the direction, base across it.
  const double cx = 7.5, cy = 7.5;
  const double len = std::hypot(double(dx), double(dy));
  const double ux = dx / len, uy = dy / len;
  const double ax = cx + 4.5 * ux, ay = cy + 4.5 * uy;                   // apex
  const double bx = cx - 2.5 * ux, by = cy - 2.5 * uy;                   // base centre
  const double px = -uy, py = ux;                                        // across
  const double p1x = bx + 4.5 * px, p1y = by + 4.5 * py, p2x = bx - 4.5 * px, p2y = by - 4.5 * py;
  auto side = [](double x0, double y0, double x1, double y1, double x, double y) {
    return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
  };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const double s1 = side(ax, ay, p1x, p1y, x, y), s2 = side(p1x, p1y, p2x, p2y, x, y),
                   s3 = side(p2x, p2y, ax, ay, x, y);
      if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) image.SetRGB(x, y, 0, 0, 0);
    }
  return image;
}

}  // namespace

// ---- OwnerdrawPushButton

OwnerdrawPushButton::OwnerdrawPushButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                         const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS) {
  SetLabel(label);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &OwnerdrawPushButton::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &OwnerdrawPushButton::OnMouse, this);
  Bind(wxEVT_LEFT_DCLICK, &OwnerdrawPushButton::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &OwnerdrawPushButton::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    m_pushed = false;
    Refresh();
  });
  Bind(wxEVT_KEY_DOWN, &OwnerdrawPushButton::OnKey, this);
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    Refresh();
    e.Skip();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    Refresh();
    e.Skip();
  });
}

wxSize OwnerdrawPushButton::DoGetBestSize() const { return FromDIP(wxSize(40, 24)); }

void OwnerdrawPushButton::SetDefaultButton(bool on, bool redraw) {
  const bool changed = on != m_default;
  m_default = on;
  if (redraw && changed) {
    Refresh(true);
    Update();
  }
}

wxRect OwnerdrawPushButton::ContentRect(const wxRect& item) {
  return wxRect(item.x + 5, item.y + 5, item.width - 11, item.height - 11);
}

void OwnerdrawPushButton::DrawItem(wxDC& dc, const wxRect& item, bool pushed, bool focused) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
  dc.DrawRectangle(item);
  wxRect r = item;
  if (m_default) {
    const wxColour text = Sys(wxSYS_COLOUR_BTNTEXT);
    Frame3d(dc, r, text, text);
    r.Deflate(1);
  }
  if (pushed) {
    r.Deflate(1);
    Frame3d(dc, r, Sys(wxSYS_COLOUR_BTNFACE), Sys(wxSYS_COLOUR_BTNFACE));
    r.Inflate(1);
    Frame3d(dc, r, Sys(wxSYS_COLOUR_BTNSHADOW), Sys(wxSYS_COLOUR_BTNSHADOW));
  } else {
    r.Deflate(1);
    Frame3d(dc, r, Sys(wxSYS_COLOUR_BTNFACE), Sys(wxSYS_COLOUR_BTNSHADOW));
    r.Inflate(1);
    Frame3d(dc, r, Sys(wxSYS_COLOUR_BTNHIGHLIGHT), Sys(wxSYS_COLOUR_3DDKSHADOW));
  }
  DrawContent(dc, ContentRect(item));
  if (focused)
    wxRendererNative::Get().DrawFocusRect(this, dc,
                                          wxRect(item.x + 3, item.y + 3, item.width - 7, item.height - 7));
}

void OwnerdrawPushButton::DrawContent(wxDC&, const wxRect&) {}

void OwnerdrawPushButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawItem(dc, GetClientRect(), m_pushed, HasFocus());
}

void OwnerdrawPushButton::OnMouse(wxMouseEvent& e) {
  if (e.LeftDown() || e.LeftDClick()) {
    SetFocus();
    if (!HasCapture()) CaptureMouse();
    m_pushed = true;
    Refresh();
    return;
  }
  if (HasCapture()) ReleaseMouse();
  const bool inside = GetClientRect().Contains(e.GetPosition());
  const bool was = m_pushed;
  m_pushed = false;
  Refresh();
  if (was && inside) Click();
}

void OwnerdrawPushButton::OnKey(wxKeyEvent& e) {
  if (e.GetKeyCode() == WXK_SPACE || e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER)
    Click();
  else
    e.Skip();
}

void OwnerdrawPushButton::Click() {
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}

// ---- RgbButton

void RgbButton::SetColour(const wxColour& colour) {
  m_colour = colour;
  Refresh();
}

void RgbButton::SetColour(int red, int green, int blue) {
  SetColour(wxColour(static_cast<unsigned char>(red & 0xFF), static_cast<unsigned char>(green & 0xFF),
                     static_cast<unsigned char>(blue & 0xFF)));
}

void RgbButton::GetColour(int& red, int& green, int& blue) const {
  red = m_colour.Red();
  green = m_colour.Green();
  blue = m_colour.Blue();
}

void RgbButton::DrawContent(wxDC& dc, const wxRect& content) {
  // The label at the right, at most half the face, with a groove before it.
  static const wxString kLabel = "   ... ";
  const int left = content.x, right = content.x + content.width, top = content.y, bottom = content.y + content.height;
  const int w = std::min(dc.GetTextExtent(kLabel).GetWidth(), (left + right) / 2);
  const wxRect label(right - w, top, w, content.height);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
  dc.DrawRectangle(label);
  {
    wxDCClipper clip(dc, label);
    const wxColour text = dc.GetTextForeground();
    dc.SetTextForeground(Sys(wxSYS_COLOUR_BTNTEXT));
    dc.DrawText(kLabel, label.x, bottom - dc.GetCharHeight());
    dc.SetTextForeground(text);
  }
  Frame3d(dc, wxRect(label.x + 3, top, 2, content.height), Sys(wxSYS_COLOUR_3DDKSHADOW), Sys(wxSYS_COLOUR_3DHILIGHT));
  dc.SetBrush(wxBrush(m_colour));
  dc.DrawRectangle(wxRect(left, top, content.width - w, content.height));
}

// ---- COwnerSpinCtrl

const wxImage& COwnerSpinCtrl::ArrowPicture(int kind) {
  // Left, right, up, down, up-left, up-right, down-left, down-right.
  static const std::array<wxImage, 8> pictures = {MakeArrow(-1, 0), MakeArrow(1, 0),  MakeArrow(0, -1),
                                                  MakeArrow(0, 1),  MakeArrow(-1, -1), MakeArrow(1, -1),
                                                  MakeArrow(-1, 1), MakeArrow(1, 1)};
  return pictures[static_cast<size_t>(std::clamp(kind, 0, 7))];
}

COwnerSpinCtrl::COwnerSpinCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               int style)
    : wxControl(parent, id, pos, size, wxBORDER_NONE), m_style(style) {
  // An up-down control starts with the range 100 .. 0.
  m_rangeFirst = 100;
  m_rangeSecond = 0;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &COwnerSpinCtrl::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &COwnerSpinCtrl::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &COwnerSpinCtrl::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &COwnerSpinCtrl::OnLeftUp, this);
  ReadColours();
  UpdateState();
}

void COwnerSpinCtrl::ReadColours() {
  m_pens = {Sys(wxSYS_COLOUR_3DLIGHT), Sys(wxSYS_COLOUR_3DDKSHADOW), Sys(wxSYS_COLOUR_BTNSHADOW),
            Sys(wxSYS_COLOUR_BTNHIGHLIGHT), Sys(wxSYS_COLOUR_BTNFACE)};
}

void COwnerSpinCtrl::SetRange(int32_t first, int32_t second) {
  m_rangeFirst = first;
  m_rangeSecond = second;
  m_controlPosition = std::clamp(m_controlPosition, std::min(first, second), std::max(first, second));
}

void COwnerSpinCtrl::UpdateState() {
  if (m_style & kWrap) m_limitTracking = false;
  if (!m_limitTracking) return;
  if (m_style & kHorizontal) m_vertical = false;
  m_lower = m_rangeFirst;
  m_upper = m_rangeSecond;
  if (m_lower < m_upper)
    m_reversed = false;
  else
    std::swap(m_lower, m_upper);
  m_client = GetClientRect();
  if (m_moveRequested) {
    SetSize(m_placement);
    m_client = GetClientRect();
  }
  m_position = m_controlPosition;
  m_limitState = m_position == m_lower ? 2 : m_position == m_upper ? 1 : 0;
  Refresh(false);
}

bool COwnerSpinCtrl::SetLimitTracking(bool on) {
  const bool previous = m_limitTracking;
  m_limitTracking = on;
  UpdateState();
  return previous;
}

void COwnerSpinCtrl::SetArrowKinds(int first, int second) {
  m_arrows[0] = first;
  m_arrows[1] = second;
}

void COwnerSpinCtrl::SetPlacement(int x, int y, int width, int height) {
  m_placement = wxRect(x, y, width, height);
  m_moveRequested = true;
  UpdateState();
}

bool COwnerSpinCtrl::OnDeltaPos(int32_t delta, int32_t& result) {
  if (m_limitTracking) {
    const int64_t wanted = int64_t(m_controlPosition) + delta;
    const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(wanted, m_lower, m_upper));
    if (n == m_position) {
      result = 1;
      return true;
    }
    if (delta != 0) m_pressPending = true;
    if (m_lower < n && n < m_upper) {
      m_limitState = 0;
    } else if (n == m_upper) {
      m_limitState = m_upper == m_lower ? 3 : 1;
      m_pressPending = false;
    } else if (n == m_lower) {
      m_limitState = 2;
      m_pressPending = false;
    }
    m_position = n;
    m_controlPosition = n;
    Refresh(false);
    result = 0;
    return false;
  }
  m_pressPending = true;
  // The control itself moves: within its range, or around it with the wrap style.
  const int32_t lo = std::min(m_rangeFirst, m_rangeSecond), hi = std::max(m_rangeFirst, m_rangeSecond);
  int64_t next = int64_t(m_controlPosition) + delta;
  if (m_style & kWrap) {
    const int64_t span = int64_t(hi) - lo + 1;
    next = lo + (((next - lo) % span) + span) % span;
  } else {
    next = std::clamp<int64_t>(next, lo, hi);
  }
  m_controlPosition = static_cast<int32_t>(next);
  Refresh(false);
  result = 0;
  return false;
}

wxRect COwnerSpinCtrl::FirstHalf() const {
  const Edges q = EdgesOf(m_client);
  if (m_vertical) return wxRect(q.l, q.t, q.r - q.l, (q.b - q.t) / 2);
  return wxRect(q.l, q.t, (q.r - q.l) / 2, q.b - q.t);
}

wxRect COwnerSpinCtrl::SecondHalf() const {
  const Edges q = EdgesOf(m_client);
  if (m_vertical) {
    const int h2 = (q.b - q.t) / 2;
    return wxRect(q.l, q.b - h2, q.r - q.l, h2);
  }
  const int w2 = (q.r - q.l) / 2;
  return wxRect(q.r - w2, q.t, w2, q.b - q.t);
}

int COwnerSpinCtrl::DisabledHalf() const {
  if (!m_limitTracking || m_limitState == 0 || m_limitState == 3) return -1;
  // The half towards the upper end: the first when vertical, the second when horizontal.
  int half = m_vertical ? 0 : 1;
  if (m_limitState == 2) half = 1 - half;
  if (m_reversed) half = 1 - half;
  return half;
}

wxImage COwnerSpinCtrl::Render(const wxPoint& point) {
  const int w = std::max(m_client.width, 1), h = std::max(m_client.height, 1);
  const wxColour face = Sys(wxSYS_COLOUR_BTNFACE);
  const wxColour& light = m_pens[0];
  const wxColour& dark = m_pens[1];
  const wxColour& shadow = m_pens[2];
  const wxColour& highlight = m_pens[3];
  wxImage image(w, h);
  image.SetRGB(wxRect(0, 0, w, h), face.Red(), face.Green(), face.Blue());
  const wxRect halves[2] = {FirstHalf(), SecondHalf()};
  for (int i = 0; i < 2; ++i) {
    const wxRect& half = halves[i];
    if (half.width <= 0 || half.height <= 0) continue;
    if (m_arrows[i] >= 0 && m_arrows[i] < 8) {
      const wxImage& glyph = ArrowPicture(m_arrows[i]);
      const wxImage& up = ArrowPicture(kUp);
      const int x = half.x + (half.width - up.GetWidth() + 1) / 2;
      const int y = half.y + (half.height - up.GetHeight() + 1) / 2 - 1;
      // Destination AND glyph: black pixels of the arrow, the face elsewhere.
      for (int gy = 0; gy < glyph.GetHeight(); ++gy)
        for (int gx = 0; gx < glyph.GetWidth(); ++gx) {
          const int px = x + gx, py = y + gy;
          if (px < 0 || py < 0 || px >= w || py >= h) continue;
          image.SetRGB(px, py, image.GetRed(px, py) & glyph.GetRed(gx, gy),
                       image.GetGreen(px, py) & glyph.GetGreen(gx, gy), image.GetBlue(px, py) & glyph.GetBlue(gx, gy));
        }
    }
    const Edges e = EdgesOf(half);
    Lines(image, {{e.l, e.b - 1}, {e.l, e.t}, {e.r - 1, e.t}}, light);
    Lines(image, {{e.r - 1, e.t}, {e.r - 1, e.b - 1}, {e.l, e.b - 1}}, dark);
    Lines(image, {{e.l + 1, e.b - 2}, {e.l + 1, e.t + 1}, {e.r - 2, e.t + 1}}, highlight);
    Lines(image, {{e.r - 2, e.t + 1}, {e.r - 2, e.b - 2}, {e.l + 1, e.b - 2}}, shadow);
  }
  if (const int off = DisabledHalf(); off >= 0) {
    // Embossed: the pure black pixels of the half as a shadow with a
    // highlight one pixel right and down.
    const wxRect d = halves[off];
    const wxImage k = image.GetSubImage(d);
    wxRect inner = d;
    inner.Deflate(1);
    std::vector<wxPoint> black;
    for (int y = d.y; y < d.y + d.height; ++y)
      for (int x = d.x; x < d.x + d.width; ++x)
        if (image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0) black.push_back({x, y});
    const wxRect shifted(inner.x + 1, inner.y + 1, inner.width - 1, inner.height - 1);
    for (const wxPoint& p : black) {
      const wxPoint q(p.x - inner.x + shifted.x, p.y - inner.y + shifted.y);
      if (inner.Contains(p) && shifted.Contains(q)) Put(image, q.x, q.y, highlight);
    }
    for (int y = inner.y; y < inner.y + inner.height; ++y)
      for (int x = inner.x; x < inner.x + inner.width; ++x) {
        const int kx = x - d.x, ky = y - d.y;
        wxColour c(k.GetRed(kx, ky), k.GetGreen(kx, ky), k.GetBlue(kx, ky));
        if (c == wxColour(0, 0, 0)) c = shadow;
        if (!Same(k, kx, ky, face)) Put(image, x, y, c);
      }
  }
  if (m_pressPending) {
    if (m_pressed.IsEmpty()) {
      if (halves[0].Contains(point))
        m_pressed = halves[0];
      else if (halves[1].Contains(point))
        m_pressed = halves[1];
    }
    if (!m_pressed.IsEmpty()) {
      const Edges e = EdgesOf(m_pressed);
      const wxImage area = image.GetSubImage(wxRect(e.l, e.t, e.r - e.l - 1, e.b - e.t - 1));
      image.Paste(area, e.l + 1, e.t + 1);
      Lines(image, {{e.l, e.b - 2}, {e.l, e.t}, {e.r - 1, e.t}}, shadow);
      Lines(image, {{e.r - 1, e.t}, {e.r - 1, e.b - 1}, {e.l - 1, e.b - 1}}, highlight);
      Lines(image, {{e.l + 1, e.b - 3}, {e.l + 1, e.t + 1}, {e.r - 2, e.t + 1}}, dark);
      Lines(image, {{e.r - 2, e.t + 1}, {e.r - 2, e.b - 2}, {e.l, e.b - 2}}, light);
      Lines(image, {{e.l + 2, e.b - 3}, {e.l + 2, e.t + 2}, {e.r - 2, e.t + 2}}, face);
    }
    m_pressPending = false;
  }
  return image;
}

void COwnerSpinCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxPoint mouse = ScreenToClient(wxGetMousePosition());
  if (m_client.IsEmpty()) return;
  dc.DrawBitmap(wxBitmap(Render(mouse)), m_client.x, m_client.y);
}

void COwnerSpinCtrl::OnLeftDown(wxMouseEvent& e) {
  m_pressed = wxRect();
  // The half pressed asks for a step: up or right for a higher position.
  const bool first = FirstHalf().Contains(e.GetPosition());
  const bool second = SecondHalf().Contains(e.GetPosition());
  if (!first && !second) return;
  const int32_t delta = (m_vertical ? first : second) ? 1 : -1;
  wxSpinEvent spin(delta > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
  spin.SetEventObject(this);
  int32_t result = 0;
  if (!OnDeltaPos(delta, result) && result == 0) {
    spin.SetPosition(m_controlPosition);
    ProcessWindowEvent(spin);
  }
}

void COwnerSpinCtrl::OnLeftUp(wxMouseEvent&) {
  Refresh(true);
  Update();
}
