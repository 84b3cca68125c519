#include "graphics/Background.h"

#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/RasterCanvas.h"
#include "params/ParamIds.h"

void BG::PaintBackground(GraphikOutput* out) {
  if (!out) return;
  if (RasterCanvas* dc = out->GetDC()) PaintCanvas(*dc);
}

void BG::PaintCanvas(RasterCanvas& canvas) {
  COLORREF colour = PALETTEINDEX(0);
  if (DrawParInt(kParBackgroundKind) == 2)
    colour = RGB(DrawParInt(kParBackgroundRed) & 0xFF, DrawParInt(kParBackgroundGreen) & 0xFF,
                 DrawParInt(kParBackgroundBlue) & 0xFF);
  const RasterCanvas::Brush previous = canvas.SelectBrush({false, colour});
  const RasterCanvas::Rect r = canvas.GetClipBox();
  canvas.PatBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
  canvas.SelectBrush(previous);
}
