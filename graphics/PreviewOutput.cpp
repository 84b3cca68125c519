#include "graphics/PreviewOutput.h"

#include "graphics/LineTypeServices.h"
#include "graphics/OrvEingabeGO.h"

void PreviewOutput::DrawItem(RasterCanvas& dc, int width, int height) {
  AttachDC(&dc);
  const RasterCanvas::Brush previous = dc.SelectBrush({false, PALETTEINDEX(0)});
  dc.PatBlt(0, 0, width, height, PATCOPY);
  dc.SelectBrush(previous);
  Box box;
  GetPictureBox(&box);
  SetWindow(box);
  SetDeviceRect(0, 0, width, height);
  SetWindow(box);
  DrawContent(*this, m_box);
  DetachDC();
}

void SymbolPreviewOutput::GetPictureBox(Box* out) { *out = Box(0, 0, 1, 1); }

int32_t SymbolPreviewOutput::SetLineType(int32_t lineType) { return SetScreenLineType(*this, lineType); }

std::unique_ptr<DcOutput::Pen> SymbolPreviewOutput::CreatePen() {
  return CreateLinePen(m_current.lineType, m_current.lineColour, m_realised.lineType, m_realised.lineColour);
}
