#include "commands/VisitorSetAttribs.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "commands/VisitorSnap.h"
#include "geom/Punkt3D.h"
#include "graphics/VisitorExtent.h"
#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "kernel/profile_file.h"
#include "kernel/profile_sweep.h"
#include "kernel/views.h"
#include "model/ALayerTabelle.h"
#include "model/AoBemassung.h"
#include "model/AoDach.h"
#include "model/AoFBVoll.h"
#include "model/AoLeer.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/AoPoint.h"
#include "model/AoMarker.h"
#include "model/AoPoly.h"
#include "model/AoProfil.h"
#include "model/AoSolidBody.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "model/DimensionStyle.h"
#include "model/LayerServices.h"
#include "params/LayerParameter.h"
#include "app/NumberFormat.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "store/KernelText.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kParLayer = 5007, kParPen = 5008, kParLineType = 5009;
constexpr int32_t kParZLow = 5012, kParZHigh = 5013, kParElevation = 5014, kParMaterial = 5016;
constexpr int32_t kParZ = 5029, kParWallThickness = 5062;
constexpr int32_t kParDimDirection = 5322, kParDimAngle = 5327, kParDimZ = 5332;

void SetInt(int32_t id, int32_t value) {
  if (Parameter* p = FindParameter(id)) p->SetInt(value);
}

void SetText(int32_t id, const char* text) {
  if (Parameter* p = FindParameter(id)) p->SetText(text);
}

// Pen and line type: notified, and shown anew when they follow the layer (-1).
void SetNotifiedInt(int32_t id, int32_t value) {
  Parameter* p = FindParameter(id);
  if (!p) return;
  p->SetInt(value);
  p->NotifyChanged(nullptr);
  if (value == -1) p->RefreshInputs();
}

double Round(double value, int decimals) { return RoundToDecimals(&value, decimals); }

// Lowest and highest z of the list in the current view; false for an empty list.
bool HeightRange(const int32_t* lists, int count, double& z0, double& z1) {
  Box3D box;
  for (int i = 0; i < count; ++i) {
    if (lists[i] <= 0) continue;
    double xmin, ymin, zmin, xmax, ymax, zmax;
    ObjListExtentInView(1, lists[i], xmin, ymin, zmin, xmax, ymax, zmax);
    if (xmax < xmin) continue;
    box.Add(Punkt3D(xmin, ymin, zmin));
    box.Add(Punkt3D(xmax, ymax, zmax));
  }
  if (box.IsEmpty() != 0) return false;
  z0 = box.zmin;
  z1 = box.zmax;
  return true;
}

bool HeightRange(int32_t list, double& z0, double& z1) { return HeightRange(&list, 1, z0, z1); }

Punkt3D InView(int32_t point) {
  const Punkt3D p(point);
  Punkt3D out;
  WELTANS(p.x, p.y, p.z, out.x, out.y, out.z);
  return out;
}

// The words of a counted array (at most max), the rest 0.
int32_t LoadWords(int32_t handle, int32_t* words, int32_t max) {
  std::memset(words, 0, sizeof(int32_t) * static_cast<std::size_t>(max));
  int32_t n = 0;
  if (handle > 0) MEMGETI(handle, words, max, n);
  return n;
}

// The style records are read by byte offset.
struct StyleBytes {
  const int32_t* words;
  int8_t I8(int offset) const {
    int8_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(words) + offset, 1);
    return v;
  }
  int16_t I16(int offset) const {
    int16_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(words) + offset, 2);
    return v;
  }
  float F(int offset) const {
    float v;
    std::memcpy(&v, reinterpret_cast<const char*>(words) + offset, 4);
    return v;
  }
};

// The lengths of a style record are stored at model scale; the dialog shows
// them at the scale of its "Maßstab 1:" parameter.
struct StyleScale {
  double s;
  explicit StyleScale(int32_t scaleParam) {
    const Parameter* p = FindParameter(scaleParam);
    s = p ? p->GetDouble() / 10000.0 : 0.0;
    if (!(s > 0.0)) s = 1.0;  // an unset scale shows the stored lengths
  }
  double R0(float v) const { return Round(v / s, 0); }
};

// One row of a style table: offset, width (1, 2 or 4 for a float taken
// through R0), parameter.
struct StyleRow {
  int16_t offset;
  int8_t width;
  int16_t param;
};

void TakeRows(const StyleBytes& b, const StyleScale& scale, const StyleRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const StyleRow& r = rows[i];
    if (r.width == 1) SetInt(r.param, b.I8(r.offset));
    else if (r.width == 2) SetInt(r.param, b.I16(r.offset));
    else SetParDouble(r.param, scale.R0(b.F(r.offset)));
  }
}

// Text height h = R0, then the expansion (v / s) / h (1 for h = 0) and the
// slant atan(v) in whole degrees.
double TakeTextBox(const StyleBytes& b, const StyleScale& scale, int heightOffset, int heightParam, int widthOffset,
                   int widthParam, int slantOffset, int slantParam) {
  const double h = scale.R0(b.F(heightOffset));
  SetParDouble(heightParam, h);
  SetParDouble(widthParam, h != 0.0 ? (b.F(widthOffset) / scale.s) / h : 1.0);
  SetParDouble(slantParam, Round(std::atan(b.F(slantOffset)) * 180.0 / std::numbers::pi, 0));
  return h;
}

// "Lage" and "Winkel" of a dimension's direction (radians, taken along the
// line, so a chain drawn right to left lies as one drawn left to right).
void TakeDirection(double a) {
  a = std::fmod(a, std::numbers::pi);
  if (a < 0) a += std::numbers::pi;
  if (NearlyEqual(a, std::numbers::pi)) a = 0.0;
  if (std::fabs(a) < 1e-6) {
    SetInt(kParDimDirection, 1);
  } else if (std::fabs(a - std::numbers::pi / 2) < 1e-6) {
    SetInt(kParDimDirection, 2);
  } else {
    SetInt(kParDimDirection, 3);
    SetParDouble(kParDimAngle, a);
  }
}

// The direction of a dimension from its placement points 0 and 3, in the view.
bool DimensionAngle(int32_t ownPoints, double& a) {
  int32_t own[5];
  if (LoadWords(ownPoints, own, 5) < 4 || own[0] <= 0 || own[3] <= 0) return false;
  const Punkt3D p0 = InView(own[0]), p3 = InView(own[3]);
  if (std::hypot(p3.x - p0.x, p3.y - p0.y) < 1e-12) return false;
  a = std::atan2(p3.y - p0.y, p3.x - p0.x);
  return true;
}

int32_t FirstValue(int32_t handle) {
  int32_t first[1];
  return LoadWords(handle, first, 1) > 0 ? first[0] : 0;
}

}  // namespace

void SetParamDouble(int32_t id, double value) {
  Parameter* p = FindParameter(id);
  if (!p) return;
  p->SetDouble(value);
  p->NotifyChanged(nullptr);
}

void SetParamHeightOfPoint(int32_t id, int32_t point) {
  if (point < 1) return;
  SetParamDouble(id, InView(point).z);
}

VisitorSetAttribs::VisitorSetAttribs(int32_t flag, const VSnapInfo* snap)
    : layerFlag(flag == 1 ? 1 : 0), snapInfo(snap) {}

void VisitorSetAttribs::TakeLayer(int32_t layer) {
  Parameter* p = FindParameter(kParLayer);
  if (!p) return;
  p->SetInt(layer);
  ApplyCurrentLayer(*p, 1);
}

void VisitorSetAttribs::VisitPickedFigure() {
  if (!snapInfo) return;
  const int32_t figure = snapInfo->GetLast2DFigure();
  if (figure > 0) VisitObject(figure, 0);
}

void VisitorSetAttribs::VisitFigure(int16_t pen, int16_t lineType) {
  SetNotifiedInt(kParPen, pen);
  SetNotifiedInt(kParLineType, lineType);
}

void VisitorSetAttribs::VisitLine(Ao::Line& o) { VisitFigure(o.pen, o.lineType); }
void VisitorSetAttribs::VisitPoint(Ao::Point& o) { VisitFigure(o.pen, o.lineType); }
void VisitorSetAttribs::VisitArc(Ao::Arc& o) { VisitFigure(o.pen, o.lineType); }
void VisitorSetAttribs::VisitBogen4P(Ao::Bogen4P& o) { VisitFigure(o.pen, o.lineType); }

void VisitorSetAttribs::VisitText(Ao::Text& o) {
  if (!o.ref) return;
  int32_t colour = 0, font = 0, style = 0, justification = 0;
  int32_t scale = ParInt(5175, 50);
  double height = 0, width = 0, slant = 0, spacing = 0;
  TEXTGEOM(o.ref->recordHandle, colour, font, style, justification, scale, height, width, slant, spacing);
  SetInt(5181, justification);
  SetInt(5314, colour);
  SetInt(5174, font);
  SetInt(5315, style);
  height = Round(height, 0);
  slant = Round(slant, 0);
  spacing = Round(spacing, 2);
  SetParDouble(5175, scale);
  SetParDouble(5177, height);
  SetParDouble(5179, slant);
  SetParDouble(5180, spacing);
  SetParDouble(5313, height != 0.0 ? width / height : 1.0);
  SetText(5318, "-");
  if (layerFlag == 0 || o.points[0] <= 0 || o.points[1] <= 0) return;
  const Punkt3D p1 = InView(o.points[0]), p2 = InView(o.points[1]);
  SetParamDouble(5185, p1.z);
  if (std::fabs(p2.z - p1.z) < 1e-6) SetParDouble(5176, std::atan2(p2.y - p1.y, p2.x - p1.x));
  SetInt(5181, justification);
}

void VisitorSetAttribs::VisitSolid(int16_t layer, int16_t material, int32_t list, int32_t lowId, int32_t highId) {
  TakeLayer(layer);
  VisitPickedFigure();
  SetInt(kParMaterial, material);
  double z0 = 0, z1 = 0;
  if (!HeightRange(list, z0, z1)) return;
  SetParamDouble(lowId, z0);
  SetParamDouble(highId, z1);
}

void VisitorSetAttribs::VisitVoll(Ao::Voll& o) { VisitSolid(o.layer, o.material, o.edgeList, kParZLow, kParZHigh); }
void VisitorSetAttribs::VisitWand3(Ao::Wand3& o) { VisitSolid(o.layer, o.material, o.edgeList, kParZLow, kParZHigh); }
void VisitorSetAttribs::VisitEFl(Ao::EFl& o) { VisitSolid(o.layer, o.material, o.edgeList, kParZLow, kParZHigh); }
// The roof bar's eaves and ridge heights.
void VisitorSetAttribs::VisitDach(Ao::Dach& o) { VisitSolid(o.layer, o.material, o.edgeList, 5488, 5489); }

void VisitorSetAttribs::VisitWand(Ao::Wand& o) {
  TakeLayer(o.layer);
  VisitPickedFigure();
  SetInt(kParMaterial, o.material);
  // The thickness as the bar shows it: the layer's factor taken off.
  const double factor = LayerTableInUse().GetFactor(o.layer);
  SetParDouble(kParWallThickness, o.GetThickness() / (factor != 0.0 ? factor : 1.0));
  double z0 = 0, z1 = 0;
  if (!HeightRange(o.edges, Ao::Wand::kLists, z0, z1)) return;
  SetParamDouble(kParZLow, z0);
  SetParamDouble(kParZHigh, z1);
}

void VisitorSetAttribs::VisitLeer(Ao::Leer& o) {
  TakeLayer(o.layer);
  VisitPickedFigure();
  double z0 = 0, z1 = 0;
  if (!HeightRange(o.figureList, z0, z1)) return;
  SetParamDouble(kParZLow, z0);
  SetParamDouble(kParZHigh, z1);
}

void VisitorSetAttribs::VisitNetz(Ao::Netz& o) {
  TakeLayer(o.layer);
  VisitPickedFigure();
  double z0 = 0, z1 = 0;
  if (HeightRange(o.edgeList, z0, z1)) SetParDouble(5552, z0);
}

// The profile dialog's values from the profile's shape block: pens and line
// types of sections and links, the solid and per-metre switches, rotation
// and scales at both ends; its type and name.
void TakeOverProfileParameters(const Ao::Profil& o) {
  ProfileParBlock par{};
  if (o.shapeParams > 0) {
    int32_t n = 0;
    MEMGETI(o.shapeParams, par.data(), kProfileParWords, n);
  }
  static constexpr int32_t kInts[] = {5563, 5564, 5565, 5566, 5571, 5572};
  for (int k = 0; k < 6; ++k) SetInt(kInts[k], par[static_cast<size_t>(kProfParSectionPen - 1 + k)]);
  static constexpr int32_t kReals[] = {5557, 5560, 5558, 5561, 5559, 5562};
  double v[6];
  for (int k = 0; k < 6; ++k) SetParDouble(kReals[k], v[k] = ProfParDouble(par, kProfParStartRot + 2 * k));
  // "Y= X" and "Ende = Anfang" on while the values they tie are equal.
  const bool yFollows = NearlyEqual(v[2], v[4]) && NearlyEqual(v[3], v[5]);
  const bool endFollows = NearlyEqual(v[0], v[1]) && NearlyEqual(v[2], v[3]) && NearlyEqual(v[4], v[5]);
  SetInt(5570, yFollows ? 2 : 1);
  SetInt(5569, endFollows ? 2 : 1);
  for (const auto& [param, text] : {std::pair{kProfileTypeParam, o.typeText}, std::pair{kProfileNameParam, o.nameText}})
    if (Parameter* p = FindParameter(param)) p->SetText(tirk::platform::Utf16ToUtf8(MemGetString(text)));
}

void VisitorSetAttribs::VisitProfil(Ao::Profil& o) {
  TakeLayer(o.layer);
  SetInt(kParMaterial, o.material);
  TakeOverProfileParameters(o);
  double z0 = 0, z1 = 0;
  if (HeightRange(o.figureList, z0, z1)) SetParDouble(5556, z0);
}

void VisitorSetAttribs::VisitPoly(Ao::Poly& o) {
  TakeLayer(o.layer);
  VisitPickedFigure();
  double z0 = 0, z1 = 0;
  if (HeightRange(o.figureList, z0, z1)) SetParamDouble(kParZ, z0);
}

// A library cuboid: layer (+8), pen (+10), line type (+12), its symbol
// (+16) and its base point (+32).
void VisitorSetAttribs::VisitBibQuad(Ao::OTyp& o) {
  if (!o.ref) return;
  int32_t words[9];
  LoadWords(o.ref->recordHandle, words, 9);
  const StyleBytes b{words};
  TakeLayer(b.I16(8));
  SetNotifiedInt(kParPen, b.I16(10));
  SetNotifiedInt(kParLineType, b.I16(12));
  SetParamHeightOfPoint(kParElevation, words[8]);
}

void VisitorSetAttribs::VisitTextElement(int16_t layer, int32_t list) {
  if (layerFlag != 0) TakeLayer(layer);
  int32_t figure = snapInfo ? snapInfo->GetLast2DFigure() : 0;
  for (int32_t cursor = list, obj = 0; figure <= 0 && list > 0 && LISNEXT(cursor, obj) != 0;) {
    const ObjEntry e = ReadObj(obj);
    if (e.act > 0 && e.cls == Ao::Text::kObjClass && e.type == Ao::Text::kTypeCode) figure = obj;
  }
  if (figure > 0) VisitObject(figure, 0);
}

void VisitorSetAttribs::VisitETxt(Ao::ETxt& o) { VisitTextElement(o.layer, o.figureList); }
void VisitorSetAttribs::VisitTxtB(Ao::TxtB& o) { VisitTextElement(o.layer, o.figureList); }

void VisitorSetAttribs::TakeDimensionPlace(int16_t layer, int32_t ownPoints, bool direction) {
  if (layerFlag == 0) return;
  TakeLayer(layer);
  double a = 0;
  if (direction && DimensionAngle(ownPoints, a)) TakeDirection(a);
  SetParamHeightOfPoint(kParDimZ, FirstValue(ownPoints));
}

void VisitorSetAttribs::VisitMK(Ao::MK& o) {
  BemPar style(o.fields[Ao::MK::kStyle]);
  TakeDimensionPlace(o.layer, o.fields[Ao::MK::kOwnPoints], true);
  TakeMKStyle(style.words);
}

void VisitorSetAttribs::VisitBK(Ao::BK& o) {
  BemPar style(o.fields[Ao::BK::kStyle]);
  TakeDimensionPlace(o.layer, o.fields[Ao::BK::kOwnPoints], false);
  TakeBKStyle(style.words);
}

void VisitorSetAttribs::VisitFK(Ao::FK& o) {
  BemPar style(o.fields[Ao::FK::kStyle]);
  TakeDimensionPlace(o.layer, o.fields[Ao::FK::kOwnPoints], false);
  TakeFKStyle(style.words);
}

void VisitorSetAttribs::VisitHK(Ao::HK& o) {
  BemParHK style(o.fields[Ao::HK::kStyle]);
  TakeDimensionPlace(o.layer, o.fields[Ao::HK::kOwnPoints], true);
  int32_t code[1];
  if (LoadWords(o.fields[Ao::HK::kEntryCodes], code, 1) > 0) SetInt(5390, code[0] / 10);
  TakeHKStyle(style.words);
}

void VisitorSetAttribs::VisitWK(Ao::WK& o) {
  BemParWK style(o.fields[Ao::WK::kStyle]);
  TakeDimensionPlace(o.layer, o.fields[Ao::WK::kOwnPoints], false);
  TakeWKStyle(style.words);
}

void VisitorSetAttribs::VisitFBVoll(Ao::FBVoll& o) {
  if (layerFlag == 0) return;
  TakeLayer(o.layer);
  double z0 = 0, z1 = 0;
  if (HeightRange(o.figureList, z0, z1)) SetParamDouble(5484, z0);
}

void VisitorSetAttribs::VisitFBLeer(Ao::FBLeer& o) {
  if (o.owner > 0 && (!o.ref || o.owner != o.ref->objectNumber)) VisitObject(o.owner, 0);
}

void VisitorSetAttribs::VisitContainer(int32_t self) {
  if (!snapInfo) return;
  const int32_t member = snapInfo->GetPicked3DObject(0);
  if (member > 0 && member != self) VisitObject(member, 0);
}

void VisitorSetAttribs::VisitMZug(Ao::OTyp& o) { VisitContainer(o.ref ? o.ref->objectNumber : 0); }
void VisitorSetAttribs::VisitVBlock(Ao::OTyp& o) { VisitContainer(o.ref ? o.ref->objectNumber : 0); }

void VisitorSetAttribs::VisitMarker(Ao::OTyp& object) {
  if (layerFlag == 0 || !object.ref) return;
  Ao::Marker m(object.ref);
  TakeLayer(m.layer);
  SetNotifiedInt(kParPen, m.colour);
  SetParamHeightOfPoint(kParZ, m.point);
}

void VisitorSetAttribs::TakeLinearStyle(const int32_t* words, bool withProjection, bool withFlush) {
  const StyleBytes b{words};
  const StyleScale scale(5339);
  static constexpr StyleRow kHead[] = {{2, 1, 5355},  {3, 1, 5356},  {4, 1, 5357},  {5, 1, 5359}, {6, 1, 5347},
                                       {7, 1, 5341},  {40, 2, 5340}, {42, 2, 5369}, {44, 2, 5363}, {46, 2, 5346}};
  TakeRows(b, scale, kHead, std::size(kHead));
  TakeTextBox(b, scale, 52, 5365, 48, 5368, 56, 5367);
  static constexpr StyleRow kLengths[] = {{60, 4, 5349}, {100, 4, 5350}, {104, 4, 5351}, {108, 4, 5352},
                                          {68, 4, 5348}, {64, 4, 5343},  {84, 4, 5344},  {88, 4, 5345}};
  TakeRows(b, scale, kLengths, std::size(kLengths));
  if (withProjection) SetParDouble(5325, b.F(96));
  SetParDouble(5342, scale.R0(b.F(72)));
  SetInt(5361, b.I8(76));
  SetInt(5360, b.I8(77));
  if (withFlush) SetInt(5353, b.I8(79));
  if (withProjection) SetInt(5354, b.I8(80) + 1);
  SetInt(5364, b.I8(81));
  SetText(5336, "-");
}

void VisitorSetAttribs::TakeMKStyle(const int32_t* words) { TakeLinearStyle(words, true, true); }
void VisitorSetAttribs::TakeBKStyle(const int32_t* words) { TakeLinearStyle(words, false, true); }
void VisitorSetAttribs::TakeFKStyle(const int32_t* words) { TakeLinearStyle(words, false, false); }

void VisitorSetAttribs::TakeHKStyle(const int32_t* words) {
  const StyleBytes b{words};
  const StyleScale scale(5394);
  static constexpr StyleRow kHead[] = {{0, 1, 5370},  {1, 1, 5371},  {2, 1, 5372}, {4, 1, 5375},
                                       {5, 1, 5374},  {32, 2, 5376}, {34, 2, 5377}, {36, 2, 5392}};
  TakeRows(b, scale, kHead, std::size(kHead));
  TakeTextBox(b, scale, 12, 5378, 8, 5393, 16, 5380);
  static constexpr StyleRow kRest[] = {{20, 4, 5381}, {24, 4, 5388}, {28, 4, 5389}, {40, 4, 5382},
                                       {44, 4, 5383}, {48, 4, 5385}, {72, 4, 5391}, {52, 2, 5386},
                                       {54, 2, 5387}, {56, 2, 5384}};
  TakeRows(b, scale, kRest, std::size(kRest));
  SetInt(5794, b.I16(58) + 1);
  SetText(5337, "-");
}

void VisitorSetAttribs::TakeWKStyle(const int32_t* words) {
  const StyleBytes b{words};
  const StyleScale scale(5417);
  static constexpr StyleRow kHead[] = {{0, 1, 5413},  {1, 1, 5414},  {2, 1, 5395}, {4, 1, 5397},
                                       {5, 1, 5396},  {28, 2, 5398}, {30, 2, 5399}, {32, 2, 5415}};
  TakeRows(b, scale, kHead, std::size(kHead));
  TakeTextBox(b, scale, 12, 5400, 8, 5416, 16, 5402);
  static constexpr StyleRow kRest[] = {{24, 4, 5404}, {20, 4, 5403}, {36, 4, 5407}, {44, 4, 5409},
                                       {40, 4, 5410}, {56, 4, 5406}, {48, 2, 5412}, {50, 2, 5411},
                                       {52, 2, 5408}, {54, 2, 5405}};
  TakeRows(b, scale, kRest, std::size(kRest));
  SetText(5338, "-");
}
