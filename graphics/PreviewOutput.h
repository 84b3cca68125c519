#pragma once

#include "graphics/DcOutput.h"

#include <memory>

// The output part of the dialogs' owner-drawn previews: each paint attaches
// the button's context, fills the rectangle white, fits the picture box into
// it (its lower-left corner on the rectangle's lower-left pixel), lets the
// preview draw its content and detaches again. The text preview keeps the
// device output's pens; the symbol and macro previews take their line types
// like the drawing view, with the pens of the user's line-type mode for every
// colour.
class PreviewOutput : public DcOutput {
 public:
  // One paint into a context of width x height pixels.
  void DrawItem(RasterCanvas& dc, int width, int height);
  // The world box of the picture.
  virtual void GetPictureBox(Box* out) = 0;
  virtual void DrawContent(GraphikOutput& output, const Box& box) = 0;

 protected:
  // The box the content drawing is given (kept by the preview).
  Box m_box;
};

class SymbolPreviewOutput : public PreviewOutput {
 public:
  // The unit box.
  void GetPictureBox(Box* out) override;
  int32_t SetLineType(int32_t lineType) override;
  std::unique_ptr<Pen> CreatePen() override;
};
