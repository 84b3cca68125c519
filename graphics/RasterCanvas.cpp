#include "graphics/RasterCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr uint32_t kMask = 0x00FFFFFF;

// Dash patterns of the cosmetic pen styles in pixels: on, off, on, off, ...
struct DashPattern {
  int lengths[6];
  int count;
  int period;
};
constexpr DashPattern kDashes[5] = {
    {{1}, 1, 1},                  // solid
    {{18, 6}, 2, 24},             // dash
    {{3, 3}, 2, 6},               // dot
    {{9, 6, 3, 6}, 4, 24},        // dash-dot
    {{9, 3, 3, 3, 3, 3}, 6, 24},  // dash-dot-dot
};

bool DashOn(int style, int phase) {
  const DashPattern& d = kDashes[style];
  int p = phase % d.period;
  for (int i = 0; i < d.count; ++i) {
    if (p < d.lengths[i]) return (i & 1) == 0;
    p -= d.lengths[i];
  }
  return true;
}

uint32_t ApplyRop(int rop, uint32_t pen, uint32_t dst) {
  switch (rop) {
    case 13:
      return pen;
    case 7:
      return (pen ^ dst) & kMask;
    case 6:
      return ~dst & kMask;
    default: {
      const int t = (rop - 1) & 15;
      uint32_t r = 0;
      if (t & 1) r |= ~pen & ~dst;
      if (t & 2) r |= ~pen & dst;
      if (t & 4) r |= pen & ~dst;
      if (t & 8) r |= pen & dst;
      return r & kMask;
    }
  }
}

uint32_t FromQuad(const RGBQUAD& q) { return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue; }

int64_t CeilDiv(int64_t a, int64_t b) {
  // b > 0
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

}  // namespace

RasterCanvas::RasterCanvas() = default;

RasterCanvas::RasterCanvas(int width, int height) { Resize(width, height); }

void RasterCanvas::Resize(int width, int height) {
  Settle();
  m_width = std::max(0, width);
  m_height = std::max(0, height);
  m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, 0x00FFFFFF);
  // A region of the old size means nothing for the new one.
  m_state.region.reset();
  for (State& s : m_saved) s.region.reset();
}

uint32_t RasterCanvas::Pixel(int x, int y) const {
  Settle();
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void RasterCanvas::Clear(uint32_t rgb) {
  Settle();
  std::fill(m_pixels.begin(), m_pixels.end(), rgb & kMask);
}

RasterCanvas::Pen RasterCanvas::SelectPen(const Pen& pen) {
  const Pen previous = m_state.pen;
  m_state.pen = pen;
  return previous;
}

RasterCanvas::Brush RasterCanvas::SelectBrush(const Brush& brush) {
  const Brush previous = m_state.brush;
  m_state.brush = brush;
  return previous;
}

int RasterCanvas::SetROP2(int rop) {
  const int previous = m_state.rop;
  if (rop >= 1 && rop <= 16) m_state.rop = rop;
  return previous;
}

const RasterCanvas::Palette* RasterCanvas::SelectPalette(const Palette* palette) {
  const Palette* previous = m_state.palette;
  m_state.palette = palette;
  return previous;
}

int RasterCanvas::RealizePalette() { return m_state.palette ? 256 : 0; }

COLORREF RasterCanvas::SetBkColor(COLORREF colour) {
  const COLORREF previous = m_state.background;
  m_state.background = colour;
  return previous;
}

uint32_t RasterCanvas::Resolve(COLORREF c) const { return m_state.Resolve(c); }

uint32_t RasterCanvas::State::Resolve(COLORREF c) const {
  if ((c >> 24) == 1) {
    const int index = c & 0xFFFF;
    if (!palette || index > 255) return 0;
    return FromQuad(palette->entries[index]);
  }
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

int RasterCanvas::SaveDC() {
  m_saved.push_back(m_state);
  return static_cast<int>(m_saved.size());
}

bool RasterCanvas::RestoreDC(int level) {
  if (level < 0) level = static_cast<int>(m_saved.size()) + 1 + level;
  if (level < 1 || level > static_cast<int>(m_saved.size())) return false;
  m_state = m_saved[level - 1];
  m_saved.resize(level - 1);
  return true;
}

void RasterCanvas::SelectClipRect(const Rect* rect) {
  m_state.clipped = rect != nullptr;
  if (rect) m_state.clip = *rect;
}

RasterCanvas::Rect RasterCanvas::GetClipBox() const { return Clip(); }

RasterCanvas::Rect RasterCanvas::Clip() const { return m_state.ClipIn(m_width, m_height); }

RasterCanvas::Rect RasterCanvas::State::ClipIn(int width, int height) const {
  Rect r{0, 0, width, height};
  if (clipped) {
    r.left = std::max(r.left, clip.left);
    r.top = std::max(r.top, clip.top);
    r.right = std::min(r.right, clip.right);
    r.bottom = std::min(r.bottom, clip.bottom);
  }
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

void RasterCanvas::Plot(int x, int y, uint32_t colour) { Stroke().Plot(x, y, colour); }

void RasterCanvas::Stroker::Plot(int x, int y, uint32_t colour) {
  if (!state.InRegion(width, height, x, y)) return;
  uint32_t& p = pixels[static_cast<std::size_t>(y) * width + x];
  p = ApplyRop(state.rop, colour, p);
}

void RasterCanvas::Span(int y, int x1, int x2, uint32_t colour) {
  if (m_state.region) {
    // The runs of the row that the region lets through.
    const uint8_t* inside = m_state.region->data() + static_cast<std::size_t>(y) * m_width;
    for (int x = x1; x <= x2;) {
      while (x <= x2 && !inside[x]) ++x;
      int last = x;
      while (last + 1 <= x2 && inside[last + 1]) ++last;
      if (x <= x2) SpanUnclipped(y, x, last, colour);
      x = last + 1;
    }
    return;
  }
  SpanUnclipped(y, x1, x2, colour);
}

void RasterCanvas::SpanUnclipped(int y, int x1, int x2, uint32_t colour) {
  uint32_t* row = m_pixels.data() + static_cast<std::size_t>(y) * m_width;
  const int rop = m_state.rop;
  if (rop == 13) {
    std::fill(row + x1, row + x2 + 1, colour);
  } else if (rop == 7) {
    for (int x = x1; x <= x2; ++x) row[x] ^= colour;
  } else if (rop == 6) {
    for (int x = x1; x <= x2; ++x) row[x] = ~row[x] & kMask;
  } else {
    for (int x = x1; x <= x2; ++x) row[x] = ApplyRop(rop, colour, row[x]);
  }
}

bool RasterCanvas::State::SolidCopy() const { return pen.style == kSolid && rop == 13 && !region; }

bool RasterCanvas::State::PenOn() const { return pen.style != kNull && rop != 11; }

bool RasterCanvas::State::DashAt(int phase) const {
  if (pen.style == kSolid) return true;
  if (pen.style != kUserStyle) return pen.style > kSolid && pen.style < kNull ? DashOn(pen.style, phase) : true;
  const int n = std::clamp(pen.userCount, 0, static_cast<int>(pen.user.size()));
  int64_t period = 0;
  for (int i = 0; i < n; ++i) period += pen.user[static_cast<std::size_t>(i)];
  if (period <= 0) return true;
  int64_t p = phase % period;
  for (int i = 0; i < n; ++i) {
    if (p < pen.user[static_cast<std::size_t>(i)]) return (i & 1) == 0;
    p -= pen.user[static_cast<std::size_t>(i)];
  }
  return true;
}

void RasterCanvas::MoveTo(int x, int y) {
  m_state.position = {x, y};
  m_dashPhase = 0;
  m_phaseAhead = false;
}

void RasterCanvas::LineTo(int x, int y) {
  Settle();
  Stroke().Line(m_state.position.x, m_state.position.y, x, y);
  m_state.position = {x, y};
}

// Bresenham from (x0, y0) up to but without (x1, y1). The minor coordinate
// of step i is the rounded exact value, so a clipped line keeps the pixels
// of the whole one: the clip only chooses the range of steps.
void RasterCanvas::Stroker::Line(int x0, int y0, int x1, int y1) {
  const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const int64_t steps = std::max(adx, ady);
  if (steps == 0 || !state.PenOn()) {
    dashPhase += static_cast<int>(steps);
    return;
  }
  if (steps == 1) {
    // One step: the start pixel where the clip holds it (the end pixel a
    // line of a batch gets is such a step).
    const Rect c = state.ClipIn(width, height);
    if (x0 >= c.left && x0 < c.right && y0 >= c.top && y0 < c.bottom) {
      const uint32_t colour = state.Resolve(state.pen.colour);
      if (state.SolidCopy())
        pixels[static_cast<std::size_t>(y0) * width + x0] = colour;
      else if (state.DashAt(dashPhase))
        Plot(x0, y0, colour);
    }
    ++dashPhase;
    return;
  }
  const bool xMajor = adx >= ady;
  const int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const int64_t sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t aMajor = xMajor ? adx : ady, aMinor = xMajor ? ady : adx;
  const Rect c = state.ClipIn(width, height);
  const int64_t majLo = xMajor ? c.left : c.top, majHi = (xMajor ? c.right : c.bottom) - 1;
  const int64_t minLo = xMajor ? c.top : c.left, minHi = (xMajor ? c.bottom : c.right) - 1;
  if (majHi < majLo || minHi < minLo) {
    dashPhase += static_cast<int>(steps);
    return;
  }
  // Steps whose major coordinate lies in the clip: all of them when both
  // ends lie in it.
  int64_t s0 = 0, s1 = steps - 1;
  auto inClip = [&c](int x, int y) { return x >= c.left && x < c.right && y >= c.top && y < c.bottom; };
  if (!inClip(x0, y0) || !inClip(x1, y1)) {
    auto limitMajor = [&](int64_t lo, int64_t hi) {
      // major0 + sMajor * i in [lo, hi]
      int64_t a = sMajor > 0 ? lo - major0 : major0 - hi;
      int64_t b = sMajor > 0 ? hi - major0 : major0 - lo;
      s0 = std::max(s0, a);
      s1 = std::min(s1, b);
    };
    limitMajor(majLo, majHi);
    // Minor offset k(i) = floor((2 i aMinor + aMajor) / (2 aMajor)) grows with i.
    if (aMinor > 0) {
      const int64_t kLo = sMinor > 0 ? minLo - minor0 : minor0 - minHi;
      const int64_t kHi = sMinor > 0 ? minHi - minor0 : minor0 - minLo;
      // k(i) >= kLo  <=>  i >= ceil((2 kLo - 1) aMajor / (2 aMinor))
      s0 = std::max(s0, CeilDiv((2 * kLo - 1) * aMajor, 2 * aMinor));
      // k(i) <= kHi  <=>  i < (2 kHi + 1) aMajor / (2 aMinor)
      s1 = std::min(s1, CeilDiv((2 * kHi + 1) * aMajor, 2 * aMinor) - 1);
    } else if (minor0 < minLo || minor0 > minHi) {
      s1 = -1;
    }
  }
  const uint32_t colour = state.Resolve(state.pen.colour);
  if (s0 <= s1) {
    const int64_t twoMajor = 2 * aMajor, twoMinor = 2 * aMinor;
    int64_t minor = minor0, err = aMajor;
    if (s0 > 0) {
      const int64_t num = 2 * s0 * aMinor + aMajor;
      minor = minor0 + sMinor * (num / twoMajor);
      err = num % twoMajor;
    }
    int64_t major = major0 + sMajor * s0;
    int phase = dashPhase + static_cast<int>(s0);
    if (state.SolidCopy()) {
      // The common case, a solid pen copying its colour: the pixels are
      // written along the buffer without a per-pixel test.
      const int64_t stride = width;
      const int64_t majorStep = xMajor ? sMajor : sMajor * stride;
      const int64_t minorStep = xMajor ? sMinor * stride : sMinor;
      uint32_t* p = pixels + (xMajor ? minor * stride + major : major * stride + minor);
      for (int64_t i = s0; i <= s1; ++i) {
        *p = colour;
        p += majorStep;
        err += twoMinor;
        if (err >= twoMajor) {
          err -= twoMajor;
          p += minorStep;
        }
      }
      dashPhase += static_cast<int>(steps);
      return;
    }
    for (int64_t i = s0; i <= s1; ++i) {
      if (state.DashAt(phase)) {
        if (xMajor)
          Plot(static_cast<int>(major), static_cast<int>(minor), colour);
        else
          Plot(static_cast<int>(minor), static_cast<int>(major), colour);
      }
      ++phase;
      major += sMajor;
      err += twoMinor;
      if (err >= twoMajor) {
        err -= twoMajor;
        minor += sMinor;
      }
    }
  }
  dashPhase += static_cast<int>(steps);
}

void RasterCanvas::PolyDraw(const Point* points, const uint8_t* codes, int n) {
  ++m_polyDrawCalls;
  if (m_ahead && n > 0) {
    DrawAhead(points, codes, n);
    return;
  }
  Settle();
  for (int i = 0; i < n; ++i) {
    if ((codes[i] & 0x06) == kMoveTo)
      MoveTo(points[i].x, points[i].y);
    else
      LineTo(points[i].x, points[i].y);
  }
}

// ---- lines drawn ahead

// The one path in hand at a time: the state and dash phase it began with,
// its points, and the palette's colours as they were when it was handed
// over.
struct RasterCanvas::Ahead {
  std::mutex mutex;
  std::condition_variable changed;
  // A path is handed over and not yet drawn; read without the lock by the
  // waits that find nothing in hand.
  std::atomic<bool> busy = false;
  bool stop = false;
  State state;
  int dashPhase = 0;
  Palette palette{};
  std::vector<Point> points;
  std::vector<uint8_t> codes;
  std::thread thread;
};

RasterCanvas::~RasterCanvas() { SetDrawAhead(false); }

void RasterCanvas::SetDrawAhead(bool on) {
  if (on == (m_ahead != nullptr)) return;
  if (on) {
    m_ahead = std::make_unique<Ahead>();
    try {
      m_ahead->thread = std::thread([this] { DrawAheadLoop(); });
    } catch (const std::system_error&) {
      // No thread to be had: the lines are drawn at once.
      m_ahead.reset();
    }
    return;
  }
  {
    std::lock_guard lock(m_ahead->mutex);
    m_ahead->stop = true;
  }
  m_ahead->changed.notify_all();
  m_ahead->thread.join();
  if (m_phaseAhead) m_dashPhase = m_ahead->dashPhase;
  m_phaseAhead = false;
  m_ahead.reset();
}

void RasterCanvas::Settle() const {
  if (!m_ahead || !m_ahead->busy.load(std::memory_order_acquire)) return;
  std::unique_lock lock(m_ahead->mutex);
  m_ahead->changed.wait(lock, [this] { return !m_ahead->busy.load(std::memory_order_relaxed); });
}

void RasterCanvas::DrawAhead(const Point* points, const uint8_t* codes, int n) {
  Settle();
  Ahead& a = *m_ahead;
  // Not busy: the drawing thread leaves the path alone until it is handed over.
  a.state = m_state;
  if (m_state.palette) {
    a.palette = *m_state.palette;
    a.state.palette = &a.palette;
  }
  // The dash phase runs on from where the last lines left it: from the
  // drawing thread's, unless a move began the pattern again since.
  if (!m_phaseAhead) a.dashPhase = m_dashPhase;
  m_phaseAhead = true;
  a.points.assign(points, points + n);
  a.codes.assign(codes, codes + n);
  m_state.position = points[n - 1];
  {
    std::lock_guard lock(a.mutex);
    a.busy.store(true, std::memory_order_relaxed);
  }
  a.changed.notify_all();
}

void RasterCanvas::DrawAheadLoop() {
  Ahead& a = *m_ahead;
  std::unique_lock lock(a.mutex);
  for (;;) {
    a.changed.wait(lock, [&a] { return a.busy || a.stop; });
    if (!a.busy.load(std::memory_order_relaxed)) return;
    lock.unlock();
    Stroker stroke{m_pixels.data(), m_width, m_height, a.state, a.dashPhase};
    Point& position = a.state.position;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
      const Point p = a.points[i];
      if ((a.codes[i] & 0x06) == kMoveTo)
        a.dashPhase = 0;
      else
        stroke.Line(position.x, position.y, p.x, p.y);
      position = p;
    }
    lock.lock();
    a.busy.store(false, std::memory_order_release);
    a.changed.notify_all();
  }
}

RasterCanvas::Stroker RasterCanvas::Stroke() {
  Settle();
  if (m_phaseAhead) {
    m_dashPhase = m_ahead->dashPhase;
    m_phaseAhead = false;
  }
  return Stroker{m_pixels.data(), m_width, m_height, m_state, m_dashPhase};
}

void RasterCanvas::SetPixel(int x, int y, COLORREF colour) {
  Settle();
  const Rect c = Clip();
  if (x < c.left || y < c.top || x >= c.right || y >= c.bottom || !InClipRegion(x, y)) return;
  m_pixels[static_cast<std::size_t>(y) * m_width + x] = Resolve(colour);
}

void RasterCanvas::Outline(const Point* points, int n) {
  if (n < 1 || !m_state.PenOn()) return;
  MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < n; ++i) LineTo(points[i].x, points[i].y);
  LineTo(points[0].x, points[0].y);
}

template <class SpanFn>
void RasterCanvas::ScanPolygon(const Point* points, const int32_t* counts, int contours, const Rect& c, SpanFn&& span) {
  std::vector<EdgeStart>& pending = m_fillEdges;
  pending.clear();
  const Point* contour = points;
  for (int k = 0; k < contours; ++k) {
    const int n = std::max(0, counts[k]);
    for (int i = 0; i < n; ++i) {
      Point a = contour[i], b = contour[i + 1 < n ? i + 1 : 0];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      // Rows whose centre y + 0.5 lies in [a.y, b.y).
      const int yStart = std::max(a.y, c.top);
      const int yEnd = std::min(b.y - 1, c.bottom - 1);
      if (yStart > yEnd) continue;
      const double slope = double(b.x - a.x) / double(b.y - a.y);
      pending.push_back({yStart, {a.x + (yStart + 0.5 - a.y) * slope, slope, yEnd}});
    }
    contour += n;
  }
  if (pending.empty()) return;
  std::sort(pending.begin(), pending.end(), [](const EdgeStart& l, const EdgeStart& r) { return l.yStart < r.yStart; });
  std::vector<Edge>& active = m_fillActive;
  std::vector<double>& xs = m_fillCrossings;
  active.clear();
  std::size_t next = 0;
  int y = pending.front().yStart;
  auto ceilInt = [](double t) {
    int i = static_cast<int>(t);
    return i < t ? i + 1 : i;
  };
  // Pixels whose centre lies in [xa, xb).
  auto run = [&](double xa, double xb) {
    const int x1 = std::max(ceilInt(xa - 0.5), c.left);
    const int x2 = std::min(ceilInt(xb - 0.5) - 1, c.right - 1);
    if (x1 <= x2) span(y, x1, x2);
  };
  while (next < pending.size() || !active.empty()) {
    if (active.empty()) y = std::max(y, pending[next].yStart);
    while (next < pending.size() && pending[next].yStart == y) active.push_back(pending[next++].edge);
    if (active.size() == 2) {
      // The common case of a convex piece: no sorting.
      const double a = active[0].x, b = active[1].x;
      if (a < b)
        run(a, b);
      else
        run(b, a);
    } else {
      xs.clear();
      for (const Edge& e : active) xs.push_back(e.x);
      // Few crossings per row: insertion sort.
      for (std::size_t i = 1; i < xs.size(); ++i) {
        const double v = xs[i];
        std::size_t j = i;
        for (; j > 0 && xs[j - 1] > v; --j) xs[j] = xs[j - 1];
        xs[j] = v;
      }
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2) run(xs[i], xs[i + 1]);
    }
    ++y;
    bool ended = false;
    for (Edge& e : active) {
      e.x += e.slope;
      ended = ended || e.yEnd < y;
    }
    if (ended)
      active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge& e) { return e.yEnd < y; }),
                   active.end());
  }
}

void RasterCanvas::PolyPolygon(const Point* points, const int32_t* counts, int contours) {
  Settle();
  if (!m_state.brush.null) {
    const uint32_t colour = Resolve(m_state.brush.colour);
    ScanPolygon(points, counts, contours, Clip(), [&](int y, int x1, int x2) { Span(y, x1, x2, colour); });
  }
  const Point* contour = points;
  for (int k = 0; k < contours; ++k) {
    Outline(contour, std::max(0, counts[k]));
    contour += std::max(0, counts[k]);
  }
}

bool RasterCanvas::SelectClipPath(const Point* points, int n, int mode) {
  if (mode < kRgnAnd || mode > kRgnCopy) return false;
  const std::size_t size = static_cast<std::size_t>(m_width) * m_height;
  std::vector<uint8_t> path(size, 0);
  const int32_t count = std::max(0, n);
  if (points && count > 0)
    ScanPolygon(points, &count, 1, Rect{0, 0, m_width, m_height}, [&](int y, int x1, int x2) {
      uint8_t* row = path.data() + static_cast<std::size_t>(y) * m_width;
      std::fill(row + x1, row + x2 + 1, uint8_t{1});
    });
  if (mode != kRgnCopy) {
    // Without a region the whole buffer is the region combined with.
    const std::vector<uint8_t>* old = m_state.region.get();
    for (std::size_t i = 0; i < size; ++i) {
      const uint8_t a = old ? (*old)[i] : uint8_t{1}, b = path[i];
      switch (mode) {
        case kRgnAnd:
          path[i] = a & b;
          break;
        case kRgnOr:
          path[i] = a | b;
          break;
        case kRgnXor:
          path[i] = a ^ b;
          break;
        default:
          path[i] = a & !b;
          break;
      }
    }
  }
  m_state.region = std::make_shared<const std::vector<uint8_t>>(std::move(path));
  return true;
}

void RasterCanvas::RemoveClipRegion() { m_state.region.reset(); }

bool RasterCanvas::InClipRegion(int x, int y) const { return m_state.InRegion(m_width, m_height, x, y); }

bool RasterCanvas::State::InRegion(int width, int height, int x, int y) const {
  if (!region) return true;
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return (*region)[static_cast<std::size_t>(y) * width + x] != 0;
}

namespace {

// The inside of an ellipse box row by row: the first and last pixel of each
// row (first > last for none).
struct EllipseRows {
  int top = 0;
  std::vector<int> first, last;
  double cx = 0, cy = 0;
};

EllipseRows EllipseExtents(int left, int top, int right, int bottom) {
  EllipseRows rows;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const double a = (right - left) / 2.0, b = (bottom - top) / 2.0;
  rows.cx = (left + right) / 2.0;
  rows.cy = (top + bottom) / 2.0;
  rows.top = top;
  for (int y = top; y < bottom; ++y) {
    const double v = (y + 0.5 - rows.cy) / b;
    const double t = 1.0 - v * v;
    if (t < 0 || a <= 0) {
      rows.first.push_back(1);
      rows.last.push_back(0);
      continue;
    }
    const double half = a * std::sqrt(t);
    rows.first.push_back(static_cast<int>(std::ceil(rows.cx - half - 0.5)));
    rows.last.push_back(static_cast<int>(std::ceil(rows.cx + half - 0.5)) - 1);
  }
  return rows;
}

}  // namespace

void RasterCanvas::Ellipse(int left, int top, int right, int bottom) {
  Settle();
  const EllipseRows rows = EllipseExtents(left, top, right, bottom);
  const Rect c = Clip();
  if (!m_state.brush.null) {
    const uint32_t colour = Resolve(m_state.brush.colour);
    for (std::size_t i = 0; i < rows.first.size(); ++i) {
      const int y = rows.top + static_cast<int>(i);
      if (y < c.top || y >= c.bottom) continue;
      const int x1 = std::max(rows.first[i], c.left), x2 = std::min(rows.last[i], c.right - 1);
      if (x1 <= x2) Span(y, x1, x2, colour);
    }
  }
  const Point centre{(left + right) / 2, (top + bottom) / 2};
  Arc(left, top, right, bottom, centre.x + 1, centre.y, centre.x + 1, centre.y);
}

void RasterCanvas::Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  Settle();
  if (!m_state.PenOn()) return;
  const EllipseRows rows = EllipseExtents(left, top, right, bottom);
  const Rect c = Clip();
  const uint32_t colour = Resolve(m_state.pen.colour);
  const bool full = xs == xe && ys == ye;
  constexpr double kTwoPi = 6.283185307179586;
  auto angleOf = [&](double x, double y) {
    double a = std::atan2(rows.cy - y, x - rows.cx);  // rows grow downwards
    return a < 0 ? a + kTwoPi : a;
  };
  const double a0 = angleOf(xs, ys);
  double sweep = angleOf(xe, ye) - a0;
  if (sweep <= 0) sweep += kTwoPi;
  const int n = static_cast<int>(rows.first.size());
  auto inRow = [&](int i, int x) { return i >= 0 && i < n && rows.first[i] <= x && x <= rows.last[i]; };
  for (int i = 0; i < n; ++i) {
    const int y = rows.top + i;
    if (y < c.top || y >= c.bottom) continue;
    for (int x = rows.first[i]; x <= rows.last[i]; ++x) {
      // A pixel of the inside with a 4-neighbour outside is on the outline.
      const bool edge = x == rows.first[i] || x == rows.last[i] || !inRow(i - 1, x) || !inRow(i + 1, x);
      if (!edge) {
        // Skip the inner run up to the first pixel whose neighbours change.
        int stop = rows.last[i] - 1;
        if (i > 0) stop = std::min(stop, rows.last[i - 1]);
        if (i + 1 < n) stop = std::min(stop, rows.last[i + 1]);
        x = std::max(x, stop);
        continue;
      }
      if (x < c.left || x >= c.right) continue;
      if (!full) {
        double d = angleOf(x + 0.5, y + 0.5) - a0;
        if (d < 0) d += kTwoPi;
        if (d > sweep) continue;
      }
      Plot(x, y, colour);
    }
  }
}

void RasterCanvas::PatBlt(int x, int y, int w, int h, uint32_t rop) {
  Settle();
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  const Rect c = Clip();
  const int x1 = std::max(x, c.left), x2 = std::min(x + w, c.right) - 1;
  const int y1 = std::max(y, c.top), y2 = std::min(y + h, c.bottom) - 1;
  if (x1 > x2 || y1 > y2) return;
  const uint32_t colour = Resolve(m_state.brush.colour);
  const int savedRop = m_state.rop;
  m_state.rop = rop == DSTINVERT ? 6 : (rop == 0x005A0049 ? 7 : 13);
  if (m_state.rop == 13 && m_state.brush.null) {
    m_state.rop = savedRop;
    return;
  }
  for (int yy = y1; yy <= y2; ++yy) Span(yy, x1, x2, colour);
  m_state.rop = savedRop;
}

int RasterCanvas::StretchDIBits(int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                                const void* bits, const BITMAPINFO* info, uint32_t rop) {
  Settle();
  if (!bits || !info) return -1;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int depth = h.biBitCount;
  const int rowBytes = DibRowBytes(h.biWidth, depth);
  if (rowBytes == 0 || h.biCompression != 0 || h.biWidth <= 0 || h.biHeight == 0) return -1;
  if (wDst == 0 || hDst == 0 || wSrc <= 0 || hSrc <= 0) return 0;
  const int picHeight = std::abs(h.biHeight);
  const bool bottomUp = h.biHeight > 0;
  const auto* data = static_cast<const uint8_t*>(bits);
  const RGBQUAD* table = info->bmiColors;
  auto sourcePixel = [&](int sx, int sy) -> uint32_t {
    // sy counts from the bottom.
    const int row = bottomUp ? sy : picHeight - 1 - sy;
    const uint8_t* r = data + static_cast<std::size_t>(row) * rowBytes;
    switch (depth) {
      case 32:
        return (uint32_t(r[4 * sx + 2]) << 16) | (uint32_t(r[4 * sx + 1]) << 8) | r[4 * sx];
      case 24:
        return (uint32_t(r[3 * sx + 2]) << 16) | (uint32_t(r[3 * sx + 1]) << 8) | r[3 * sx];
      case 8:
        return FromQuad(table[r[sx]]);
      case 4:
        return FromQuad(table[(r[sx / 2] >> ((sx & 1) ? 0 : 4)) & 15]);
      default:
        return FromQuad(table[(r[sx / 8] >> (7 - (sx & 7))) & 1]);
    }
  };
  // Destination columns and rows as ranges; negative extents run backwards
  // from the corner.
  const int dx0 = wDst > 0 ? xDst : xDst + wDst + 1, dw = std::abs(wDst);
  const int dy0 = hDst > 0 ? yDst : yDst + hDst + 1, dh = std::abs(hDst);
  const Rect c = Clip();
  const int xa = std::max(dx0, c.left), xb = std::min(dx0 + dw, c.right);
  const int ya = std::max(dy0, c.top), yb = std::min(dy0 + dh, c.bottom);
  if (xa >= xb || ya >= yb) return hSrc;
  std::vector<int> columns(static_cast<std::size_t>(xb - xa));
  for (int x = xa; x < xb; ++x) {
    int i = x - dx0;
    if (wDst < 0) i = dw - 1 - i;
    int sx = xSrc + static_cast<int>((int64_t(2 * i + 1) * wSrc) / (2 * int64_t(dw)));
    columns[x - xa] = std::clamp(sx, 0, h.biWidth - 1);
  }
  const int blitRop = rop == SRCINVERT ? 7 : rop == SRCAND ? 9 : rop == SRCPAINT ? 15 : rop == DSTINVERT ? 6 : 13;
  for (int y = ya; y < yb; ++y) {
    int j = y - dy0;
    if (hDst < 0) j = dh - 1 - j;
    // Destination row j from the top shows source row j from the top of the
    // source rectangle.
    const int fromTop = static_cast<int>((int64_t(2 * j + 1) * hSrc) / (2 * int64_t(dh)));
    const int sy = std::clamp(ySrc + hSrc - 1 - fromTop, 0, picHeight - 1);
    uint32_t* row = m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    for (int x = xa; x < xb; ++x)
      if (InClipRegion(x, y)) row[x] = ApplyRop(blitRop, sourcePixel(columns[x - xa], sy), row[x]);
  }
  return hSrc;
}
