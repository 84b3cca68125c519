// The section faces over the rendered frame. The GL canvas covers the
// drawing view's own output, so the cache is replayed into a picture of the
// viewport's size, which the surface lays over the frame before it is shown:
// the pixels the replay left untouched stay transparent.

#include "graphics/realtime/Ogl3D.h"

#include "geom/Box.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/realtime/SectionOverlay.h"

#include <cstdint>
#include <vector>

namespace {

// A colour no palette entry of the program has: what keeps it shows the frame.
constexpr uint32_t kUntouched = 0x010203;

}  // namespace

void Ogl3D::DrawSectionOverlay() {
  const SectionCacheState cache = SectionCacheInfo();
  const int32_t w = viewport[2], h = viewport[3];
  if (!surface || cache.enabled == 0 || cache.records == 0 || w <= 0 || h <= 0) return;
  RasterCanvas canvas(w, h);
  canvas.Clear(kUntouched);
  {
    DcOutput output;
    output.AttachDC(&canvas);
    output.SetDeviceRect(0, 0, w, h);
    output.SetWindow(Box(window[0], window[1], window[2], window[3]));
    DrawSectionCache(output);
    output.DetachDC();
  }
  // Rows of the picture run downwards, those of the frame upwards.
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  bool any = false;
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* row = canvas.Pixels() + static_cast<size_t>(y) * w;
    uint8_t* out = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];
    for (int32_t x = 0; x < w; ++x, out += 4) {
      const uint32_t p = row[x] & 0xFFFFFF;
      out[0] = static_cast<uint8_t>(p >> 16);
      out[1] = static_cast<uint8_t>(p >> 8);
      out[2] = static_cast<uint8_t>(p);
      out[3] = p == kUntouched ? 0 : 255;
      any = any || p != kUntouched;
    }
  }
  if (any) surface->DrawOverlay(rgba.data(), viewport[0], viewport[1], w, h);
}
