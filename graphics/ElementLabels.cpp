#include "graphics/ElementLabels.h"

#include "app/Settings.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/TextStyle.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorExtent.h"
#include "graphics/VisitorGraf.h"
#include "kernel/views.h"
#include "model/MatTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "store/PktMem.h"

#include <cstdio>
#include <string>

namespace {

constexpr int32_t kDrawing = 1, kSnapping = 3;

}  // namespace

void TextBoxCorners(const TextStyle& style, std::u16string_view text, Vektor2 corners[4]) {
  const double n = static_cast<double>(text.size());
  // n cells and n - 1 gaps along the x axis.
  const double along = n > 0 ? n + (n - 1) * style.spacing : 0.0;
  const Vektor2 x{style.xAxis.x * along, style.xAxis.y * along};
  const Vektor2 y = style.yAxis;
  double fx = 0.0, fy = 0.0;
  if (style.align & 2) fx = 0.5;
  if (style.align & 4) fx = 1.0;
  if (style.align & (8 | 128)) fy = 1.0;
  if (style.align & 16) fy = 0.5;
  const Vektor2 o{-fx * x.x - fy * y.x, -fx * x.y - fy * y.y};
  corners[0] = o;
  corners[1] = {o.x + x.x, o.y + x.y};
  corners[2] = {o.x + x.x + y.x, o.y + x.y + y.y};
  corners[3] = {o.x + y.x, o.y + y.y};
}

void DrawPointNumberLabel(VisitorGraf& v, int32_t pointNumber, int32_t number) {
  if (pointNumber < 1) return;
  if (v.visitorKind == kSnapping) {
    v.LineByPoints(pointNumber, pointNumber);
    return;
  }
  if (v.visitorKind != kDrawing) return;
  GrafTextAttr attr;
  attr.colour = ParInt(5008, 1);
  attr.font = 1;
  attr.align = 65;
  attr.flags = 0;
  if (v.SetTextStyle(attr) == 0) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", number);
  const std::u16string text(digits, digits + std::char_traits<char>::length(digits));
  const double h = 0.05 * ParDouble(5082, 3.5);
  const double w = ParDouble(5083, 0.8) * h;
  TextStyle style;
  style.font = 1;
  style.align = 65;
  style.SetAxes({w, 0.0}, {0.0, h}, 0.0);
  Vektor2 c[4];
  TextBoxCorners(style, text, c);
  Punkt3D p;
  PktMemGetPunkt(pointNumber, p);
  Punkt3D at;
  if (v.ProjectPoint(p, at) == 0) return;
  // In view coordinates: the label lies in the picture plane.
  Punkt3D frame[6];
  for (int i = 0; i < 4; ++i) frame[i] = Punkt3D(at.x + c[i].x, at.y + c[i].y, at.z);
  frame[4] = frame[0];
  frame[5] = Punkt3D(frame[0].x + w, frame[0].y, at.z);
  v.TextOut(frame, text.c_str(), nullptr);
}

void DrawScreenLabel(double x, double y, std::u16string_view text, int32_t labelKind) {
  GraphikOutput* out = g_curOutput;
  const double p[2] = {x, y};
  if (!out || text.empty() || !out->IsInWindow(p)) return;
  const Box& window = out->Window();
  const double h = (window.ymax - window.ymin) / 80.0;
  int32_t colour = 0;
  if (labelKind == 1 || labelKind == 3 || labelKind == 4)
    colour = 7;
  else if (labelKind == 2)
    colour = IniReadMarkierFarbe();
  const TextStyle saved = out->GetTextStyle();
  const int32_t savedColour = out->SetLineColour(colour);
  out->SetTextFont(1);
  out->SetTextAlign(65);
  out->SetTextFlags(0);
  out->SetTextAxes({0.7 * h, 0.0}, {0.0, h}, 0.0);
  const std::u16string line(text);
  out->DrawText(x, y, static_cast<int>(line.size()), line.c_str());
  out->GetTextStyle() = saved;
  out->SetLineColour(savedColour);
}

int32_t ShowMaterialName(int32_t materialIndex) {
  if (ParInt(5654) >= 2) return 1;
  if (ParInt(5655) < 2) return 0;
  const MatEntry* entry = GetMatEntry(materialIndex);
  const Parameter* chosen = FindParameter(5656);
  if (!entry || !chosen) return 0;
  const std::u16string name(entry->name);
  using tirk::platform::Utf16ToUpper;
  return Utf16ToUpper(name) == Utf16ToUpper(tirk::platform::Utf8ToUtf16(chosen->GetText(0))) ? 1 : 0;
}

int32_t ShowLibraryName(std::u16string_view label) {
  if (ParInt(5657) >= 2) return 1;
  if (ParInt(5658) < 2) return 0;
  const Parameter* chosen = FindParameter(5659);
  if (!chosen) return 0;
  using tirk::platform::Utf16ToUpper;
  return Utf16ToUpper(std::u16string(label)) == Utf16ToUpper(tirk::platform::Utf8ToUtf16(chosen->GetText(0))) ? 1 : 0;
}

int32_t ShowLibraryMembers() { return ParInt(5059) == 2 ? 1 : 0; }

void DrawMaterialName(VisitorGraf& visitor, int32_t materialIndex, int32_t listHead) {
  DrawMaterialNameOfLists(visitor, materialIndex, &listHead, 1);
}

void DrawMaterialNameOfLists(VisitorGraf& visitor, int32_t materialIndex, const int32_t* lists, int32_t count) {
  if (materialIndex < 1 || visitor.visitorKind != kDrawing) return;
  auto* draw = dynamic_cast<VisitorDraw*>(&visitor);
  if (!draw || draw->materialNamesOff != 0 || ShowMaterialName(materialIndex) == 0) return;
  const MatEntry* entry = GetMatEntry(materialIndex);
  if (!entry || entry->name[0] == 0) return;
  VisitorExtent extent(0);
  extent.LoadViewMatrices();
  for (int32_t i = 0; i < count; ++i) extent.VisitList(lists[i], 0);
  if (extent.extent.IsEmpty() != 0) return;
  double x = (extent.extent.xmin + extent.extent.xmax) / 2, y = (extent.extent.ymin + extent.extent.ymax) / 2,
         z = (extent.extent.zmin + extent.extent.zmax) / 2;
  PROJPKT(x, y, z);
  DrawScreenLabel(x, y, std::u16string(entry->name), draw->drawMode);
}
