#include "kernel/hatch_drawer.h"

#include "kernel/hatch_lines.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_patterns.h"
#include "kernel/hatch_tiles.h"

void SchraffurDrawer::Draw(SchraffurUmriss& outline, int32_t pattern, int32_t /*mode*/, double* /*value*/) {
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
    // The path bands are not drawn yet: the outline is filled, as when a
    // generator gives up.
    FillOutline(outline);
    return;
  }
  if (IsTilePatternNumber(pattern)) {
    KachelSchraffur tiles(&outline, this);
    if (tiles.Draw(pattern) != 0) FillOutline(outline);
  }
}
