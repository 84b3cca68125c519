#include "graphics/TextRelayout.h"

#include "geom/Punkt3D.h"
#include "graphics/GraphikOutput.h"
#include "graphics/TextInput.h"
#include "graphics/TextParamNumbers.h"
#include "graphics/TextStyle.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/KernelAccess.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The apply switches (kernel numbers) are on at 2.
constexpr int32_t kApplyColour = 195;
constexpr int32_t kApplyFont = 200;
constexpr int32_t kTurnToAngle = 202;
constexpr int32_t kApplyHeight = 203;
constexpr int32_t kApplyWidth = 204;
constexpr int32_t kApplySlant = 205;
constexpr int32_t kApplySpacing = 206;
constexpr int32_t kApplyJustification = 207;
constexpr int32_t kApplyDisplay = 316;
constexpr int32_t kApplyLineSpacing = 317;
// The font-style bits of the text flags; the rest are display flags.
constexpr int32_t kFontStyleBits = 0xC0;
constexpr int32_t kSelectionSlot = 4;
constexpr int32_t kNothingDefined = 6;
constexpr double kTol = 1e-6;

std::vector<int32_t> Values(int32_t list) {
  std::vector<int32_t> values;
  int32_t cursor = list, value = 0;
  while (LISNEXT(cursor, value) != 0) values.push_back(value);
  return values;
}

bool On(int32_t n) { return Services().IGTPAR(n) == 2; }

bool IsTextGroup(const ObjEntry& e) {
  return e.cls == Ao::ETxt::kObjClass && (e.type == Ao::ETxt::kTypeCode || e.type == Ao::TxtB::kTypeCode);
}

// The line's own frame: e1 along its cells, e2 across them in its plane, the
// origin at its anchor.
struct LineFrame {
  Punkt3D origin, e1, e2;
  explicit LineFrame(const Punkt3D p[6]) : origin(p[4]) {
    const Punkt3D cell = p[5] - p[0], up = p[3] - p[0];
    const double w = cell.Length();
    e1 = w > 0.0 ? cell * (1.0 / w) : Punkt3D(1, 0, 0);
    const Punkt3D across = up - e1 * Dot(up, e1);
    const double h = across.Length();
    e2 = h > 0.0 ? across * (1.0 / h) : Punkt3D(-e1.y, e1.x, 0);
  }
  Vektor2 In(const Punkt3D& p) const { return {Dot(p - origin, e1), Dot(p - origin, e2)}; }
  Punkt3D Out(const Vektor2& v) const { return origin + e1 * v.x + e2 * v.y; }
};

// Takes the selection out of marker slot 4 (drawn unmarked; a slot list
// other than the given one is freed); false with message 6 (the list freed)
// when the selection is empty.
bool TakeSelection(int32_t& list) {
  int32_t slotList = 0;
  NIMMMARKLIS(slotList, kSelectionSlot);
  if (slotList > 0 && slotList != list) DELLIS(slotList);
  if (list > 0) return true;
  Services().MELDUNG(kNothingDefined);
  DELLIS(list);
  return false;
}

}  // namespace

void TEXTNEUPAR(int32_t& record, const int32_t& lineIndex, double& x, double& y, double& z) {
  KernelServices& k = Services();
  Ao::ByHandle<Ao::Text> old(record);
  const Ao::Text& t = old.object;
  Punkt3D p[6];
  for (int i = 0; i < 6; ++i) PktMemGetPunkt(t.points[i], p[i]);
  const LineFrame frame(p);
  int32_t scale = t.textScale != 0 ? t.textScale : static_cast<int32_t>(std::lround(k.GETPAR(textpar::kScale)));
  if (scale == 0) scale = 1;
  const Vektor2 p1 = frame.In(p[0]), p6 = frame.In(p[5]), p4 = frame.In(p[3]);
  const Vektor2 u{p6.x - p1.x, p6.y - p1.y}, v{p4.x - p1.x, p4.y - p1.y};
  double slant = std::numbers::pi / 2 - std::atan2(v.y, v.x);
  double width = std::hypot(u.x, u.y) * 10000.0 / scale;
  double height = std::cos(slant) * std::hypot(v.x, v.y) * 10000.0 / scale;

  Ao::Text n = t;
  n.ref = nullptr;
  const int32_t flags = k.IGTPAR(textpar::kFlags);
  if (On(kApplyFont)) {
    n.font = static_cast<int16_t>(k.IGTPAR(textpar::kFont));
    n.textFlags = static_cast<int16_t>((n.textFlags & ~kFontStyleBits) | (flags & kFontStyleBits));
  }
  if (On(kApplyDisplay)) n.textFlags = static_cast<int16_t>((n.textFlags & kFontStyleBits) | (flags & ~kFontStyleBits));
  if (On(kApplyHeight) || On(kApplyWidth)) {
    // Half away from zero.
    scale = static_cast<int32_t>(std::round(k.GETPAR(textpar::kScale)));
    if (scale == 0) scale = 1;
    n.textScale = scale;
  }
  if (On(kApplyHeight)) height = k.GETPAR(textpar::kHeight);
  if (On(kApplyWidth)) width = k.GETPAR(textpar::kExpansion) * height;
  if (On(kApplySlant)) slant = k.GETPAR(textpar::kSlant) * std::numbers::pi / 180.0;
  if (On(kApplySpacing)) n.spacing = k.GETPAR(textpar::kSpacing);
  if (On(kApplyJustification)) n.justification = static_cast<int8_t>(k.GETPAR(textpar::kJustification));
  if (On(kApplyColour)) {
    int32_t pen = k.IGTPAR(textpar::kColour);
    if (pen == -2) pen = k.IGTPAR(textpar::kCurrentColour);
    n.pen = static_cast<int16_t>(pen);
  }

  const double s = scale / 10000.0;
  height *= s;
  width *= s;
  const double lean = std::fabs(std::cos(slant)) < kTol ? 1.0 : std::tan(slant);
  const std::u16string chars = t.String();
  TextStyle style;
  style.SetFont(n.font);
  style.SetAlign(TextAlignFromPosition(n.justification));
  style.SetFlags(n.textFlags);
  style.SetAxes({width, 0.0}, {lean * height, height}, n.spacing);
  Vektor2 caps[4], extended[4];
  TextLayout({0.0, 0.0}, static_cast<int>(chars.size()), chars.c_str(), style, caps, extended);

  Punkt3D offset(0, 0, 0);
  if (lineIndex <= 0) {
    x = p[4].x;
    y = p[4].y;
    z = p[4].z;
  } else if (On(kApplyLineSpacing)) {
    const Punkt3D step = p[4] - Punkt3D(x, y, z);
    const double d = step.Length();
    if (d > kTol) {
      double ascent = 1, descent = 0, leading = 0;
      FONTMETRIK(n.font, ascent, descent, leading);
      const double oldGap = d / lineIndex - ((descent + leading) / ascent + 1.0) * height;
      const double f = lineIndex * (s * k.GETPAR(textpar::kLineSpacing) - oldGap) / d;
      offset = step * f;
    }
  }
  const Vektor2 frameCorners[6] = {caps[0], caps[1], caps[2], caps[3], {0.0, 0.0}, {caps[0].x + width, caps[0].y}};
  for (int i = 0; i < 6; ++i) {
    const Punkt3D q = frame.Out(frameCorners[i]) + offset;
    n.points[i] = PktMemNew(q.x, q.y, q.z);
  }
  // Nothing applied and nothing moved: the line keeps its record.
  bool same = n.pen == t.pen && n.font == t.font && n.justification == t.justification &&
              n.textScale == t.textScale && n.spacing == t.spacing && n.textFlags == t.textFlags;
  for (int i = 0; i < 6 && same; ++i) {
    Punkt3D q;
    PktMemGetPunkt(n.points[i], q);
    same = (q - p[i]).Length() <= kTol;
  }
  if (same) {
    for (int32_t point : n.points) PKTLOES(point);
    return;
  }
  n.StoreChars(chars);
  record = n.Store();
}

void TXTDREH(const int32_t& obj) {
  if (Services().IGTPAR(kTurnToAngle) != 2) return;
  const ObjEntry e = ReadObj(obj);
  if (!IsTextGroup(e)) return;
  std::vector<int32_t> lines;
  for (int32_t line : Values(GETATT11(obj)))
    if (line > 0 && OBJAKTIV(line) > 0) lines.push_back(line);
  if (lines.empty()) return;
  int32_t points[6] = {};
  GETTEXTPKT(ReadObj(lines.front()).rec, points, 6);
  Punkt3D p[6];
  for (int i = 0; i < 6; ++i) PktMemGetPunkt(points[i], p[i]);
  for (int i = 0; i < 4; ++i)
    if (std::fabs(p[i].z - p[4].z) > kTol) return;
  const Punkt3D dir = p[5] - p[0];
  const double turn = Services().GETPAR(textpar::kAngle) - std::atan2(dir.y, dir.x);
  const double c = std::cos(turn), sn = std::sin(turn);
  const Punkt3D centre = p[4];
  for (int32_t line : lines) {
    GETTEXTPKT(ReadObj(line).rec, points, 6);
    for (int32_t point : points) {
      Punkt3D q;
      PktMemGetPunkt(point, q);
      const double dx = q.x - centre.x, dy = q.y - centre.y;
      PktMemSet(point, centre.x + c * dx - sn * dy, centre.y + sn * dx + c * dy, q.z);
    }
  }
}

void TXTNEUPAR(int32_t& list) {
  if (!TakeSelection(list)) return;
  KernelServices& k = Services();
  int32_t undo = 0;
  while (list > 0) {
    int32_t obj = 0;
    list = LISPOP(list, obj);
    const ObjEntry e = ReadObj(obj);
    if (!IsTextGroup(e)) continue;
    k.ZEIGELEM(obj, 0);
    int32_t index = 0;
    double ax = 0, ay = 0, az = 0;
    for (int32_t line : Values(GETATT11(obj))) {
      if (line < 1 || OBJAKTIV(line) <= 0) continue;
      const int32_t previous = ReadObj(line).rec;
      int32_t record = previous;
      TEXTNEUPAR(record, index, ax, ay, az);
      ++index;
      if (record == previous) continue;
      IDXPUTDAT(line, record);
      undo = LISPUSH(LISPUSH(undo, previous), line);
    }
    TXTDREH(obj);
    k.ZEIGELEM(obj, 1);
  }
  if (undo > 0) {
    UNDOANF();
    UNDOPUSH(kUndoRecordReplaced, undo, 0);
    UNDOENDE();
  }
  DELLIS(list);
}

void TXTBLKLOES(int32_t& list) {
  if (!TakeSelection(list)) return;
  KernelServices& k = Services();
  const int32_t selection = list;
  int32_t groups = 0;
  for (int32_t obj : Values(selection)) {
    const ObjEntry e = ReadObj(obj);
    if (e.cls == Ao::TxtB::kObjClass && e.type == Ao::TxtB::kTypeCode) {
      int32_t layer = 0, lines = 0, view = 0;
      GETTXTB(e.rec, layer, lines, view);
      for (int32_t line : Values(lines)) {
        int32_t group = 0;
        PUTETXT(group, layer, LISPUSH(0, line), view);
        groups = LISPUSH(groups, group);
      }
    }
    AUSOBJ(obj);
  }
  UNDOPUSH(kUndoTextDissolved, groups, selection);
  for (int32_t group : Values(groups)) {
    ADDOBJ(group);
    k.ZEIGELEM(group, 1);
  }
  list = 0;
}
