#include "app/gui/OwnerDrawnPreviews.h"

#include "app/gui/WxPicCodec.h"
#include "kernel/texture_map.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The structure picture of the last choice, kept across repaints and dialogs.
struct StructureCache {
  int32_t choice = 0;
  wxImage source;
  int loads = 0;
};
StructureCache g_structure;

// The item rectangle and one pixel to the right and down: what the fills cover.
wxRect Widened(const wxRect& r) { return wxRect(r.x, r.y, r.width + 1, r.height + 1); }

void Fill(wxDC& dc, const wxRect& r, const wxColour& c) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(c));
  dc.DrawRectangle(r);
}

void DrawLine(wxDC& dc, const wxRect& r, const wxString& text, const wxColour& c, int align) {
  dc.SetTextForeground(c);
  dc.DrawLabel(text, r, align | wxALIGN_CENTER_VERTICAL);
}

// The structure picture of a choice (2 to 7), loaded from the program's
// pictures with the picture codec's checks; a mid-grey tile when it is
// missing or the codec refuses it.
const wxImage& StructurePicture(int32_t choice) {
  if (choice != g_structure.choice || !g_structure.source.IsOk()) {
    const int32_t kind = choice >= 2 && choice <= 7 ? choice - 1 : 1;
    wxImage image;
    const std::string path = StrukturBitmapPath(kind);
    uint32_t error = 0;
    if (path.empty() || !LoadCheckedImage(path.c_str(), image, &error)) {
      image.Create(8, 8, false);
      image.SetRGB(wxRect(0, 0, 8, 8), 128, 128, 128);
    }
    g_structure.source = image;
    g_structure.choice = choice;
    ++g_structure.loads;
  }
  return g_structure.source;
}

}  // namespace

void DrawTransparencyPreview(wxDC& dc, const wxRect& rect, const wxString& text, int32_t transparency) {
  const auto g = static_cast<unsigned char>((25500 - 255 * transparency) / 100);
  const wxRect r = Widened(rect);
  // The platform's rectangle leaves out the widened pixel: the item is filled.
  Fill(dc, rect, wxColour(g, g, g));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawLine(dc, r, text, wxColour(255, g, g), wxALIGN_LEFT);
  DrawLine(dc, r, text, wxColour(255, 255, 255), wxALIGN_CENTER_HORIZONTAL);
  DrawLine(dc, r, text, wxColour(g, 255, g), wxALIGN_RIGHT);
}

void DrawReflectionPreview(wxDC& dc, const wxRect& rect, const wxString& text, int32_t reflection) {
  const auto g = static_cast<unsigned char>((255 * reflection) / 100);
  const wxRect r = Widened(rect);
  Fill(dc, rect, wxColour(g, g, g));
  const int half = (r.GetLeft() + r.GetLeft() + r.width) / 2;
  Fill(dc, wxRect(rect.x, rect.y, half - rect.x, rect.height), *wxWHITE);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawLine(dc, r, text, wxColour(255, 0, 0), wxALIGN_LEFT);
  wxString reversed;
  for (auto it = text.rbegin(); it != text.rend(); ++it) reversed += *it;
  DrawLine(dc, r, reversed, wxColour(g, 0, 0), wxALIGN_RIGHT);
}

double StructureSamplingStep(double scale) {
  const double q = 100.0 * scale;
  return q >= 1.0 ? 1.0 / std::sqrt(std::sqrt(q)) : 1.0 / std::max(q, 0.0001);
}

double StructureContrast(double depth) { return std::max(0.03, std::sqrt(4.0 * std::max(depth, 0.0))); }

wxImage StructureSample(const wxImage& source, int w, int h, double depth, double scale) {
  wxImage out(std::max(w, 1), std::max(h, 1), false);
  const int sw = source.GetWidth(), sh = source.GetHeight();
  if (sw <= 0 || sh <= 0) return out;
  const double f = StructureSamplingStep(scale);
  const double k = StructureContrast(depth);
  for (int y = 0; y < out.GetHeight(); ++y) {
    const int sy = static_cast<int>(static_cast<int64_t>(y * f) % sh);
    for (int x = 0; x < out.GetWidth(); ++x) {
      const int sx = static_cast<int>(static_cast<int64_t>(x * f) % sw);
      const int v = source.GetBlue(sx, sy);
      const int c = std::clamp(static_cast<int>((v - 128) * k), -128, 127) + 128;
      out.SetRGB(x, y, static_cast<unsigned char>(c), static_cast<unsigned char>(c), static_cast<unsigned char>(c));
    }
  }
  return out;
}

void DrawStructurePreview(wxDC& dc, const wxRect& rect, int32_t choice, double depth, double scale) {
  const wxRect r = Widened(rect);
  if (choice == 1) {
    Fill(dc, r, *wxWHITE);
    return;
  }
  dc.DrawBitmap(wxBitmap(StructureSample(StructurePicture(choice), r.width, r.height, depth, scale)), 0, 0);
}

int StructurePictureLoads() { return g_structure.loads; }
