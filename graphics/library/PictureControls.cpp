#include "graphics/library/PictureControls.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geom/Box.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/MPic32.h"
#include "graphics/RasterCanvas.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "platform/dib.h"
#include "params/Parameter.h"
#include "store/BinFile.h"
#include "styles/Stil_Text.h"

namespace {

struct Record {
  int code = 0, a = 0, b = 0;
};

Record ReadRecord(BinFile& file) {
  uint8_t bytes[3];
  file.ReadBytes(bytes, 3);
  return {bytes[0], bytes[1], bytes[2]};
}

}  // namespace

void DrawMacroPicture(GraphikOutput& output, const std::string& path) {
  output.SetLineColour(1);
  output.SetDrawMode(13);
  output.SetLineType(1);  // solid, one pixel
  output.SetFillColour(0);
  BinFile file(path, "rb", 1);
  if (!file.IsOpen()) return;
  try {
    char magic[4];
    file.ReadBytes(magic, 4);
    if (std::memcmp(magic, "M3E ", 4) != 0 && std::memcmp(magic, "M2E ", 4) != 0 && std::memcmp(magic, "MBE ", 4) != 0)
      return;
    file.ReadInt();
    const int32_t offset = file.ReadInt();
    if (offset <= 0) return;

    // The box: the pass ends once both corners were read (a corner given
    // again before that is overwritten).
    file.Seek(offset);
    double corner[2][2] = {{0, 0}, {0, 0}};
    bool seen[2] = {false, false};
    for (;;) {
      const Record r = ReadRecord(file);
      if (r.code == 1 || r.code == 2) {
        const int k = r.code - 1;
        corner[k][0] = r.a;
        corner[k][1] = r.b;
        seen[k] = true;
        if (seen[1 - k]) break;
      } else if (r.code < 3 || r.code > 5) {
        break;
      }
    }
    const double x0 = corner[0][0], y0 = corner[0][1], x1 = corner[1][0], y1 = corner[1][1];
    if (!(x1 > x0 && y1 > y0)) return;
    output.SetWindow(Box(x0, y0, x1, y1));
    const double s = output.GetScale();
    const Box& w = output.Window();
    const double origin[2] = {(x1 - w.xmax) / 2, (y1 - w.ymax) / 2};
    output.SetScale(s, origin);

    file.Seek(offset);
    Vektor2 current(0, 0);
    for (;;) {
      const Record r = ReadRecord(file);
      if (r.code == 1 || r.code == 2) continue;
      if (r.code == 3) {
        output.SetLineColour(r.a);
      } else if (r.code == 4) {
        current = Vektor2(r.a, r.b);
      } else if (r.code == 5) {
        const Vektor2 to(r.a, r.b);
        output.DrawLineP(current, to);
        current = to;
      } else {
        break;
      }
    }
  } catch (const BinFile::Error&) {
    // A short file: what was drawn stays.
  }
}

bool ReadFittingMipMapLevel(const std::string& path, int32_t width, int32_t height, MipMapLevel& level) {
  BinFile file(path, "rb", 1);
  if (!file.IsOpen()) return false;
  try {
    char magic[4];
    file.ReadBytes(magic, 4);
    if (std::memcmp(magic, "AMIP", 4) != 0) return false;
    const int32_t kind = file.ReadInt();
    if (kind >= 3) return false;
    int64_t w = file.ReadInt(), h = file.ReadInt();
    file.ReadDouble();
    file.ReadDouble();
    file.ReadInt();
    const int64_t bytes = kind == 1 ? 3 : 4;
    if (w <= 0 || h <= 0) return false;
    int64_t position = file.Tell();
    const int64_t size = file.SeekEnd();
    // The levels, largest first, until one fits; a level that lies beyond
    // the file's end cannot be read.
    while (w > width || h > height) {
      position += w * h * bytes;
      if (position > size) return false;
      w /= 2;
      h /= 2;
    }
    if (w <= 0 || h <= 0 || position + w * h * bytes > size) return false;
    file.Seek(position);
    const int32_t bitCount = kind == 1 ? 24 : 32;
    const int64_t row = DibRowBytes(static_cast<int>(w), bitCount);
    level.width = static_cast<int32_t>(w);
    level.height = static_cast<int32_t>(h);
    level.bitCount = bitCount;
    level.bits.assign(static_cast<std::size_t>(row * h), 0);
    for (int64_t y = 0; y < h; ++y)
      file.ReadBytes(level.bits.data() + y * row, static_cast<int>(w * bytes));
    return true;
  } catch (const BinFile::Error&) {
    return false;
  }
}

void DrawMipMapPreview(RasterCanvas& canvas, const std::string& path, bool show) {
  const int W = canvas.Width(), H = canvas.Height();
  if (!show || path.empty()) {
    canvas.Clear(0x808080);
    return;
  }
  canvas.Clear(0xFFFFFF);
  MipMapLevel level;
  if (!ReadFittingMipMapLevel(path, W, H, level)) return;
  BITMAPINFO info{};
  InitDibHeader(&info.bmiHeader, level.width, level.height, level.bitCount);
  canvas.StretchDIBits((W - level.width) / 2, (H - level.height) / 2, level.width, level.height, 0, 0, level.width,
                       level.height, level.bits.data(), &info, SRCCOPY);
}

Box TextStylePreviewBox() { return Box(-0.2, -0.5, 1.5, 1.5); }

void DrawTextStylePreview(GraphikOutput& output, const Stil_Text& style) {
  GraphikOutput* const previous = g_curOutput;
  g_curOutput = &output;
  int32_t colour = style.colour;
  if (colour == -2) {
    const Parameter* current = FindParameter(kParCurrentColour);
    colour = current ? current->GetInt() : 1;
  }
  if (colour < 1) colour = 1;
  output.SetLineColour(colour);
  output.SetDrawMode(13);
  output.SetLineType(1);
  output.SetFillColour(0);
  output.SetTextFont(style.font);
  static const char16_t kSample[] = u"Dazizodu";
  constexpr int kLength = 8;
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  const double c = std::cos(style.slant * kDegree);
  const double t = std::fabs(c) < 1e-6 ? 1.0 : std::tan(style.slant * kDegree);
  Vektor2 x(style.expansion, 0), y(t, 1);
  double spacing = style.spacing;
  TextStyle measure;
  measure.font = style.font;
  measure.align = 0;
  measure.flags = style.fontFlags;
  measure.SetAxes(x, y, spacing);
  Vektor2 cap[4], ext[4];
  TextLayout(Vektor2(0, 0), kLength, kSample, measure, cap, ext);
  const double width = ext[2].x - ext[0].x;
  if (width > 0) {
    const double k = output.Window().xmax / width;
    if (k < 1) {
      x = Vektor2(x.x * k, x.y * k);
      y = Vektor2(y.x * k, y.y * k);
      spacing *= k;
    }
  }
  output.SetTextFlags(style.fontFlags);
  output.SetTextAxes(x, y, spacing);
  output.DrawTextAt(Vektor2(0, 0), kLength, kSample);
  g_curOutput = previous;
}
