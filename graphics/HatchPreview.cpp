#include "graphics/HatchPreview.h"

#include "geom/Trafo2D.h"
#include "graphics/GraphikOutput.h"
#include "graphics/HatchDrawer2D.h"
#include "kernel/hatch_lines.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_path.h"
#include "kernel/hatch_tiles.h"

#include <initializer_list>

namespace {

// The cell as a hatch outline in hatch units, and the drawer that maps
// them back onto the output.
template <typename Hatcher>
void DrawCellPreview(GraphikOutput& out, int32_t patternNumber, const Box& cell, double angle, double scale) {
  if (!(scale > 0)) return;
  const Vektor2 corner(cell.xmin, cell.ymin);
  const Trafo2D inverse = Trafo2D::FromPlacement(corner, {0, 0}, -angle, 1.0 / scale, 1.0 / scale, 0);
  SchraffurUmriss::Item items[4];
  SchraffurUmriss outline(4, items);
  outline.Reset();
  for (Vektor2 p : {Vektor2(cell.xmin, cell.ymin), Vektor2(cell.xmax, cell.ymin), Vektor2(cell.xmax, cell.ymax),
                    Vektor2(cell.xmin, cell.ymax)}) {
    inverse.Apply(p);
    outline.AddPoint(p);
  }
  if (outline.Finish() == 0) return;
  const Trafo2D forward = Trafo2D::FromPlacement({0, 0}, corner, angle, scale, scale, 0);
  SchraffurDrawer2D drawer;
  drawer.Init(&out, &forward);
  // A pattern too fine for the cell stays empty: the cell's own fill shows.
  Hatcher(&outline, &drawer).Draw(patternNumber);
}

}  // namespace

void DrawLinePatternPreview(GraphikOutput& out, int32_t patternNumber, const Box& cell, double angle, double scale) {
  DrawCellPreview<LinienSchraffur>(out, patternNumber, cell, angle, scale);
}

void DrawTilePatternPreview(GraphikOutput& out, int32_t patternNumber, const Box& cell, double angle, double scale) {
  DrawCellPreview<KachelSchraffur>(out, patternNumber, cell, angle, scale);
}

void DrawPathPatternPreview(GraphikOutput& out, int32_t patternNumber, const Box& cell) {
  const double width = cell.xmax - cell.xmin;
  const double w = 0.9 * width, h = 0.2 * w;
  if (!(h > 0)) return;
  const double left = cell.xmin + 0.05 * width;
  const double bottom = cell.ymin + ((cell.ymax - cell.ymin) - h) / 2;
  out.DrawLine(left, bottom, left + w, bottom);
  out.DrawLine(left, bottom + h, left + w, bottom + h);
  SchraffurUmriss::Item items[4];
  SchraffurUmriss strip(4, items);
  strip.Reset();
  strip.AddPoint({0, 0});
  strip.AddPoint({w / h, 0});
  if (strip.Finish() == 0) return;
  const Trafo2D forward = Trafo2D::FromPlacement({0, 0}, {left, bottom}, 0.0, h, h, 0);
  SchraffurDrawer2D drawer;
  drawer.Init(&out, &forward);
  PathHatch(&strip, &drawer, nullptr).DrawAlongOutline(patternNumber);
}
