#include "graphics/ModelDrawOps.h"

#include "graphics/library/PlacedSymbolDraw.h"

#include "graphics/BodyPlanDraw.h"
#include "graphics/DimGenerator.h"
#include "graphics/ElementLabels.h"
#include "graphics/GraphikOutput.h"
#include "graphics/HatchFilledArea.h"
#include "graphics/TextStyle.h"
#include "graphics/VisitorDraw.h"
#include "graphics/WallPlanDraw.h"
#include "graphics/film/FilmDraw.h"
#include "graphics/light/LightSymbols.h"
#include "model/AoArc.h"
#include "model/AoText.h"
#include "model/ModelVisitors.h"
#include "store/PktMem.h"

namespace {

// Text lines the model makes are measured by the layout that draws them.
void MeasureTextLine(int32_t font, int32_t justification, int32_t flags, double spacing, const std::u16string& text,
                     double x, double y, double ux, double uy, double vx, double vy, double caps[4][2]) {
  TextStyle style;
  style.SetFont(font);
  style.SetAlign(TextAlignFromPosition(justification));
  style.SetFlags(flags);
  style.SetAxes({ux, uy}, {vx, vy}, spacing);
  Vektor2 cap[4], extended[4];
  TextLayout({x, y}, static_cast<int>(text.size()), text.c_str(), style, cap, extended);
  for (int i = 0; i < 4; ++i) {
    caps[i][0] = cap[i].x;
    caps[i][1] = cap[i].y;
  }
}

// A line's drawing (Ao::Line::DrawFields) goes through these three.
int32_t DrawKindMask(VisitorGraf& v) { return v.drawPass; }
int32_t SetColourLineType(VisitorGraf& v, int32_t pen, int32_t lineType) { return v.SetColourLineType(pen, lineType); }
void LineByPoints(VisitorGraf& v, int32_t first, int32_t second) { v.LineByPoints(first, second); }

}  // namespace

bool ScreenLineOpsInstalled() {
  const Ao::ModelVisitorOps& ops = Ao::GetModelVisitorOps();
  return ops.drawKindMask == DrawKindMask && ops.setColourLineType == SetColourLineType &&
         ops.line3D == LineByPoints;
}

void InstallModelDrawOps() {
  SetTextLineMeasure(MeasureTextLine);
  Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
  ops.drawKindMask = DrawKindMask;
  ops.setLayer = [](VisitorGraf& v, int32_t layer) { return v.SetLayer(layer); };
  ops.setColourLineType = SetColourLineType;
  ops.line3D = LineByPoints;
  ops.visitList = [](VisitorGraf& v, int32_t list, ObjRef* parent) {
    OwnerRefScope owner(parent);
    v.VisitList(list, owner.Extra());
  };
  ops.visitObjects = [](VisitorGraf& v, const int32_t* objects, int32_t count, ObjRef* parent) {
    OwnerRefScope owner(parent);
    for (int32_t i = 0; i < count; ++i) v.VisitObject(objects[i], owner.Extra());
  };
  ops.blockInView = [](VisitorGraf& v, int32_t& list, int32_t) { return v.BlockInView(&list, 1); };
  ops.viewId = [](VisitorGraf& v) { return v.View().viewId; };
  ops.drawingKind = [](VisitorGraf& v) { return v.visitorKind; };
  ops.drawMode = [](VisitorGraf& v) {
    const auto* draw = dynamic_cast<VisitorDraw*>(&v);
    return draw ? draw->drawMode : 1;
  };
  ops.drawBodyFaces = [](VisitorGraf& v, Ao::OTyp& object, const int32_t* faceLists, const int32_t* edgeLists,
                         int32_t count, int32_t) { return v.DrawBodyFaces(object, faceLists, edgeLists, count); };
  ops.wallSection = DrawWallSection;
  ops.drawDimension = DrawDimension;
  ops.setJointMode = [](VisitorGraf& v, int32_t on) { v.SetSubstituteColour(on); };
  ops.solidSection = [](VisitorGraf& v, int32_t layer, int32_t material, int32_t edges, int32_t faces, int32_t attached,
                        int32_t, int32_t mode) { DrawSolidSection(v, layer, material, edges, faces, attached, mode); };
  ops.roofSection = ops.solidSection;
  ops.oldWallSection = [](VisitorGraf& v, int32_t record, int32_t, int32_t mode) {
    DrawOldWallSection(v, record, mode);
  };
  ops.voidSection = DrawVoidSection;
  ops.areaListSection = [](VisitorGraf& v, int32_t figures, int32_t areas, int32_t layer, int32_t, int32_t mode) {
    DrawAreaListSection(v, figures, areas, layer, mode);
  };
  // A point outside the view's depth limits (in view coordinates) is not shown.
  ops.pointInDepthRange = [](VisitorGraf& v, double x, double y, double z) {
    if (v.IsDepthLimitedView() == 0) return 1;
    Punkt3D p(x, y, z);
    if (v.transformKind != 0) v.combined.TransformPunkt(Punkt3D(x, y, z), p);
    constexpr double kTol = 1e-6;
    return p.z >= v.View().depthLow - kTol && p.z <= v.View().depthHigh + kTol ? 1 : 0;
  };
  ops.marker3D = [](VisitorGraf& v, int32_t kind, double x, double y, double z, double size, int32_t point) {
    v.Marker3D(kind, Punkt3D(x, y, z), size, point);
  };
  ops.drawElementLabel = DrawPointNumberLabel;
  ops.drawMaterialName = DrawMaterialNameOfLists;
  ops.setTextStyle = [](VisitorGraf& v, int32_t pen, int32_t font, int32_t justification, int32_t flags,
                        double spacing) {
    GrafTextAttr style;
    style.colour = pen;
    style.font = font;
    style.align = TextAlignFromPosition(justification);
    style.flags = flags;
    style.spacing = spacing;
    return v.SetTextStyle(style);
  };
  ops.text3D = [](VisitorGraf& v, const int32_t* points, const char16_t* text) {
    Punkt3D frame[6];
    for (int i = 0; i < 6; ++i) PktMemGetPunkt(points[i], frame[i]);
    v.Text3D(frame, text, points);
  };
  ops.hatchFilledArea = DrawFilledAreaHatch;
  ops.drawPlacedSymbol = DrawPlacedSymbol;
  Ao::SetModelVisitorOps(ops);

  Ao::ArcDrawOps arcs = Ao::GetArcDrawOps();
  arcs.ellipse3D = [](VisitorGraf& v, const Punkt3D& c, const Punkt3D& p, const Punkt3D& q, int32_t centre,
                      int32_t start) {
    v.curveCentreTag = centre;
    v.Ellipse3D(c, p, q, start);
    v.curveCentreTag = 0;
  };
  arcs.ellipticArc3D = [](VisitorGraf& v, const Punkt3D& c, const Punkt3D& s, const Punkt3D& e, const Punkt3D& p,
                          const Punkt3D& q, int32_t centre, int32_t start, int32_t end) {
    v.curveCentreTag = centre;
    v.EllipticArc3D(c, s, e, p, q, start, end);
    v.curveCentreTag = 0;
  };
  Ao::SetArcDrawOps(arcs);
  InstallLightSymbols();
  InstallFilmDrawing();
}
