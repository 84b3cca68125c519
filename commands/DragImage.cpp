#include "commands/DragImage.h"

#include <algorithm>
#include <cmath>

#include "app/Settings.h"
#include "commands/BemaEditCommands.h"
#include "commands/CursorTrack.h"
#include "commands/DimEditInput.h"
#include "commands/CursorTrackMode.h"
#include "commands/GraphikInput.h"
#include "graphics/GraphikOutput.h"
#include "graphics/TextInput.h"
#include "model/AreaEdit.h"

namespace {

constexpr int32_t kFigureByCallback = 8;

Vektor2 Plus(const Vektor2& a, double x, double y) { return {a.x + x, a.y + y}; }

// The view's current cursor mode drawn by the callback in the marker colour.
void InstallCallback(GraphikInput& view, void (*callback)(GraphikOutput&, CursorTrack&, int32_t)) {
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  mode.kind = kFigureByCallback;
  mode.colour = IniReadMarkierFarbe();
  mode.callback = callback;
  view.Track().SetMode(view, mode, 1);
}

void Outline(GraphikOutput& output, const Vektor2 (&c)[4], double dx, double dy) {
  for (int k = 0; k < 4; ++k) output.DrawLineP(Plus(c[k], dx, dy), Plus(c[(k + 1) % 4], dx, dy));
}

}  // namespace

DragImageStore& DragImage() {
  static DragImageStore store;
  return store;
}

namespace {

// The quads of a kernel box list (eight doubles a box) as the image.
void TakeBoxes(const double* boxes, int32_t count) {
  DragImageStore& s = DragImage();
  s.quadCount = std::clamp(count, 0, DragImageStore::kQuads);
  for (int32_t i = 0; i < s.quadCount; ++i)
    for (int k = 0; k < 4; ++k) {
      s.quads[i][k] = {boxes[8 * i + 2 * k], boxes[8 * i + 2 * k + 1]};
      s.baseQuads[i][k] = s.quads[i][k];
    }
}

void Empty() {
  DragImageStore& s = DragImage();
  s.quadCount = s.lineCount = s.kind = 0;
}

}  // namespace

void DragImageFromAreaLabel(int32_t area, double x, double y, double z) {
  Empty();
  double boxes[8 * DragImageStore::kQuads] = {};
  int32_t count = 0;
  FLCHTEXTBOX(area, x, y, z, boxes, DragImageStore::kQuads, count);
  TakeBoxes(boxes, count);
}

void DragImageFromAreaText(int32_t area, int32_t label, int32_t mode) {
  Empty();
  double boxes[8 * DragImageStore::kQuads] = {};
  int32_t count = 0;
  FLCHTEXTBOX1(area, label, mode, boxes, DragImageStore::kQuads, count);
  TakeBoxes(boxes, count);
}

void DragImageFromText(int32_t obj) {
  Empty();
  Vektor2 quads[kTextOutlineBoxes][4];
  int32_t count = 0;
  KernelTextOutlines(kTextOutlineBoxes, obj, quads, kTextOutlineBoxes, count);
  DragImageStore& s = DragImage();
  s.quadCount = std::clamp(count, 0, kTextOutlineBoxes);
  for (int32_t i = 0; i < s.quadCount; ++i)
    for (int k = 0; k < 4; ++k) s.quads[i][k] = s.baseQuads[i][k] = quads[i][k];
}

void DragImageFromDimension(int32_t textList, const Vektor2* reference) {
  Empty();
  Vektor2 quads[DragImageStore::kQuads][4];
  Vektor2 lines[DragImageStore::kLines][2];
  int32_t quadCount = 0, lineCount = 0;
  KernelDimensionTextOutlines(textList, quads, DragImageStore::kQuads, quadCount, lines, DragImageStore::kLines,
                              lineCount);
  DragImageStore& s = DragImage();
  s.quadCount = std::clamp(quadCount, 0, DragImageStore::kQuads);
  s.lineCount = std::clamp(lineCount, 0, DragImageStore::kLines);
  for (int32_t i = 0; i < s.quadCount; ++i)
    for (int k = 0; k < 4; ++k) s.quads[i][k] = s.baseQuads[i][k] = quads[i][k];
  for (int32_t i = 0; i < s.lineCount; ++i)
    for (int k = 0; k < 2; ++k) s.lines[i][k] = s.baseLines[i][k] = lines[i][k];
  if (reference) {
    s.reference = *reference;
    s.kind = 2;
  } else {
    s.kind = 1;
  }
}

void DragImageFromCorners(const Punkt3D& p0, const Punkt3D& p1, const Punkt3D& p2, const Punkt3D& p3,
                          const Punkt3D& p4) {
  DragImageStore& s = DragImage();
  s.quadCount = 1;
  s.lineCount = 0;
  s.kind = 0;
  const Punkt3D* corners[4] = {&p1, &p2, &p3, &p4};
  for (int k = 0; k < 4; ++k) {
    s.quads[0][k] = {corners[k]->x - p0.x, corners[k]->y - p0.y};
    s.baseQuads[0][k] = s.quads[0][k];
  }
}

int32_t ShowDragImage(GraphikInput& view) {
  view.SetCursorMode(1, 1);
  const DragImageStore& s = DragImage();
  if (s.quadCount <= 0 && s.lineCount <= 0) return 0;
  InstallCallback(view, s.kind == 1 || s.kind == 2 ? DimensionDragCallback : DrawDragImage);
  return 1;
}

int32_t ShowRectangleDragImage(GraphikInput& view, Punkt3D p0, Punkt3D p1, Punkt3D p2, double sx, double sy,
                               double angle) {
  DragImageStore& s = DragImage();
  s.rectangleMode = 1;
  const double x1 = sx * (p1.x - p0.x), y1 = sy * (p1.y - p0.y), x2 = sx * (p2.x - p0.x), y2 = sy * (p2.y - p0.y);
  s.rectangle[0] = {x1, y1};
  s.rectangle[1] = {x2, y1};
  s.rectangle[2] = {x2, y2};
  s.rectangle[3] = {x1, y2};
  if (std::fabs(angle) >= 1e-6) {
    const double c = std::cos(angle), n = std::sin(angle);
    for (Vektor2& v : s.rectangle) v = {v.x * c - v.y * n, v.x * n + v.y * c};
  }
  InstallCallback(view, DrawRectangleDragImage);
  return 1;
}

void DrawDragImage(GraphikOutput& output, CursorTrack& track, int32_t) {
  DrawDragImageAt(output, track.effectiveX, track.effectiveY);
}

void DrawDragImageAt(GraphikOutput& output, double px, double py) {
  const DragImageStore& s = DragImage();
  for (int i = 0; i < s.quadCount && i < DragImageStore::kQuads; ++i) Outline(output, s.quads[i], px, py);
  for (int i = 0; i < s.lineCount && i < DragImageStore::kLines; ++i)
    output.DrawLineP(Plus(s.lines[i][0], px, py), Plus(s.lines[i][1], px, py));
}

void DrawRectangleDragImage(GraphikOutput& output, CursorTrack& track, int32_t) {
  const DragImageStore& s = DragImage();
  if (s.rectangleMode == 1) Outline(output, s.rectangle, track.effectiveX, track.effectiveY);
  else if (s.rectangleMode == 2) Outline(output, s.rectangle, 0.0, 0.0);
}
