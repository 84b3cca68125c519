#pragma once

#include "graphics/DcOutput.h"

// The drawing view's output: line types follow the user's line-type mode
// (pen styles, user-styled pens or the program's line patterns; types from
// 32 up to the pattern table's count are always patterns), and single device
// points go through the pen, the draw mode and the line batch like lines.
class OrvEingabeGO : public DcOutput {
 public:
  int32_t SetLineType(int32_t lineType) override;
  void DrawDevicePoint(const double p[2]) override;
  std::unique_ptr<Pen> CreatePen() override;
};

// The line-type choice shared by the view and the symbol and macro
// previews: negative types take the pen of -t, 0 draws solid, 1..count
// become patterns when t >= 32 or the mode is 3, the rest pens.
int32_t SetScreenLineType(GraphikOutput& out, int32_t lineType);
