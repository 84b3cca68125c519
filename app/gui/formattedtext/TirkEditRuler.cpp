#include "app/gui/formattedtext/TirkEditRuler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "app/gui/formattedtext/TirkEditView.h"

namespace {

// Pixel rows of the pictures: K black, D dark grey, L light grey, W white,
// '.' transparent.
const char* const kBox[] = {"KWWWWWWDK", "KWLLLLLDK", "KWLLLLLDK", "KWLLLLLDK", "KDDDDDDDK", "KKKKKKKKK"};
const char* const kDown[] = {"KKKKKKKKK", "KWWWWWWDK", "KWLLLLLDK", "KWLLLLLDK",
                             ".KWLLLDK.", "..KWLDK..", "...KDK...", "....K...."};
const char* const kUp[] = {"....K....", "...KDK...", "..KWLDK..", ".KWLLLDK.",
                           "KWLLLLLDK", "KWLLLLLDK", "KDDDDDDDK", "KKKKKKKKK"};
const char* const kTabLeft[] = {"KK....", "KK....", "KK....", "KK....", "KKKKKK", "KKKKKK"};
const char* const kTabCentre[] = {"..KK..", "..KK..", "..KK..", "..KK..", "KKKKKK", "KKKKKK"};
const char* const kTabRight[] = {"....KK", "....KK", "....KK", "....KK", "KKKKKK", "KKKKKK"};
const char* const kTabDecimal[] = {"..KK..", "..KK.K", "..KK.K", "..KK..", "KKKKKK", "KKKKKK"};

// The default tab interval of the editor.
constexpr int32_t kDefaultTab = 1000;

wxBitmap Picture(const char* const* rows, int count) {
  const int w = static_cast<int>(std::strlen(rows[0]));
  wxImage image(w, count);
  image.InitAlpha();
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  for (int y = 0; y < count; ++y)
    for (int x = 0; x < w; ++x) {
      const char c = rows[y][x];
      const wxColour& colour = c == 'K' ? text : c == 'D' ? shadow : c == 'L' ? face : light;
      image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
      image.SetAlpha(x, y, c == '.' ? 0 : 255);
    }
  return wxBitmap(image);
}

int TabKindOfAlignment(int32_t a) { return a == 6 ? 1 : a == 2 ? 2 : a == 8 ? 3 : 0; }
int32_t AlignmentOfTabKind(int kind) { return kind == 1 ? 6 : kind == 2 ? 2 : kind == 3 ? 8 : 0; }

}  // namespace

wxBitmap RulerPicture(int id) {
  switch (id) {
    case 24006:
      return Picture(kBox, 6);
    case 24008:
      return Picture(kDown, 8);
    case 24012:
      return Picture(kUp, 8);
    case 24014:
      return Picture(kTabCentre, 6);
    case 24015:
      return Picture(kTabRight, 6);
    case 24016:
      return Picture(kTabDecimal, 6);
    default:
      return Picture(kTabLeft, 6);
  }
}

// ------------------------------------------------------------------ markers

wxRect TirkEditRulerBar::CRulerItem::Rect() const {
  const int x = owner ? owner->PixelX(position) : 0;
  int left = x;
  if (alignment == 2) left = x - width;
  if (alignment == 6 || alignment == 8) left = x - width / 2;
  return wxRect(left, top, width, height);
}

void TirkEditRulerBar::CRulerItem::SetPicture(const wxBitmap& picture) {
  image = picture;
  width = picture.IsOk() ? picture.GetWidth() : 0;
  height = picture.IsOk() ? picture.GetHeight() : 0;
}

bool TirkEditRulerBar::CRulerItem::HitTest(const wxPoint& point) const { return Rect().Contains(point); }

void TirkEditRulerBar::CRulerItem::Draw(wxDC& dc) {
  if (image.IsOk()) dc.DrawBitmap(image, Rect().GetTopLeft(), true);
}

void TirkEditRulerBar::CRulerItem::InvalidateAt() {
  if (!owner) return;
  wxRect r = Rect();
  r.Offset(owner->Origin());
  owner->RefreshRect(r.Inflate(1), true);
}

void TirkEditRulerBar::CRulerItem::ShowTrackLine() {
  TirkEditView* view = GetEditView();
  if (!view || !owner) return;
  view->SetTrackLine(tracking && position != 0 ? owner->PixelX(position) + owner->leftInset - owner->scrollX : -1);
}

void TirkEditRulerBar::CRulerItem::SetPosition(int32_t t) {
  if (t == position) return;
  InvalidateAt();
  position = t;
  InvalidateAt();
  if (tracking) ShowTrackLine();
}

void TirkEditRulerBar::CRulerItem::DragTo(int32_t t, bool) { SetPosition(std::min(maxPos, std::max(minPos, t))); }

void TirkEditRulerBar::CRulerItem::SetTracking(bool on) {
  tracking = on;
  if (on) {
    ShowTrackLine();
  } else if (TirkEditView* view = GetEditView()) {
    view->SetTrackLine(-1);
  }
}

bool TirkEditRulerBar::CComboRulerItem::HitTest(const wxPoint& point) const {
  linked = false;
  if (Rect().Contains(point)) {
    linked = true;
    return true;
  }
  return upper.HitTest(point);
}

void TirkEditRulerBar::CComboRulerItem::Draw(wxDC& dc) {
  CRulerItem::Draw(dc);
  upper.Draw(dc);
}

void TirkEditRulerBar::CComboRulerItem::SetPosition(int32_t t) {
  if (linked && linkedItem) linkedItem->SetPosition(linkedItem->position + t - position);
  CRulerItem::SetPosition(t);
  upper.SetPosition(t);
}

void TirkEditRulerBar::CComboRulerItem::DragTo(int32_t t, bool) {
  int32_t lo = minPos, hi = maxPos;
  if (linked && linkedItem) {
    lo = position - std::min(position - minPos, linkedItem->position - linkedItem->minPos);
    hi = position + std::min(maxPos - position, linkedItem->maxPos - linkedItem->position);
  }
  SetPosition(std::min(hi, std::max(lo, t)));
}

void TirkEditRulerBar::CComboRulerItem::SetTop(int32_t y) {
  upper.SetTop(y);
  top = y + upper.height;
}

void TirkEditRulerBar::CComboRulerItem::SetAlignment(int32_t value) {
  alignment = value;
  upper.SetAlignment(value);
}

void TirkEditRulerBar::CComboRulerItem::SetOwner(TirkEditRulerBar* ruler) {
  owner = ruler;
  upper.SetOwner(ruler);
}

void TirkEditRulerBar::CComboRulerItem::SetLimits(int32_t minimum, int32_t maximum) {
  CRulerItem::SetLimits(minimum, maximum);
  upper.SetLimits(minimum, maximum);
}

TirkEditRulerBar::CTabRulerItem::CTabRulerItem() {
  width = 6;
  height = 6;
  alignment = 0;
}

bool TirkEditRulerBar::CTabRulerItem::HitTest(const wxPoint& point) const {
  return position != 0 && CRulerItem::HitTest(point);
}

void TirkEditRulerBar::CTabRulerItem::Draw(wxDC& dc) {
  if (position == 0) return;
  static const wxBitmap pictures[4] = {RulerPicture(24011), RulerPicture(24014), RulerPicture(24015),
                                       RulerPicture(24016)};
  dc.DrawBitmap(pictures[TabKindOfAlignment(alignment)], Rect().GetTopLeft(), true);
}

void TirkEditRulerBar::CTabRulerItem::DragTo(int32_t t, bool onRuler) {
  SetPosition(std::min(maxPos, std::max(minPos, onRuler ? t : 0)));
}

// -------------------------------------------------------------------- ruler

TirkEditRulerBar::TirkEditRulerBar() {
  unit.factor = 0;
  leftIndentMarker.SetPicture(RulerPicture(24006));
  leftIndentMarker.upper.SetPicture(RulerPicture(24012));
  firstLineMarker.SetPicture(RulerPicture(24008));
  rightIndentMarker.SetPicture(RulerPicture(24012));
  leftIndentMarker.linkedItem = &firstLineMarker;
  leftIndentMarker.linked = true;
  for (CRulerItem* m : {static_cast<CRulerItem*>(&leftIndentMarker), &firstLineMarker, &rightIndentMarker})
    m->SetOwner(this);
  leftIndentMarker.SetTop(9);
  firstLineMarker.SetTop(-1);
  rightIndentMarker.SetTop(9);
}

bool TirkEditRulerBar::Create(wxWindow* parent, long style, int id) {
  if (!wxPanel::Create(parent, id, wxDefaultPosition, wxSize(-1, kBodyHeight + kTopInset + kBottomInset),
                       style | wxFULL_REPAINT_ON_RESIZE))
    return false;
  SetMinSize(wxSize(-1, kBodyHeight + kTopInset + kBottomInset));
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  logPixelsX = GetDPI().x > 0 ? GetDPI().x : 96;
  for (CTabRulerItem& t : tabMarkers) {
    t.SetOwner(this);
    t.SetTop(8);
    t.position = 0;
    t.SetLimits(0, 100);
  }
  Bind(wxEVT_PAINT, &TirkEditRulerBar::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &TirkEditRulerBar::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &TirkEditRulerBar::OnMouse, this);
  Bind(wxEVT_RIGHT_DOWN, &TirkEditRulerBar::OnMouse, this);
  Bind(wxEVT_MIDDLE_DOWN, &TirkEditRulerBar::OnMouse, this);
  Bind(wxEVT_MOTION, &TirkEditRulerBar::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    m_captured = false;
    if (dragItem) FinishDrag();
  });
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
    Refresh();
    e.Skip();
  });
  return true;
}

int TirkEditRulerBar::PixelX(int32_t t) const {
  const double px = std::round(static_cast<double>(t) * logPixelsX / 1440.0);
  return static_cast<int>(std::trunc(px * zoom));
}

int32_t TirkEditRulerBar::TwipsAt(int clientX) const {
  const double t = std::round(static_cast<double>(clientX - leftInset + scrollX) * 1440.0 / logPixelsX);
  return static_cast<int32_t>(std::trunc(t / zoom));
}

int32_t TirkEditRulerBar::Snap(int32_t t) const {
  const int32_t s = unit.snap > 0 ? unit.snap : 1;
  const int32_t v = t + s / 2;
  return v - v % s;
}

void TirkEditRulerBar::Refresh(TirkEditView* view) {
  if (dragItem || !view) return;
  // The view's zoom as the control's ratio (percent x 72 / 12700).
  const int32_t num = view->GetZoomPercent() * 72, den = 12700;
  if (num != zoomNum || den != zoomDen) {
    zoomNum = num;
    zoomDen = den;
    zoom = num != 0 && den != 0 ? static_cast<double>(static_cast<uint32_t>(num)) / static_cast<uint32_t>(den) : 1.0;
    Refresh();
  }
  const int32_t* page = view->PageRecord();
  if (page[0] != pageWidth) {
    pageWidth = page[0];
    Refresh();
  }
  const TirkEditUnit& current = CurrentEditUnit();
  if (unit.factor != current.factor) {
    unit = current;
    Refresh();
  }
  const RichParaFormat& pf = view->GetParaFormat();
  leftIndentMarker.SetPosition(pf.startIndent + pf.offset);
  firstLineMarker.SetPosition(pf.startIndent);
  rightIndentMarker.SetPosition(pageWidth - pf.rightIndent - pageMargins[0] - pageMargins[2]);
  const int count = std::min<int>(pf.tabCount, kTabs);
  for (int i = 0; i < kTabs; ++i) {
    if (i < count) {
      tabMarkers[i].SetPosition(pf.tabs[i] & 0x00FFFFFF);
      const int32_t a = AlignmentOfTabKind((pf.tabs[i] >> 24) & 0x0F);
      if (a != tabMarkers[i].GetAlignment()) {
        tabMarkers[i].SetAlignment(a);
        Refresh();
      }
    } else {
      tabMarkers[i].SetPosition(0);
    }
  }
  // The text starts at the view's left margin, scaled.
  const int textStart = view->GetPosition().x - GetPosition().x +
                        static_cast<int>(std::trunc(view->GetBuffer().GetLeftMargin() * view->GetScale())) + 2;
  if (textStart != leftInset) {
    leftInset = textStart;
    Refresh();
  }
  int unitX = 1, unitY = 1;
  view->GetScrollPixelsPerUnit(&unitX, &unitY);
  const int scroll = view->GetViewStart().x * std::max(1, unitX);
  if (scroll != scrollX) {
    scrollX = scroll;
    Refresh();
  }
}

void TirkEditRulerBar::DrawScaleFrame(wxDC& dc) {
  const int tp = PixelX(TextWidth()), pp = PixelX(PageEnd());
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour frame = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME);
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const auto lines = [&](const wxColour& c, std::initializer_list<wxPoint> points) {
    dc.SetPen(wxPen(c));
    const wxPoint* p = points.begin();
    for (std::size_t i = 1; i < points.size(); ++i) dc.DrawLine(p[i - 1], p[i]);
  };
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(window));
  dc.DrawRectangle(1, 2, std::max(0, tp - 2), 13);
  dc.SetBrush(wxBrush(face));
  if (pp - 1 > tp + 2) dc.DrawRectangle(tp + 2, 2, pp - 1 - (tp + 2), 13);
  lines(shadow, {{0, 0}, {pp - 1, 0}, {pp - 1, 15}, {tp - 1, 15}, {tp - 1, 1}, {tp, 1}, {tp, 15}});
  lines(highlight, {{tp, 16}, {pp, 16}});
  lines(highlight, {{tp + 1, 14}, {tp + 1, 1}, {pp - 1, 1}});
  lines(window, {{0, 16}, {tp, 16}});
  lines(face, {{1, 15}, {tp - 1, 15}});
  lines(frame, {{0, 15}, {0, 1}, {tp - 1, 1}});
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(face));
  dc.DrawRectangle(-Origin().x, 17, GetClientSize().x, 2);
}

void TirkEditRulerBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  if (unit.factor == 0) return;
  dc.SetDeviceOrigin(Origin().x, Origin().y);
  DrawScaleFrame(dc);
  const int32_t w = TextWidth(), p = PageEnd();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
  const auto ticks = [&](int32_t step, int y0, int y1) {
    if (step <= 0) return;
    for (int32_t x = step; x < p; x += step) {
      if (x == w || (unit.largeStep > 0 && x % unit.largeStep == 0)) continue;
      dc.DrawLine(PixelX(x), y0, PixelX(x), y1);
    }
  };
  ticks(unit.smallStep, 7, 9);
  ticks(unit.mediumStep, 6, 11);
  wxFont numbers = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  numbers.SetPixelSize(wxSize(0, 8));
  dc.SetFont(numbers);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (unit.largeStep > 0)
    for (int32_t x = unit.largeStep; x < p; x += unit.largeStep) {
      if (x == w) continue;
      const wxString text = wxString::Format("%d", x / unit.factor);
      const wxSize size = dc.GetTextExtent(text);
      dc.DrawText(text, PixelX(x) - size.x / 2, 8 - size.y / 2);
    }
  int32_t last = 0;
  for (CTabRulerItem& t : tabMarkers) {
    t.Draw(dc);
    last = std::max(last, t.position);
  }
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  for (int32_t x = last - last % kDefaultTab + kDefaultTab; x < w; x += kDefaultTab)
    dc.DrawLine(PixelX(x), 16, PixelX(x), 18);
  leftIndentMarker.Draw(dc);
  firstLineMarker.Draw(dc);
  rightIndentMarker.Draw(dc);
}

void TirkEditRulerBar::StartDrag(const wxPoint& client, int button) {
  const wxPoint p(client.x + scrollX - leftInset, client.y - kTopInset);
  dragItem = nullptr;
  CRulerItem* hit = nullptr;
  if (leftIndentMarker.HitTest(p))
    hit = &leftIndentMarker;
  else if (firstLineMarker.HitTest(p))
    hit = &firstLineMarker;
  else if (rightIndentMarker.HitTest(p))
    hit = &rightIndentMarker;
  else
    for (CTabRulerItem& t : tabMarkers)
      if (t.HitTest(p)) {
        hit = &t;
        break;
      }
  if (hit && button != 1) return;
  if (!hit) {
    for (CTabRulerItem& t : tabMarkers)
      if (t.position == 0) {
        hit = &t;
        break;
      }
    if (!hit) return;
    hit->SetAlignment(button == 1 ? 0 : button == 2 ? 2 : 6);
  }
  dragItem = hit;
  if (!HasCapture()) CaptureMouse();
  m_captured = true;
  hit->SetTracking(true);
  if (hit == &leftIndentMarker || hit == &firstLineMarker)
    hit->SetLimits(0, rightIndentMarker.position);
  else if (hit == &rightIndentMarker)
    hit->SetLimits(std::max(leftIndentMarker.position, firstLineMarker.position), PageEnd());
  else
    hit->SetLimits(0, PageEnd());
  TrackMouse(client);
  Update();
}

void TirkEditRulerBar::TrackMouse(const wxPoint& client) {
  if (!dragItem) return;
  const wxPoint p(client.x + scrollX - leftInset, client.y - kTopInset);
  const bool onRuler = p.x >= 0 && p.y >= 0 && p.x < PixelX(PageEnd()) && p.y < kBodyHeight;
  dragItem->DragTo(Snap(TwipsAt(client.x)), onRuler);
}

void TirkEditRulerBar::FinishDrag() {
  TirkEditView* view = GetEditView();
  if (dragItem) dragItem->SetTracking(false);
  if (HasCapture()) ReleaseMouse();
  m_captured = false;
  if (view && dragItem) {
    RichParaFormat pf = view->GetParaFormat();
    FillParaFormat(pf);
    view->SetParaFormat(pf);
  }
  dragItem = nullptr;
}

void TirkEditRulerBar::FillParaFormat(RichParaFormat& pf) {
  pf.mask = RichParaFormat::kMaskStartIndent | RichParaFormat::kMaskRightIndent | RichParaFormat::kMaskOffset |
            RichParaFormat::kMaskTabStops;
  pf.startIndent = firstLineMarker.position;
  pf.offset = leftIndentMarker.position - firstLineMarker.position;
  pf.rightIndent = PageEnd() - (pageMargins[2] + rightIndentMarker.position);
  pf.tabCount = 0;
  for (int i = 0; i < kTabs; ++i)
    for (int j = i + 1; j < kTabs; ++j)
      if (tabMarkers[j].position < tabMarkers[i].position) {
        const int32_t p = tabMarkers[i].position, a = tabMarkers[i].GetAlignment();
        tabMarkers[i].SetPosition(tabMarkers[j].position);
        tabMarkers[i].SetAlignment(tabMarkers[j].GetAlignment());
        tabMarkers[j].SetPosition(p);
        tabMarkers[j].SetAlignment(a);
      }
  std::vector<std::pair<int32_t, int32_t>> kept;
  int32_t last = 0;
  for (CTabRulerItem& t : tabMarkers) {
    if (t.position == last) continue;
    last = t.position;
    kept.emplace_back(t.position, t.GetAlignment());
    pf.tabs[pf.tabCount++] = (t.position & 0x00FFFFFF) | (TabKindOfAlignment(t.GetAlignment()) << 24);
  }
  for (int i = 0; i < kTabs; ++i) {
    if (static_cast<std::size_t>(i) < kept.size()) {
      tabMarkers[i].SetPosition(kept[i].first);
      tabMarkers[i].SetAlignment(kept[i].second);
    } else {
      tabMarkers[i].SetPosition(0);
    }
  }
}

void TirkEditRulerBar::OnMouse(wxMouseEvent& e) {
  const wxPoint at = e.GetPosition();
  if (e.LeftDown()) {
    StartDrag(at, 1);
  } else if (e.RightDown() || e.MiddleDown()) {
    StartDrag(at, e.RightDown() ? 2 : 4);
    if (m_captured) {
      TrackMouse(at);
      FinishDrag();
    }
  } else if (e.Dragging() && m_captured) {
    TrackMouse(at);
    Update();
  } else if (e.LeftUp() && m_captured) {
    TrackMouse(at);
    FinishDrag();
  }
  e.Skip();
}
