#include "graphics/TextInput.h"

#include "app/Settings.h"
#include "geom/Punkt3D.h"
#include "graphics/CadFont.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/TextParamNumbers.h"
#include "graphics/TextStyle.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/undo_journal.h"
#include "kernel/polyline_input.h"
#include "kernel/views.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/KernelAccess.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"
#include "store/TextCodes.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Characters of a typed line at most.
constexpr int32_t kMaxLine = 255;
// The pending line list between TEXTZEILE and TEXTGRUPPE.
int32_t g_pendingLines = 0;

}  // namespace

void FONTMETRIK(const int32_t& font, double& ascent, double& descent, double& leading) {
  ascent = 1.0;
  descent = leading = 0.0;
  CadFontSelect(font, 0);
  double a = 0, d = 0, l = 0, w = 0;
  const int32_t selected = CadFontMetrics(&a, &d, &l, &w) != 0 || a > 0.0;
  CadFontDeselect();
  if (!selected || a <= 0.0) return;
  ascent = a;
  descent = d;
  leading = l;
}

void TEXTVEKT(double& wx, double& wy, double& hx, double& hy, double& lx, double& ly, const int32_t& font) {
  KernelServices& k = Services();
  const double s = k.GETPAR(textpar::kScale) / 10000.0;
  const double h = k.GETPAR(textpar::kHeight) * s;
  const double w = k.GETPAR(textpar::kExpansion) * h;
  const double a = k.GETPAR(textpar::kSlant) * std::numbers::pi / 180.0;
  const double t = std::fabs(std::cos(a)) < 1e-6 ? 1.0 : std::tan(a);
  const double theta = k.GETPAR(textpar::kAngle);
  const double c = std::cos(theta), sn = std::sin(theta);
  wx = w * c;
  wy = w * sn;
  hx = t * h * c - h * sn;
  hy = t * h * sn + h * c;
  double ascent = 1, descent = 0, leading = 0;
  FONTMETRIK(font, ascent, descent, leading);
  const double pitch = h * (1.0 + (descent + leading) / ascent) + k.GETPAR(textpar::kLineSpacing) * s;
  lx = -pitch * sn;
  ly = pitch * c;
}

void ZEIGTEXTKURS(const double& x, const double& y, const double& wx, const double& wy, const double& hx,
                  const double& hy, const int32_t& alignment) {
  constexpr int32_t kXor = 0;
  GRFARBE(IniReadCursorFarbe(), kXor, 1);
  if (alignment == 2)
    GRLINIE(x - wx / 2, y - wy / 2, x + wx / 2, y + wy / 2);
  else if (alignment == 3)
    GRLINIE(x, y, x - wx, y - wy);
  else
    GRLINIE(x, y, x + wx, y + wy);
  GRLINIE(x, y, x + hx, y + hy);
}

void TEXTKURSOR(const double& x, const double& y) {
  KernelServices& k = Services();
  double wx = 0, wy = 0, hx = 0, hy = 0, lx = 0, ly = 0;
  TEXTVEKT(wx, wy, hx, hy, lx, ly, k.IGTPAR(textpar::kFont));
  ZEIGTEXTKURS(x, y, wx, wy, hx, hy, k.IGTPAR(textpar::kJustification));
}

int32_t TEXTNEU(const double& x, const double& y, const double& z, const double& wx, const double& wy,
                const double& hx, const double& hy, const int32_t& pen, const int32_t& font,
                const int32_t& justification, const int32_t& textScale, const double& spacing, const char16_t* text,
                const int32_t& length, const int32_t& textFlags, int32_t& obj) {
  obj = 0;
  if (!text || length <= 0) return 0;
  const std::u16string line(text, static_cast<std::size_t>(std::min(length, Ao::Text::kMaxChars)));
  TextStyle style;
  style.SetFont(font);
  style.SetAlign(TextAlignFromPosition(justification));
  style.SetFlags(textFlags);
  style.SetAxes({wx, wy}, {hx, hy}, spacing);
  Vektor2 caps[4], extended[4];
  TextLayout({x, y}, static_cast<int>(line.size()), line.c_str(), style, caps, extended);
  Ao::Text t;
  t.pen = static_cast<int16_t>(pen);
  t.font = static_cast<int16_t>(font);
  t.justification = static_cast<int8_t>(justification);
  t.textScale = textScale;
  t.spacing = spacing;
  t.textFlags = static_cast<int16_t>(textFlags);
  const Vektor2 corners[6] = {caps[0], caps[1], caps[2], caps[3], {x, y}, {caps[0].x + wx, caps[0].y + wy}};
  for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(corners[i].x, corners[i].y, z);
  t.StoreChars(line);
  obj = t.CreateObject();
  return obj;
}

void TEXTZEILE(int32_t& list, const char16_t* text, double& x, double& y) {
  KernelServices& k = Services();
  const int32_t font = k.IGTPAR(textpar::kFont);
  double wx = 0, wy = 0, hx = 0, hy = 0, lx = 0, ly = 0;
  TEXTVEKT(wx, wy, hx, hy, lx, ly, font);
  std::u16string line;
  for (int32_t i = 0; text && text[i] != 0 && i < kMaxLine; ++i) line.push_back(text[i]);
  while (!line.empty() && line.back() == u' ') line.pop_back();
  const std::u16string resolved = ResolveTextCodes(line, 0);
  if (!resolved.empty()) {
    int32_t pen = k.IGTPAR(textpar::kColour);
    if (pen == -2) pen = k.IGTPAR(textpar::kCurrentColour);
    // The elevation is a height above the view's plane; shear of an oblique
    // projection is taken back from the point.
    const double z = k.GETPAR(textpar::kElevation);
    double px = x, py = y;
    RPROJSCHR(px, py, z);
    int32_t obj = 0;
    TEXTNEU(px, py, z, wx, wy, hx, hy, pen, font, k.IGTPAR(textpar::kJustification),
            static_cast<int32_t>(k.GETPAR(textpar::kScale)), k.GETPAR(textpar::kSpacing), resolved.c_str(),
            static_cast<int32_t>(resolved.size()), k.IGTPAR(textpar::kFlags), obj);
    if (obj > 0) {
      k.ZEIGELEM(obj, 1);
      g_pendingLines = LISPUSH(g_pendingLines, obj);
      list = g_pendingLines;
    }
  }
  x -= lx;
  y -= ly;
}

void TEXTGRUPPE(int32_t& list, int32_t& obj) {
  obj = 0;
  int32_t lines = g_pendingLines;
  g_pendingLines = 0;
  if (lines <= 0) {
    list = 0;
    return;
  }
  KernelServices& k = Services();
  k.ZEIGHILFSGEO(0);
  const int32_t view = ANSZUORD2D();
  const int32_t layer = k.IGTPAR(textpar::kLayer);
  if (LENLIS(lines) == 1) {
    PUTETXT(obj, layer, lines, view);
  } else {
    REVLIS(lines);
    PUTTXTB(obj, layer, lines, view);
  }
  if (ANSVERGL(view) > 0) k.ZEIGELEM(obj, 1);
  ADDOBJ(obj);
  UNDOPUSH(kUndoCreated, LISPUSH(0, obj), 0);
  list = 0;
}

void TEXTVERSCH(const int32_t& obj, const double& x, const double& y) {
  if (obj < 1) return;
  const ObjEntry e = ReadObj(obj);
  if (e.cls != 2 || (e.type != Ao::ETxt::kTypeCode && e.type != Ao::TxtB::kTypeCode)) return;
  const int32_t lines = GETATT11(obj);
  int32_t cursor = lines, first = 0;
  if (LISNEXT(cursor, first) == 0 || first < 1) return;
  int32_t points[6] = {};
  GETTEXTPKT(ReadObj(first).rec, points, 6);
  Punkt3D r;
  PktMemGetPunkt(points[4], r);
  double tx = x, ty = y;
  RPROJSCHR(tx, ty, r.z);
  const double dx = tx - r.x, dy = ty - r.y;
  if (std::fabs(dx) <= 1e-6 && std::fabs(dy) <= 1e-6) return;
  KernelServices& k = Services();
  k.ZEIGELEM(obj, 0);
  cursor = lines;
  int32_t line = 0;
  while (LISNEXT(cursor, line) != 0) {
    if (line < 1) continue;
    GETTEXTPKT(ReadObj(line).rec, points, 6);
    for (int32_t p : points) {
      Punkt3D q;
      PktMemGetPunkt(p, q);
      PktMemSet(p, q.x + dx, q.y + dy, q.z);
    }
  }
  k.ZEIGELEM(obj, 1);
}

void TEXTUMRISS(const int32_t& obj, double records[][8], const int32_t& capacity, int32_t& count) {
  count = 0;
  if (obj < 1) return;
  const int32_t limit = std::min(capacity, kTextOutlineBoxes);
  if (limit < 1) return;
  Punkt3D slots[kTextOutlineBoxes][4];
  Punkt3D anchor;
  double widest = 0.0;
  int32_t k = 0, cursor = GETATT11(obj), line = 0;
  const auto width = [](const Punkt3D* box) { return std::hypot(box[1].x - box[0].x, box[1].y - box[0].y); };
  while (LISNEXT(cursor, line) != 0) {
    if (line < 1) continue;
    int32_t points[6] = {};
    GETTEXTPKT(ReadObj(line).rec, points, 6);
    Punkt3D box[4];
    for (int i = 0; i < 4; ++i) PktMemGetPunkt(points[i], box[i]);
    if (++k == 1) PktMemGetPunkt(points[4], anchor);
    if (k <= kTextOutlineBoxes) {
      std::copy_n(box, 4, slots[k - 1]);
      count = k;
      if (k == 4) widest = width(slots[3]);
      continue;
    }
    // The line before the last one seen competes for slot 4.
    if (width(slots[4]) > widest) {
      widest = width(slots[4]);
      std::copy_n(slots[4], 4, slots[3]);
    }
    std::copy_n(box, 4, slots[4]);
  }
  count = std::min(count, limit);
  for (int32_t i = 0; i < count; ++i)
    for (int c = 0; c < 4; ++c) {
      records[i][2 * c] = slots[i][c].x - anchor.x;
      records[i][2 * c + 1] = slots[i][c].y - anchor.y;
    }
}

namespace {

// The six points of a text line with new characters: laid out in the
// line's own frame about its anchor (P4) with its font, justification,
// flags and spacing, the box placed back in the drawing.
void RelaidPoints(const Ao::Text& t, const std::u16string& line, Punkt3D corners[6]) {
  Punkt3D p[6];
  for (int i = 0; i < 6; ++i) PktMemGetPunkt(t.points[i], p[i]);
  // The line's own frame: e1 along its cells, e2 across them in its plane,
  // the origin at its anchor.
  const Punkt3D cell = p[5] - p[0], up = p[3] - p[0];
  const double w = cell.Length();
  Punkt3D e1 = w > 0.0 ? cell * (1.0 / w) : Punkt3D(1, 0, 0);
  const double lean = up.x * e1.x + up.y * e1.y + up.z * e1.z;
  Punkt3D across = up - e1 * lean;
  const double h = across.Length();
  const Punkt3D e2 = h > 0.0 ? across * (1.0 / h) : Punkt3D(-e1.y, e1.x, 0);
  TextStyle style;
  style.SetFont(t.font);
  style.SetAlign(TextAlignFromPosition(t.justification));
  style.SetFlags(t.textFlags);
  style.SetAxes({w, 0.0}, {lean, h}, t.spacing);
  Vektor2 caps[4], extended[4];
  TextLayout({0.0, 0.0}, static_cast<int>(line.size()), line.c_str(), style, caps, extended);
  const auto place = [&](const Vektor2& v) { return p[4] + e1 * v.x + e2 * v.y; };
  corners[0] = place(caps[0]);
  corners[1] = place(caps[1]);
  corners[2] = place(caps[2]);
  corners[3] = place(caps[3]);
  corners[4] = p[4];
  corners[5] = place(caps[0]) + cell;
}

std::u16string NewLine(const char16_t* text, int32_t& length) {
  length = std::max<int32_t>(0, std::min(length, Ao::Text::kMaxChars));
  return std::u16string(text ? text : u"", text ? static_cast<std::size_t>(length) : 0);
}

}  // namespace

int32_t TEXTNEUZEICH(const int32_t& record, const char16_t* text, int32_t& length) {
  Ao::ByHandle<Ao::Text> old(record);
  const Ao::Text& t = old.object;
  const std::u16string line = NewLine(text, length);
  Punkt3D corners[6];
  RelaidPoints(t, line, corners);
  Ao::Text n = t;
  n.ref = nullptr;
  for (int i = 0; i < 6; ++i) n.points[i] = PktMemNew(corners[i].x, corners[i].y, corners[i].z);
  n.StoreChars(line);
  return n.Store();
}

void TEXTZEICH(const int32_t& record, const char16_t* text, int32_t& length) {
  Ao::ByHandle<Ao::Text> old(record);
  Ao::Text& t = old.object;
  const std::u16string line = NewLine(text, length);
  Punkt3D corners[6];
  RelaidPoints(t, line, corners);
  for (int i = 0; i < 6; ++i) PktMemSet(t.points[i], corners[i].x, corners[i].y, corners[i].z);
  t.FreeChars();
  t.StoreChars(line);
  t.Update();
}

void TXTEDIT(const int32_t& obj, const char16_t* text, int32_t& length) {
  const ObjEntry e = ReadObj(obj);
  if (e.cls != Ao::Text::kObjClass || e.type != Ao::Text::kTypeCode) return;
  Services().ZEIGELEM(obj, 0);
  const std::u16string typed(text ? text : u"", text ? static_cast<std::size_t>(std::max(length, 0)) : 0);
  const std::u16string resolved = ResolveTextCodes(typed, 1);
  length = static_cast<int32_t>(resolved.size());
  const int32_t record = TEXTNEUZEICH(e.rec, resolved.c_str(), length);
  IDXPUTDAT(obj, record);
  UNDOPUSH(kUndoTextRecord, LISPUSH(LISPUSH(0, e.rec), obj), 0);
}

void KernelTextOutlines(const int32_t& capacity, const int32_t& obj, Vektor2 (*quads)[4], const int32_t& quadCapacity,
                        int32_t& count) {
  double records[kTextOutlineBoxes][8];
  TEXTUMRISS(obj, records, std::min(capacity, quadCapacity), count);
  for (int32_t i = 0; i < count; ++i)
    for (int k = 0; k < 4; ++k) quads[i][k] = {records[i][2 * k], records[i][2 * k + 1]};
}
