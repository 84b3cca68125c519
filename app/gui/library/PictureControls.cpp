#include "app/gui/library/PictureControls.h"

#include "app/gui/CanvasImage.h"
#include "geom/Box.h"
#include "graphics/PreviewOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/library/PictureControls.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace {

class MacroOutput : public SymbolPreviewOutput {
 public:
  explicit MacroOutput(const std::string& path) : m_path(path) {}
  void DrawContent(GraphikOutput& output, const Box&) override { DrawMacroPicture(output, m_path); }

 private:
  const std::string& m_path;
};

class TextOutput : public PreviewOutput {
 public:
  explicit TextOutput(const Stil_Text& style) : m_style(style) {}
  void GetPictureBox(Box* out) override { *out = TextStylePreviewBox(); }
  void DrawContent(GraphikOutput& output, const Box&) override { DrawTextStylePreview(output, m_style); }

 private:
  const Stil_Text& m_style;
};

}  // namespace

PicturePaintControl::PicturePaintControl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &PicturePaintControl::OnPaint, this);
}

wxImage PicturePaintControl::Render() {
  const wxSize size = GetClientSize();
  RasterCanvas canvas(std::max(size.x, 1), std::max(size.y, 1));
  Paint(canvas);
  return CanvasToImage(canvas);
}

void PicturePaintControl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.DrawBitmap(wxBitmap(Render()), 0, 0);
}

void PreviewMakro::Paint(RasterCanvas& canvas) {
  MacroOutput output(path);
  output.DrawItem(canvas, canvas.Width(), canvas.Height());
}

void PreviewMipMap::Paint(RasterCanvas& canvas) { DrawMipMapPreview(canvas, m_path, m_show != 0); }

void PreviewText::Paint(RasterCanvas& canvas) {
  TextOutput output(style);
  output.DrawItem(canvas, canvas.Width(), canvas.Height());
}

wxImage RenderTextStyleSample(const Stil_Text& style, int width, int height) {
  RasterCanvas canvas(std::max(width, 1), std::max(height, 1));
  TextOutput output(style);
  output.DrawItem(canvas, canvas.Width(), canvas.Height());
  return CanvasToImage(canvas);
}
