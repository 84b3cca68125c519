#include "model/AreaLabels.h"

#include "app/NumberFormat.h"
#include "kernel/KernelServices.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/ALayerTabelle.h"
#include "model/AoFBVoll.h"
#include "model/AoText.h"
#include "model/ObjRef.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr char16_t kAlphabet[] = u"RBAFUV0123456789";
constexpr int32_t kSlots = Ao::FBVoll::kLabelSlots;
constexpr int32_t kTextClass = Ao::Text::kObjClass;
constexpr int32_t kTextType = Ao::Text::kTypeCode;

// Colour and height-factor parameters per label code (0 factor: 1.0).
constexpr int32_t kColourParam[kSlots] = {458, 459, 477, 462, 465, 517, 530, 531, 532, 533, 534, 535, 536, 537, 538, 539};
constexpr int32_t kFactorParam[kSlots] = {474, 475, 476, 0, 0, 0, 540, 541, 542, 543, 544, 545, 546, 547, 548, 549};

std::u16string Blanks(std::u16string text) {
  std::replace(text.begin(), text.end(), u'_', u' ');
  return text;
}

double LayerFactor(int32_t layer) { return g_CurLayerTable ? g_CurLayerTable->GetFactor(layer) : 1.0; }

void ReplaceText(int32_t obj, const std::u16string& text) {
  ObjRef r(obj, 0);
  Ao::Text t(&r);
  t.FreeChars();
  t.StoreChars(text);
  t.Update();
}

bool Present(int32_t obj) {
  int32_t objClass = 0, type = 0, activity = 0, record = 0;
  if (obj <= 0) return false;
  GETOBJ(obj, objClass, type, activity, record);
  return activity > 0 && objClass == kTextClass && type == kTextType;
}

}  // namespace

int32_t FBTXTCODE(const int32_t& n) {
  const std::u16string order = Services().GETPARTXT(479);
  const std::u16string& t = order.empty() ? std::u16string(kAlphabet) : order;
  if (n < 0 || n >= static_cast<int32_t>(t.size())) return 16;
  const char16_t c = t[static_cast<std::size_t>(n)];
  for (int32_t i = 0; i < kSlots; ++i)
    if (kAlphabet[i] == c) return i;
  return -1;
}

std::u16string FormatAreaValue(const std::u16string& prefix, const std::u16string& unit, double value,
                               int32_t decimals) {
  const double rounded = RoundToDecimals(&value, decimals);
  char number[64];
  std::snprintf(number, sizeof number, "%.*f", std::max(decimals, 0), rounded);
  std::u16string text = prefix;
  for (const char* c = number; *c; ++c) text.push_back(static_cast<char16_t>(*c));
  text += unit;
  return Blanks(text);
}

std::u16string ExpandAreaText(const std::u16string& text, const FbAttrib& a) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != 2) {
      out.push_back(text[i]);
      continue;
    }
    if (++i >= text.size()) break;
    const char16_t c = text[i];
    const std::u16string* fields[] = {&a.roomNumber, &a.topNumber, &a.storey, &a.house,
                                      &a.use,        &a.name,      &a.construction};
    if (c >= u'0' && c <= u'6') out += *fields[c - u'0'];
    else if (c == u'\\') out.push_back(u'\\');
  }
  return out;
}

std::u16string AreaLabelText(int32_t code, const FbAttrib& a, double area, double perimeter, double m) {
  switch (code) {
    case 0:
      return a.roomNumberPrefix + a.roomNumber;
    case 1:
      return a.name;
    case 2:
      return a.construction;
    case 3:
      return FormatAreaValue(a.areaPrefix, a.areaUnit, area / (m * m), a.areaDecimals);
    case 4:
      return FormatAreaValue(a.perimeterPrefix, a.perimeterUnit, perimeter / m, a.perimeterDecimals);
    case 5:
      return FormatAreaValue(a.volumePrefix, a.volumeUnit, area / (m * m) * a.volumeFactor, a.volumeDecimals);
    default:
      return code >= 6 && code < kSlots ? ExpandAreaText(a.extraTexts[code - 6], a) : std::u16string();
  }
}

void FLCHTEXTVEK(double& wx, double& wy, double& hx, double& hy, double& lx, double& ly, double& gx, double& gy,
                 const int32_t&) {
  KernelServices& k = Services();
  const double s = k.IGTPAR(467) / 10000.0;
  const double h = k.GETPAR(469) * s;
  const double w = k.GETPAR(480) * h;
  const double slant = k.GETPAR(471) * std::numbers::pi / 180.0;
  const double t = std::fabs(std::cos(slant)) < 1e-6 ? 1.0 : std::tan(slant);
  const double r = k.GETPAR(468);
  const double c = std::cos(r), sn = std::sin(r);
  wx = w * c;
  wy = w * sn;
  hx = t * h * c - h * sn;
  hy = t * h * sn + h * c;
  // The font's metrics are the screen's; the line advance takes the usual
  // descent and leading of a fifth of the height.
  const double o = 1.2 * h;
  lx = -o * sn;
  ly = o * c;
  const double g = k.GETPAR(478) * s;
  gx = -g * sn;
  gy = g * c;
}

int32_t FLCHTEXTNEU(const int32_t& pen, const int32_t& font, const int32_t& justification, const std::u16string& text,
                    const double& x, const double& y, const double& z, const double& wx, const double& wy,
                    const double& hx, const double& hy, const double& scale, const double& spacing) {
  if (text.empty()) return 0;
  return MakeTextLine(pen, font, justification, 0, text, x, y, z, wx * scale, wy * scale, hx * scale, hy * scale,
                      spacing);
}

void FBTXTNEU(const double& x, const double& y, const double& z, const int32_t& layer, const double& area,
              const double& perimeter, const int32_t& attributes, int32_t& labels) {
  labels = 0;
  KernelServices& k = Services();
  FbAttrib a;
  a.LoadFromHandle(attributes);
  const int32_t font = k.IGTPAR(466);
  const double spacing = k.GETPAR(472);
  const int32_t justification = k.IGTPAR(473);
  double wx, wy, hx, hy, lx, ly, gx, gy;
  FLCHTEXTVEK(wx, wy, hx, hy, lx, ly, gx, gy, font);
  const double m = LayerFactor(layer);
  double px = x, py = y;
  bool first = true;
  int32_t slots[kSlots] = {};
  for (int32_t i = 0; i < kSlots; ++i) {
    const int32_t code = FBTXTCODE(i);
    if (code < 0 || code >= kSlots) continue;
    const int32_t colour = k.IGTPAR(kColourParam[code]);
    if (colour == 0) continue;
    const std::u16string text = Blanks(AreaLabelText(code, a, area, perimeter, m));
    if (text.empty()) continue;
    const double f = kFactorParam[code] != 0 ? k.GETPAR(kFactorParam[code]) : 1.0;
    if (!first) {
      px -= f * lx;
      py -= f * ly;
    }
    slots[code] = FLCHTEXTNEU(colour, font, justification, text, px, py, z, wx, wy, hx, hy, f, spacing);
    px -= f * gx;
    py -= f * gy;
    first = false;
  }
  MEMPUTI(labels, slots, kSlots);
}

void FBTXTAKT(const int32_t& record) {
  const RoomAreaFields r = LoadRoomAreaFields(record);
  if (r.labels <= 0) return;
  FbAttrib a;
  a.LoadFromHandle(r.attributes);
  int32_t n = 0;
  std::vector<int32_t> slots = RoomLabelSlots(r.labels, &n);
  const double m = LayerFactor(r.layer);
  for (int32_t code = 0; code < n; ++code) {
    int32_t& obj = slots[static_cast<std::size_t>(code)];
    if (obj <= 0 || code == 3 || code == 4) continue;
    double area = 0.0, perimeter = 0.0;
    if (code == 5) FLCHNETTO(r.figures, r.deductions, area, perimeter);
    const std::u16string text = Blanks(AreaLabelText(code, a, area, perimeter, m));
    if (text.empty()) {
      DELOBJ(obj);
      obj = 0;
    } else {
      ReplaceText(obj, text);
    }
  }
  MEMSETI(r.labels, slots.data(), n);
}

void FBVOLLATTR(const int32_t& record) {
  const RoomAreaFields r = LoadRoomAreaFields(record);
  if (r.labels <= 0) return;
  double area = 0.0, perimeter = 0.0;
  FLCHNETTO(r.figures, r.deductions, area, perimeter);
  FbAttrib a;
  a.LoadFromHandle(r.attributes);
  int32_t n = 0;
  const std::vector<int32_t> slots = RoomLabelSlots(r.labels, &n);
  const double m = LayerFactor(r.layer);
  for (int32_t code = 3; code <= 5 && code < n; ++code) {
    const int32_t obj = slots[static_cast<std::size_t>(code)];
    if (Present(obj)) ReplaceText(obj, AreaLabelText(code, a, area, perimeter, m));
  }
}

void MoveLabelText(int32_t text, double dx, double dy) {
  int32_t points[6] = {};
  GETTEXTPKT(ReadObj(text).rec, points, 6);
  for (int32_t p : points) {
    double x, y, z;
    GETPKT(p, x, y, z);
    PUTPKT(p, x + dx, y + dy, z);
  }
}

void FLCHTEXTZENTR(const int32_t& obj) {
  const int32_t record = ReadObj(obj).rec;
  const RoomAreaFields r = LoadRoomAreaFields(record);
  int32_t n = 0;
  const std::vector<int32_t> slots = RoomLabelSlots(r.labels, &n);
  double lo[2] = {1e10, 1e10}, hi[2] = {-1e10, -1e10};
  bool any = false;
  for (int32_t text : slots) {
    if (!Present(text)) continue;
    int32_t points[6] = {};
    GETTEXTPKT(ReadObj(text).rec, points, 6);
    for (int i = 0; i < 4; ++i) {
      double x, y, z;
      GETPKT(points[i], x, y, z);
      lo[0] = std::min(lo[0], x);
      lo[1] = std::min(lo[1], y);
      hi[0] = std::max(hi[0], x);
      hi[1] = std::max(hi[1], y);
    }
    any = true;
  }
  if (!any) return;
  double box[6];
  Services().ObjListExtentInView(1, r.figures, box);
  if (box[0] >= 1e20) return;
  const double dx = 0.5 * (box[0] + box[3]) - 0.5 * (lo[0] + hi[0]);
  const double dy = 0.5 * (box[1] + box[4]) - 0.5 * (lo[1] + hi[1]);
  for (int32_t text : slots)
    if (Present(text)) MoveLabelText(text, dx, dy);
}
