#include "kernel/hatch_drawer.h"

#include "kernel/hatch_lines.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_path.h"
#include "kernel/hatch_patterns.h"
#include "kernel/hatch_tiles.h"

void SchraffurDrawer::Draw(SchraffurUmriss& outline, int32_t pattern, int32_t mode, double* value) {
  if (pattern == 0) {
    FillOutline(outline);
    return;
  }
  if (IsLinePatternNumber(pattern)) {
    LinienSchraffur lines(&outline, this);
    if (lines.Draw(pattern) != 0) FillOutline(outline);
    return;
  }
  if (IsPathPatternNumber(pattern)) {
    Box box;
    OutlineExtent(outline, box);
    PushTransform();
    const int32_t visible = ClipTest(box);
    PopTransform();
    if (visible == 0) return;
    PathHatch hatch(nullptr, this, &outline);
    const double v = value != nullptr ? *value : 0.0;
    int32_t fill = 0;
    switch (mode) {
      case 1: fill = hatch.DrawStraight(pattern, {v, 0.0}, {box.xmin, 0.0}, {box.xmax, 0.0}); break;
      case 3:
      case 4: {
        double least = 0, greatest = 0;
        if (OutlineAngularRange(outline, least, greatest) != 0)
          fill = hatch.DrawSector(pattern, v, least, greatest, mode == 3);
        else
          fill = hatch.DrawRing(pattern, v, mode == 3);
        break;
      }
      case 5: fill = hatch.DrawRing(pattern, v, 1); break;
      default: break;
    }
    if (fill != 0) FillOutline(outline);
    return;
  }
  if (IsTilePatternNumber(pattern)) {
    KachelSchraffur tiles(&outline, this);
    if (tiles.Draw(pattern) != 0) FillOutline(outline);
  }
}
