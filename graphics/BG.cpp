#include "graphics/BG.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <strings.h>
#include <utility>

#include "app/DebugLog.h"
#include "app/ErrorReport.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/MPic32.h"
#include "graphics/RasterCanvas.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/dib.h"

namespace {

constexpr int32_t kKindPicture = 3;
constexpr int kMsgNoMemory = 10093;

struct Pictures {
  std::unique_ptr<MPic32> file;
  std::string fileName;
  std::unique_ptr<MPic32> cached;
  double cachedBox[4] = {0, 0, -1.0, 0};
  uint8_t cachedColour[3] = {0, 0, 0};
};
Pictures& Shared() {
  static Pictures p;
  return p;
}

void DropCache() {
  Shared().cached.reset();
  const double none[4] = {0, 0, -1.0, 0};
  std::copy(none, none + 4, Shared().cachedBox);
}

bool HasPicture() { return Shared().file && Shared().file->Bits() != nullptr && Shared().file->Width() > 0; }

int32_t Par(int32_t id) { return GetDrawServices().GetParInt(id); }

struct Colour {
  uint8_t r = 0, g = 0, b = 0;
};
Colour ParColour() {
  auto byte = [](int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  return {byte(Par(kParBackgroundRed)), byte(Par(kParBackgroundGreen)), byte(Par(kParBackgroundBlue))};
}
Colour BackgroundColour() { return Par(kParBackgroundKind) > 1 ? ParColour() : Colour{}; }

uint8_t* PixelAt(MPic32& p, int x, int y) { return p.Bits() + (static_cast<size_t>(y) * p.Width() + x) * 4; }

// The pixel ranges and steps that map the part of the picture's rectangle
// R lying inside the world box W onto a target picture covering box.
struct Mapping {
  bool overlap = false;
  int sx0 = 0, sy0 = 0, dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
  double fx = 0, fy = 0;
};
Mapping MapPicture(const double r[4], const double w[4], const double box[4], int targetW, int targetH) {
  Mapping m;
  if (w[0] >= r[2] || r[0] >= w[2] || w[1] >= r[3] || r[1] >= w[3]) return m;
  const double i[4] = {std::max(r[0], w[0]), std::max(r[1], w[1]), std::min(r[2], w[2]), std::min(r[3], w[3])};
  const MPic32& src = *Shared().file;
  const double rw = r[2] - r[0], rh = r[3] - r[1];
  m.sx0 = static_cast<int>((i[0] - r[0]) / rw * src.Width());
  const int sx1 = static_cast<int>((i[2] - r[0]) / rw * src.Width());
  m.sy0 = static_cast<int>((i[1] - r[1]) / rh * src.Height());
  const int sy1 = static_cast<int>((i[3] - r[1]) / rh * src.Height());
  const double bw = box[2] - box[0], bh = box[3] - box[1];
  m.dx0 = static_cast<int>((std::max(i[0], box[0]) - box[0]) / bw * targetW);
  m.dx1 = static_cast<int>((std::min(i[2], box[2]) - box[0]) / bw * targetW);
  m.dy0 = static_cast<int>((std::max(i[1], box[1]) - box[1]) / bh * targetH);
  m.dy1 = static_cast<int>((std::min(i[3], box[3]) - box[1]) / bh * targetH);
  m.dx0 = std::clamp(m.dx0, 0, targetW);
  m.dx1 = std::clamp(m.dx1, 0, targetW);
  m.dy0 = std::clamp(m.dy0, 0, targetH);
  m.dy1 = std::clamp(m.dy1, 0, targetH);
  if (m.dx1 <= m.dx0 || m.dy1 <= m.dy0) return m;
  m.fx = static_cast<double>(sx1 - m.sx0) / (m.dx1 - m.dx0);
  m.fy = static_cast<double>(sy1 - m.sy0) / (m.dy1 - m.dy0);
  m.overlap = true;
  return m;
}

// The source pixel for target pixel (x, y) inside the mapped range.
const uint8_t* SourcePixel(const Mapping& m, int x, int y) {
  MPic32& src = *Shared().file;
  const int sx = std::clamp(m.sx0 + static_cast<int>((x - m.dx0) * m.fx), 0, src.Width() - 1);
  const int sy = std::clamp(m.sy0 + static_cast<int>((y - m.dy0) * m.fy), 0, src.Height() - 1);
  return PixelAt(src, sx, sy);
}

void WorldWindow(const GraphikOutput* out, double w[4]) {
  const Box& b = out->Window();
  w[0] = b.xmin;
  w[1] = b.ymin;
  w[2] = b.xmax;
  w[3] = b.ymax;
}

}  // namespace

BG::BG() { DropCache(); }

BG::~BG() { Reset(); }

void BG::Reset() {
  Shared().file.reset();
  Shared().fileName.clear();
  DropCache();
  corner1[0] = corner1[1] = corner2[0] = corner2[1] = 0;
  mode = 0;
  scale[0] = scale[1] = 1.0;
}

int BG::LoadPicture(const std::string& path) {
  Pictures& s = Shared();
  if (!s.file) s.file = std::make_unique<MPic32>();
  if (!s.fileName.empty() && strcasecmp(s.fileName.c_str(), path.c_str()) == 0 && HasPicture()) return 1;
  DropCache();
  s.fileName.clear();
  const uint32_t message = s.file->Load(path.c_str(), 32);
  if (message == 0 && s.file->Bits() != nullptr) {
    s.fileName = path;
    return 1;
  }
  s.file = std::make_unique<MPic32>();
  SetPendingError(message != 0 ? static_cast<int>(message) : kMsgNoMemory, 0, path);
  return 0;
}

void BG::DerivedRect(const GraphikOutput* out, double r[4]) const {
  if (mode == 1 || out == nullptr) {
    r[0] = corner1[0];
    r[1] = corner1[1];
    r[2] = corner2[0];
    r[3] = corner2[1];
    return;
  }
  const int w = HasPicture() ? Shared().file->Width() : 0, h = HasPicture() ? Shared().file->Height() : 0;
  const int32_t x = static_cast<int32_t>(corner1[0]), y = static_cast<int32_t>(corner1[1]);
  const int32_t d1[2] = {x, y};
  const int32_t d2[2] = {x + static_cast<int32_t>(w * scale[0]), y + static_cast<int32_t>(h * scale[1])};
  out->WorldFromDevice(d1, r);
  out->WorldFromDevice(d2, r + 2);
}

int BG::Place(GraphikOutput* out, double x, double y, int newMode) {
  corner1[0] = corner2[0] = x;
  corner1[1] = corner2[1] = y;
  mode = newMode;
  if (newMode != 0 && HasPicture() && out) {
    const int w = Shared().file->Width(), h = Shared().file->Height();
    const int32_t d1[2] = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    const int32_t d2[2] = {static_cast<int32_t>(x + w), static_cast<int32_t>(y + h)};
    out->WorldFromDevice(d1, corner1);
    out->WorldFromDevice(d2, corner2);
  }
  return 1;
}

void BG::Move(GraphikOutput* out, double x1, double y1, double x2, double y2, int newMode) {
  double d[2] = {x2 - x1, y2 - y1};
  if (newMode == 0 && out) {
    const double p1[2] = {x1, y1}, p2[2] = {x2, y2};
    double q1[2], q2[2];
    out->DeviceFromWorldExact(p1, q1);
    out->DeviceFromWorldExact(p2, q2);
    d[0] = q2[0] - q1[0];
    d[1] = q2[1] - q1[1];
  }
  if (mode != newMode && out) {
    if (mode == 1) {
      double q1[2], q2[2];
      out->DeviceFromWorldExact(corner1, q1);
      out->DeviceFromWorldExact(corner2, q2);
      if (HasPicture()) {
        scale[0] = (q2[0] - q1[0]) / Shared().file->Width();
        scale[1] = (q2[1] - q1[1]) / Shared().file->Height();
      }
      corner1[0] = q1[0];
      corner1[1] = q1[1];
      corner2[0] = q2[0];
      corner2[1] = q2[1];
    } else {
      double r[4];
      DerivedRect(out, r);
      corner1[0] = r[0];
      corner1[1] = r[1];
      corner2[0] = r[2];
      corner2[1] = r[3];
    }
  }
  corner1[0] += d[0];
  corner1[1] += d[1];
  mode = newMode;
  if (mode == 1) {
    corner2[0] += d[0];
    corner2[1] += d[1];
  } else {
    corner2[0] = corner1[0];
    corner2[1] = corner1[1];
  }
  DropCache();
}

void BG::SetScale(double sx, double sy) {
  if (mode == 1 && HasPicture()) {
    corner2[0] = corner1[0] + (corner2[0] - corner1[0]) * sx;
    corner2[1] = corner1[1] + (corner2[1] - corner1[1]) * sy;
  }
  scale[0] = sx;
  scale[1] = sy;
  DropCache();
}

void BG::GetScale(double* sx, double* sy) const {
  *sx = scale[0];
  *sy = scale[1];
}

void BG::Set(double x1, double y1, double x2, double y2, int newMode) {
  corner1[0] = x1;
  corner1[1] = y1;
  corner2[0] = x2;
  corner2[1] = y2;
  mode = newMode;
  DropCache();
}

void BG::GetRect(double p1[2], double p2[2], int* outMode) const {
  p1[0] = corner1[0];
  p1[1] = corner1[1];
  p2[0] = corner2[0];
  p2[1] = corner2[1];
  if (mode == 0 && HasPicture()) {
    p2[0] = p1[0] + Shared().file->Width() * scale[0];
    p2[1] = p1[1] + Shared().file->Height() * scale[1];
  }
  *outMode = mode;
}

int BG::Paint(GraphikOutput* out) {
  RasterCanvas* dc = out ? out->GetDC() : nullptr;
  if (!dc) return 0;
  const RasterCanvas::Rect clip = dc->GetClipBox();
  const Colour c = BackgroundColour();
  const RasterCanvas::Brush previous = dc->SelectBrush({false, RGB(c.r, c.g, c.b)});
  dc->PatBlt(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, PATCOPY);
  dc->SelectBrush(previous);
  if (HasPicture() && Par(kParBackgroundKind) == kKindPicture) {
    const MPic32& p = *Shared().file;
    BITMAPINFOHEADER header{};
    InitDibHeader(&header, p.Width(), p.Height(), p.BitCount());
    double r[4];
    DerivedRect(out, r);
    out->DrawPicture(r[0], r[1], r[2], r[3], reinterpret_cast<const BITMAPINFO*>(&header), p.Bits(), SRCCOPY, nullptr);
  }
  return 1;
}

void BG::RenderPicture(GraphikOutput* out, const double box[4], MPic32* picture) {
  if (!out || !out->GetDC() || !picture || !picture->Bits()) return;
  const Colour c = ParColour();
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x) {
      uint8_t* px = PixelAt(*picture, x, y);
      px[0] = c.b;
      px[1] = c.g;
      px[2] = c.r;
      px[3] = 255;
    }
  if (!HasPicture()) return;
  double r[4], w[4];
  DerivedRect(out, r);
  WorldWindow(out, w);
  const Mapping m = MapPicture(r, w, box, picture->Width(), picture->Height());
  if (!m.overlap) return;
  for (int y = m.dy0; y < m.dy1; ++y)
    for (int x = m.dx0; x < m.dx1; ++x) {
      const uint8_t* s = SourcePixel(m, x, y);
      uint8_t* px = PixelAt(*picture, x, y);
      px[0] = s[0];
      px[1] = s[1];
      px[2] = s[2];
      px[3] = 255;
    }
}

void BG::GetPicture(GraphikOutput* out, MPic32** picture, int* changed) {
  *picture = nullptr;
  *changed = 0;
  RasterCanvas* dc = out ? out->GetDC() : nullptr;
  if (!dc) return;
  Pictures& s = Shared();
  double w[4];
  WorldWindow(out, w);
  const Colour c = ParColour();
  if (s.cached && s.cached->Width() == dc->Width() && s.cached->Height() == dc->Height() &&
      std::equal(w, w + 4, s.cachedBox) && s.cachedColour[0] == c.r && s.cachedColour[1] == c.g &&
      s.cachedColour[2] == c.b) {
    *picture = s.cached.get();
    return;
  }
  *changed = 1;
  if (!s.cached) s.cached = std::make_unique<MPic32>();
  if (s.cached->Create(dc->Width(), dc->Height()) == 0) {
    DebugLog("Create nicht OK!\n");
    DropCache();
    return;
  }
  std::copy(w, w + 4, s.cachedBox);
  RenderPicture(out, w, s.cached.get());
  s.cachedColour[0] = c.r;
  s.cachedColour[1] = c.g;
  s.cachedColour[2] = c.b;
  *picture = s.cached.get();
}

void BG::FillTransparent(GraphikOutput* out, const double box[4], MPic32* picture) {
  if (!out || !out->GetDC() || !picture || !picture->Bits()) return;
  const Colour c = BackgroundColour();
  Mapping m;
  if (Par(kParBackgroundKind) == kKindPicture && HasPicture()) {
    double r[4];
    DerivedRect(out, r);
    m = MapPicture(r, box, box, picture->Width(), picture->Height());
  }
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x) {
      uint8_t* px = PixelAt(*picture, x, y);
      if (px[3] != 0) continue;
      if (m.overlap && x >= m.dx0 && x < m.dx1 && y >= m.dy0 && y < m.dy1) {
        const uint8_t* s = SourcePixel(m, x, y);
        px[0] = s[0];
        px[1] = s[1];
        px[2] = s[2];
      } else {
        px[0] = c.b;
        px[1] = c.g;
        px[2] = c.r;
      }
      px[3] = 255;
    }
}

BG& CurrentBackground() {
  static BG background;
  return background;
}

int BGGetPlacement(double* a, double* b, double* c, double* d, int* outMode) {
  const BG& bg = CurrentBackground();
  *a = bg.corner1[0];
  *b = bg.corner1[1];
  if (bg.mode == 1) {
    *c = bg.corner2[0];
    *d = bg.corner2[1];
  } else {
    *c = bg.scale[0];
    *d = bg.scale[1];
  }
  *outMode = bg.mode == 1 ? 1 : 0;
  return *outMode;
}

int BGSetPlacement(double* a, double* b, double* c, double* d, int* inMode) {
  BG& bg = CurrentBackground();
  if (*inMode == 1) {
    bg.scale[0] = bg.scale[1] = 1.0;
    bg.Set(*a, *b, *c, *d, 1);
  } else if (std::fabs(*a - *c) <= 1e-6 && std::fabs(*b - *d) <= 1e-6) {
    bg.scale[0] = bg.scale[1] = 1.0;
    bg.Set(*a, *b, *c, *d, 0);
  } else {
    bg.Set(*a, *b, *a, *b, 0);
    bg.scale[0] = *c;
    bg.scale[1] = *d;
  }
  SetParDouble(kParBackgroundScaleX, bg.scale[0]);
  SetParDouble(kParBackgroundScaleY, bg.scale[1]);
  return bg.mode;
}
