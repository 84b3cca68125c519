// The object records of 2D drawings that become model objects: figures and
// figure lists, polygons, texts and text blocks, groups and blocks, room
// areas, dimensions, and the library symbols.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <functional>
#include <unordered_map>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/ErrorReport.h"
#include "io/Zng2d.h"

#include "io/Zng2dCodes.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/drawing2d_read.h"
#include "kernel/line_types.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "model/AoArc.h"
#include "model/AoBat.h"
#include "model/Biblist.h"
#include "model/AoBibSym.h"
#include "model/AoBibQuad.h"
#include "model/AoBemassung.h"
#include "model/AoFBVoll.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "model/AoScrPar.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoAtm.h"
#include "model/AoVBlock.h"
#include "model/AreaInput.h"
#include "model/BemText.h"
#include "model/DimensionBuild.h"
#include "model/DimensionStyle.h"
#include "model/FbAttrib.h"
#include "io/DrawingParameters.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_frame.h"
#include "kernel/dimension_text.h"
#include "kernel/points.h"
#include "model/KernelAccess.h"
#include "model/ObjRef.h"
#include "model/formattedtext/FormText3D.h"
#include "kernel/list_walkers.h"
#include "platform/codepage.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

using namespace zng2d;

constexpr int32_t kMsgMissingSymbol = 10418;
// From these versions of the format: figure groups carry a value, symbols a
// second object list, area attributes the current layout, names are counted.
constexpr int32_t kGroupValueVersion = 15;
constexpr int32_t kSecondListVersion = 14;
constexpr int32_t kCurrentAttributeVersion = 20;
// Area attributes before these versions: the oldest layout, then today's
// layout with OEM texts; before 20 with ANSI texts.
constexpr int32_t kOemAttributeVersion = 11;
constexpr int32_t kAnsiAttributeVersion = 17;
constexpr int32_t kCountedNamesVersion = 20;
constexpr int32_t kDimTextsVersion = 9;
constexpr int32_t kCountedParametersVersion = 4;
constexpr int32_t kMaxAttributeWords = 512;
constexpr int32_t kMaxDimParameters = 31;
constexpr int32_t kMaxBlockValues = 512;
// Words of a chain style (from 0): the fonts, the text height (a float).
constexpr std::size_t kFontWord = 11;
constexpr std::size_t kTextHeightWord = 13;

// A polygon of the figures of the list turned round, arcs as their
// four-point arc pieces; the list becomes the polygon's.
int32_t PolygonOfList(int32_t layer, int32_t list, int32_t value) {
  REVLIS(list);
  FIGLISBOGZERL(list);
  Ao::Poly p;
  p.layer = static_cast<int16_t>(layer);
  p.figureList = list;
  p.extra = value;
  return p.Insert();
}

// A one-figure polygon.
int32_t MakePolygon(int32_t layer, int32_t figure) { return PolygonOfList(layer, LISPUSH(0, figure), 0); }

// Deletes a dimension's carrier figures. An entry whose measured point only
// they held goes with them (its text freed), so that no dimension keeps a
// point that is gone; the others move up, move(from, to) carrying what the
// caller keeps beside them. The entries kept.
int32_t DeleteCarriers(int32_t& carriers, int32_t* points, int32_t* texts, int32_t count,
                       const std::function<void(int32_t, int32_t)>& move = {}) {
  std::unordered_map<int32_t, int32_t> held;
  for (int32_t i = 0; i < count; ++i)
    if (points[i] > 0 && held[points[i]]++ == 0) PktMemAddRef(points[i], 1, 0);
  DELOBJLIS(carriers);
  for (const auto& [p, uses] : held) {
    const bool alone = PKTGETREF(p) <= 1;
    PktMemRelease(p, 1, 0);
    if (!alone) continue;
    for (int32_t i = 0; i < count; ++i)
      if (points[i] == p) points[i] = 0;
  }
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (points[i] <= 0) {
      if (texts && texts[i] > 0) MEMLOESI(texts[i]);
      continue;
    }
    points[kept] = points[i];
    if (texts) texts[kept] = texts[i];
    if (move) move(i, kept);
    ++kept;
  }
  return kept;
}

// After a builder: the work block's frame points given up, the record's
// object made (class 2, the type code); 0 without a record.
int32_t FinishDimension(int32_t record, int32_t typeCode) {
  KernelDimensionBlock& w = CBEMA;
  for (int32_t i = 1; i <= w.refCount; ++i) {
    PKTLOES(w.refPoints[i]);
    w.refPoints[i] = 0;
  }
  for (int32_t& f : w.savedFrame) f = 0;
  w.refCount = 0;
  w.NPKT = 0;
  int32_t obj = 0;
  if (record > 0) NEWOBJ(obj, 2, typeCode, 1, record);
  return obj;
}

// A style field (a float or a byte) at a byte offset of the style's words.
float StyleReal(const std::vector<int32_t>& style, std::size_t offset) {
  float v = 0;
  if (offset + sizeof v <= style.size() * sizeof(int32_t)) std::memcpy(&v, reinterpret_cast<const char*>(style.data()) + offset, sizeof v);
  return v;
}
int32_t StyleByte(const std::vector<int32_t>& style, std::size_t offset) {
  int8_t v = 0;
  if (offset < style.size() * sizeof(int32_t)) std::memcpy(&v, reinterpret_cast<const char*>(style.data()) + offset, 1);
  return v;
}

// Offsets along and across of a text whose absolute place the dimension
// text record holds, from the default place of its text on the segment
// (x1, y1)-(x2, y2) as the chain draws it: at the middle, or the end
// distance from the start or the end, the text distance off the line, the
// segment read the right way up. Within 1e-6 an offset is 0.
void OffsetFrom(double px, double py, double dx, double dy, double tx, double ty, double& along, double& across) {
  along = (px - dx) * tx + (py - dy) * ty;
  across = (py - dy) * tx - (px - dx) * ty;
  if (std::fabs(along) <= 1e-6) along = 0;
  if (std::fabs(across) <= 1e-6) across = 0;
}
void ChainTextOffset(const std::vector<int32_t>& style, double x1, double y1, double x2, double y2, int32_t text,
                     double& along, double& across) {
  constexpr std::size_t kAlignment = 79, kTextDistance = 60, kEndDistance = 100;
  double tx = x2 - x1, ty = y2 - y1;
  const double l = std::hypot(tx, ty);
  if (l <= 0) return;
  tx /= l;
  ty /= l;
  if (LESEKIPP(tx, ty) != 0) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    tx = -tx;
    ty = -ty;
  }
  const int32_t align = StyleByte(style, kAlignment);
  const double g = StyleReal(style, kEndDistance), h = StyleReal(style, kTextDistance);
  double dx = (x1 + x2) / 2, dy = (y1 + y2) / 2;
  if (align == 1) dx = x1 + g * tx, dy = y1 + g * ty;
  if (align == 3) dx = x2 - g * tx, dy = y2 - g * ty;
  dx -= h * ty;
  dy += h * tx;
  double px = 0, py = 0;
  BEMTXTGETW(text, px, py);
  OffsetFrom(px, py, dx, dy, tx, ty, along, across);
}

class DepthGuard {
 public:
  DepthGuard(int32_t& depth, const BinFile& file) : m_depth(depth) {
    if (++m_depth > kMaxNesting) BinFile::ThrowError(file, BinFile::kDamaged, kValueObject);
  }
  ~DepthGuard() { --m_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int32_t& m_depth;
};

}  // namespace

// ------------------------------------------------------------ dispatcher

int32_t Zng2d::ReadR2dObjekt(int32_t objClass, int32_t type) {
  DebugLog("R2dObjekt: %d, %d\n", objClass, type);
  const DepthGuard guard(m_depth, *m_file);
  switch (objClass) {
    case 1:
      return ReadR2dFigurObjekt(type);
    case 2:
      switch (type) {
        case 1:
          return ReadR2dFigurGruppe();
        case 2:
          return ReadOutline();
        case 4:
          return ReadR2dBibQuad();
        case 7:
          return ReadR2dBem();
        case 9:
          return ReadR2dGruppe();
        case 10:
        case 11:
        case 12:
          return ReadKernelObject(type);
        case 13:
          Sk2Typ2_13();
          return 0;
        case 14:
          Sk2Dib();
          return 0;
        case 15:
          Sk2Typ2_15();
          return 0;
        default:
          FailCode("R2dObjekt", objClass, type, kValueObject + 2);
      }
    case 3:
      switch (type) {
        case 1:
          return ReadGroup();
        case 6:
          SkipNestedFigures();
          SkipNestedClass2();
          return 0;
        case 8:
          return ReadR2dGFlaeche();
        default:
          FailCode("R2dObjekt", objClass, type, kValueObject + 3);
      }
    case 6:
      switch (type) {
        case 2:
        case 3:
          return ReadBlock();
        case 4: {
          const int32_t first = m_file->ReadInt();
          int32_t texts[3] = {0, 0, 0};
          for (int32_t& t : texts) ReadKernelText(*m_file, t);
          const int32_t last = m_file->ReadInt();
          return PUTBAT(first, texts[0], texts[1], texts[2], last);
        }
        case 5:
          return ReadR2dETxt();
        case 7:
          ReadSk2Objekt(6, 7);
          return 0;
        case 8:
          Sk2Typ6_8();
          return 0;
        case 9: {
          const int32_t layer = ReadLayer();
          FormText3D text;
          return text.LoadRecord2d(*m_file, layer);
        }
        default:
          FailCode("R2dObjekt", objClass, type, kValueObject + 6);
      }
    default:
      DebugLog("Fehler bei R2dObjekt: %d\n", objClass);
      Fail(Band(kValueObject, objClass));
  }
}

int32_t Zng2d::ReadGroup() {
  if (m_file->ReadInt() != 0) Fail(kValueRecord + 1);
  int32_t kept = 0;
  for (int32_t t = m_file->ReadInt(); t > 0; t = m_file->ReadInt()) {
    const int32_t r = ReadR2dObjekt(2, t);
    if (r > 0) kept = LISPUSH(kept, r);
  }
  // The members follow what their own reading put on the list.
  REVLIS(kept);
  for (int32_t v = 0; kept > 0;) {
    kept = LISPOP(kept, v);
    pendingObjects = LISPUSH(pendingObjects, v);
  }
  return 0;
}

int32_t Zng2d::ReadBlock() {
  m_file->ReadInt();
  m_file->ReadInt();
  const int32_t first = ReadObjectList();
  const int32_t second = ReadObjectList();
  int32_t record = 0;
  if (m_file->ReadInt() != 0) {
    // The block's macro record, kept with the block.
    AoPar::Atm a;
    a.number = m_file->ReadInt();
    ReadKernelText(*m_file, a.name);
    const int32_t p = m_file->ReadInt();
    if (p > kMaxBlockValues) Fail(kValueRecord);
    std::vector<int32_t> values;
    for (int32_t i = 0; i < p; ++i) values.push_back(m_file->ReadPunkt(1));
    if (p > 0) MEMPUTI(a.points, values.data(), p);
    const int32_t m = m_file->ReadInt();
    if (m > kMaxBlockValues) Fail(kValueRecord);
    values.clear();
    for (int32_t i = 0; i < m; ++i) values.push_back(m_file->ReadInt());
    if (m > 0) MEMPUTI(a.values, values.data(), m);
    for (;;) {
      int32_t text = 0;
      ReadKernelText(*m_file, text);
      if (text == -1) break;
      a.texts = LISPUSH(a.texts, text);
    }
    REVLIS(a.texts);
    record = a.Store();
  }
  int32_t obj = 0;
  PUTVBLK(obj, second, first, record, 0, 0);
  return obj;
}

int32_t Zng2d::ReadOutline() {
  const int32_t layer = ReadLayer();
  m_file->SkipFixString(14);
  int32_t figures = ReadR2dFigurListe();
  ReadFigureBlocks(figures);
  PendPolygons(layer, figures);
  return 0;
}

void Zng2d::ReadFigureBlocks(int32_t& figures) {
  for (int32_t k = m_file->ReadInt(); k > 0; k = m_file->ReadInt()) {
    m_file->ReadInt();
    int32_t block = ReadR2dFigurListe();
    // Each block's figures go in front of those read before, in their order.
    REVLIS(block);
    for (int32_t v = 0; block > 0;) {
      block = LISPOP(block, v);
      figures = LISPUSH(figures, v);
    }
  }
}

void Zng2d::PendPolygons(int32_t layer, int32_t& figures) {
  // Each polygon goes to the front of the pending list; the one who empties
  // it takes them in the order they were made.
  for (int32_t f = 0; figures > 0;) {
    figures = LISPOP(figures, f);
    const int32_t p = MakePolygon(layer, f);
    if (p > 0) pendingObjects = LISPUSH(pendingObjects, p);
  }
}

int32_t Zng2d::ReadKernelObject(int32_t type) {
  switch (type) {
    case 10:
      return ReadR2dWand();
    case 11:
      return ReadHeightMark(ReadLayer());
    default:
      return ReadAngleDimension(ReadLayer());
  }
}

int32_t Zng2d::ReadHeightMark(int32_t layer) {
  const int32_t n = m_file->ReadInt();
  if (n < 0 || n > kHeightParamWords) {
    DebugLog("Fehler bei R2dHk)\n");
    Fail(kValueRecord + 11);
  }
  KernelDimensionBlock& w = CBEMA;
  int32_t style[kHeightParamWords] = {};
  if (n > 0) m_file->ReadInts(style, n);
  {
    // Today's layout, its font the program's.
    int32_t counted[kHeightParamWords + 1] = {};
    std::copy(style, style + kHeightParamWords, counted + 1);
    HKPARKONV(counted, n);
    constexpr int32_t kFontWord = 9;
    const uint32_t w9 = static_cast<uint32_t>(counted[kFontWord]);
    const uint32_t font = static_cast<uint16_t>(MapFontNrCp(static_cast<int16_t>(w9 >> 16)));
    counted[kFontWord] = static_cast<int32_t>((w9 & 0xFFFFu) | (font << 16));
    std::copy(counted + 1, counted + 1 + kHeightParamWords, style);
  }
  // The style's reference point names a point of the file.
  constexpr int32_t kReferenceWord = 17;
  if (n > kReferenceWord) style[kReferenceWord] = PktMemTagNumberOk(style[kReferenceWord])
                                                      ? std::max(PktMemGetTag(style[kReferenceWord], nullptr, 1), 0)
                                                      : 0;
  // The mark line: the first two points of the last carrier figure.
  int32_t carriers = ReadR2dFigurListe();
  bool found = false;
  double p1[3] = {}, p2[3] = {};
  for (int32_t cur = carriers, f = 0; LISNEXT(cur, f) != 0;) {
    const ObjEntry e = ReadObj(f);
    if (e.cls != 1 || e.type != Ao::Line::kTypeCode) continue;
    const Ao::ByHandle<Ao::Line> l(e.rec);
    PktMemGet(l.object.points[0], p1[0], p1[1], p1[2]);
    PktMemGet(l.object.points[1], p2[0], p2[1], p2[2]);
    found = true;
  }
  const double length = std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
  const double ux = found && length > 1e-12 ? (p2[0] - p1[0]) / length : 1.0;
  const double uy = found && length > 1e-12 ? (p2[1] - p1[1]) / length : 0.0;
  const double nx = -uy, ny = ux;
  const int32_t axis = std::fabs(nx) > std::fabs(ny) ? 1 : 2;
  std::vector<int32_t> points(kDimMaxPoints), texts(kDimMaxPoints), numbers(kDimMaxPoints);
  std::vector<double> values(kDimMaxPoints);
  int32_t count = 0;
  try {
    for (int32_t code = m_file->ReadInt(); code != 0; code = m_file->ReadInt()) {
      if (code != 17 || count >= kDimMaxPoints) {
        DebugLog("Fehler bei R2dHk)\n");
        Fail(kValueRecord + 11);
      }
      ReadHkPoint(axis, points.data(), texts.data(), values.data(), numbers.data(), count);
    }
  } catch (...) {
    DELOBJLIS(carriers);
    throw;
  }
  count = DeleteCarriers(carriers, points.data(), texts.data(), count, [&](int32_t from, int32_t to) {
    values[static_cast<std::size_t>(to)] = values[static_cast<std::size_t>(from)];
    numbers[static_cast<std::size_t>(to)] = numbers[static_cast<std::size_t>(from)];
  });
  if (!found || length <= 1e-12 || count == 0) {
    for (int32_t i = 0; i < count; ++i)
      if (texts[static_cast<std::size_t>(i)] > 0) MEMLOESI(texts[static_cast<std::size_t>(i)]);
    return 0;
  }
  for (int32_t& v : w.heightParams) v = 0;
  // The style in today's layout whole, the words an older file lacks and
  // its font included (its first n words only left the font 0).
  for (int32_t i = 0; i < kHeightParamWords; ++i) w.heightParams[i + 1] = style[i];
  NewFramePointsAlong(p1[0], p1[1], p1[2], ux, uy);
  HKRAHMEN();
  // Each mark: its place along the line and its offset across it, as the
  // file's coordinate on the entry axis gives it.
  const double q = axis == 1 ? nx : ny;
  w.NPKT = count;
  for (int32_t i = 0; i < count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double d = BEMPKTPAR(points[k]);
    const double base = axis == 1 ? p1[0] + d * ux : p1[1] + d * uy;
    const double t = (values[k] - base) / q;
    int32_t text = texts[k];
    if (text > 0) {
      // The text keeps its place: its offset from where the mark puts it,
      // beside the mark point by the two spacings (forward for a placement
      // code ending in 1) and, with the style's flag, half a text height off.
      const std::vector<int32_t> words(style, style + kHeightParamWords);
      constexpr std::size_t kSpacing1 = 20, kSpacing2 = 44, kTextHeight = 40, kFlag = 58;
      const int32_t code = numbers[k];
      const double spacing = StyleReal(words, kSpacing1) + StyleReal(words, kSpacing2);
      const double step = code % 10 == 1 ? spacing : -spacing;
      int16_t flag = 0;
      std::memcpy(&flag, reinterpret_cast<const char*>(style) + kFlag, sizeof flag);
      const double lift = flag == 1 && code / 10 != 1 ? StyleReal(words, kTextHeight) / 2 : 0.0;
      const double mx = p1[0] + d * ux + t * nx, my = p1[1] + d * uy + t * ny;
      const double dx = mx + step * ux + lift * nx, dy = my + step * uy + lift * ny;
      double px = 0, py = 0, along = 0, across = 0;
      BEMTXTGETW(text, px, py);
      OffsetFrom(px, py, dx, dy, ux, uy, along, across);
      const int32_t placed = BEMTXTPUTW(text, along, across);
      MEMLOESI(text);
      text = placed;
    }
    w.newPoints[i + 1] = points[k];
    w.newDist[i + 1] = d;
    w.newOffsets[i + 1] = t;
    w.newTexts[i + 1] = text;
    w.newMarks[i + 1] = numbers[k];
  }
  w.heightLayer = layer;
  int32_t record = 0;
  HKBILDEN(record, 0);
  return FinishDimension(record, Ao::HK::kTypeCode);
}

int32_t Zng2d::ReadAngleDimension(int32_t layer) {
  auto fail = [&] {
    DebugLog("Fehler bei R2dWk)\n");
    Fail(kValueRecord + 12);
  };
  const int32_t n = m_file->ReadInt();
  if (n < 0 || n > kAngleParamWords) {
    DebugLog("Fehler bei R2dWk)\n");
    Fail(kValueRecord + 12);
  }
  int32_t style[kAngleParamWords] = {};
  if (n > 0) m_file->ReadInts(style, n);
  // The angle's vertex and legs: the last carrier arc (start A, centre C, end B).
  int32_t carriers = ReadR2dFigurListe();
  bool found = false;
  double a[3] = {}, c[3] = {}, b[3] = {};
  for (int32_t cur = carriers, f = 0; LISNEXT(cur, f) != 0;) {
    const ObjEntry e = ReadObj(f);
    if (e.cls != 1 || e.type < 3 || e.type > 5) continue;
    const Ao::ByHandle<Ao::Arc> arc(e.rec);
    PktMemGet(arc.object.start, a[0], a[1], a[2]);
    PktMemGet(arc.object.centre, c[0], c[1], c[2]);
    PktMemGet(arc.object.end, b[0], b[1], b[2]);
    found = true;
  }
  int32_t points[4] = {}, text = 0, count = 0;
  try {
    if (m_file->ReadInt() != 18) fail();
    ReadWkPoints(points, text, count);
    if (m_file->ReadInt() != 0) {
      if (text > 0) MEMLOESI(text);
      fail();
    }
  } catch (...) {
    DELOBJLIS(carriers);
    throw;
  }
  if (DeleteCarriers(carriers, points, nullptr, count) != 4) count = 0;
  if (count != 4 || !found) {
    if (text > 0) MEMLOESI(text);
    return 0;
  }
  // The text keeps its offset from the bisector point at the arc's radius.
  const double r = std::hypot(a[0] - c[0], a[1] - c[1]);
  double vx = (a[0] + b[0]) / 2 - c[0], vy = (a[1] + b[1]) / 2 - c[1];
  const double l = std::hypot(vx, vy);
  if (l > 1e-12) {
    vx /= l;
    vy /= l;
  } else {
    vx = 1;
    vy = 0;
  }
  const double mx = c[0] + r * vx, my = c[1] + r * vy;
  if (text > 0) {
    double tx = 0, ty = 0;
    BEMTXTGETW(text, tx, ty);
    double dx = tx - mx, dy = ty - my;
    if (std::fabs(dx) <= 1e-6 && std::fabs(dy) <= 1e-6) dx = dy = 0;
    const int32_t placed = BEMTXTPUTW(text, dx * vx + dy * vy, dy * vx - dx * vy);
    MEMLOESI(text);
    text = placed;
  }
  KernelDimensionBlock& w = CBEMA;
  for (int32_t& v : w.angleParams) v = 0;
  for (int32_t i = 0; i < n; ++i) w.angleParams[i + 1] = style[i];
  w.angleParamCount = n;
  // Today's layout, its font the program's.
  if (n < kAngleParamWords) WKPARNEU(n);
  int32_t& fonts = w.angleParams[kWkTextPenFont];
  const int32_t font = MapFontNrCp(static_cast<int16_t>(static_cast<uint32_t>(fonts) >> 16));
  fonts = static_cast<int32_t>((static_cast<uint32_t>(fonts) & 0xFFFFu) | (static_cast<uint32_t>(font & 0xFFFF) << 16));
  NewFramePoints(c[0], c[1], c[2]);
  int32_t legs[2] = {};
  NewLegPoints(a[0], a[1], b[0], b[1], c[2], legs);
  w.NPKT = 4;
  for (int i = 0; i < 4; ++i) w.newPoints[i + 1] = points[i];
  w.newTexts[1] = text;
  w.angleLayer = layer;
  int32_t record = 0;
  WKBILDEN(record, 0, legs);
  return FinishDimension(record, Ao::WK::kTypeCode);
}

// ---------------------------------------------------------------- figures

int32_t Zng2d::ReadR2dFigur(int32_t kind) {
  auto layerStep = [&] {
    currentLayer = static_cast<int16_t>(ReadLayer());
    const ALayer* l = layerTable->GetLayer(currentLayer);
    m_file->SetDefaultZ(l ? l->zMin : 0.0);
  };
  switch (kind) {
    case 1: {
      Ao::Line line;
      line.pen = static_cast<int16_t>(m_file->ReadInt());
      line.lineType = static_cast<int16_t>(LTYPMAP(m_file->ReadInt()));
      layerStep();
      line.points[0] = m_file->ReadPunkt(1);
      line.points[1] = m_file->ReadPunkt(1);
      return line.Create();
    }
    case 3:
    case 4:
    case 5: {
      Ao::Arc arc;
      arc.pen = static_cast<int16_t>(m_file->ReadInt());
      arc.lineType = static_cast<int16_t>(LTYPMAP(m_file->ReadInt()));
      layerStep();
      arc.start = m_file->ReadPunkt(1);
      arc.centre = m_file->ReadPunkt(0);
      if (kind == 5) {
        double x = 0, y = 0, z = 0;
        const int32_t m = m_file->ReadPunktXYZ(x, y, z);
        // A full circle ends where it starts; a new number of its end names
        // the start from now on.
        if (PktMemGetTag(m, nullptr, 1) <= 0) PktMemSetTag(m, arc.start);
        arc.end = arc.start;
        PktMemAddRef(arc.start, 1, 1);
        arc.type = 3;
      } else {
        arc.end = m_file->ReadPunkt(1);
        arc.type = kind;
      }
      return arc.CreateObject();
    }
    case 7:
      return ReadR2dText(kind);
    default:
      DebugLog("Fehler bei R2dFigur iotyp2: %d\n", kind);
      Fail(Band(kValueRecord, kind));
  }
}

int32_t Zng2d::ReadR2dText(int32_t) {
  const int32_t pen = m_file->ReadInt();
  const int32_t font = MapFontNrCp(m_file->ReadInt());
  currentLayer = static_cast<int16_t>(ReadLayer());
  const ALayer* l = layerTable->GetLayer(currentLayer);
  m_file->SetDefaultZ(l ? l->zMin : 0.0);
  double p[3][3];
  for (auto& q : p) m_file->ReadPunktXYZ(q[0], q[1], q[2]);
  const double height = m_file->ReadDouble();
  // A height that is no number stands for 1 (PUTTEXTPAR); one beyond every
  // coordinate is damage, as the text's corners would lie beyond them.
  if (std::isfinite(height) && std::fabs(height) > CadFile::kLargestCoordinate)
    BinFile::ThrowError(*m_file, BinFile::kDamaged, 0);
  const int32_t justification = static_cast<int8_t>(m_file->ReadInt() & 0xff);
  const int32_t style = static_cast<int16_t>(m_file->ReadInt());
  const int32_t n = m_file->ReadInt();
  std::u16string text;
  if (n > 0) {
    m_file->CheckCount(n, 1);
    std::vector<char16_t> buffer(static_cast<std::size_t>(n) + 1, u'\0');
    m_file->ReadFixStringConv(buffer.data(), n + 1, n);
    text = buffer.data();
  }
  if (text.empty()) text = u" ";
  return PUTTEXTPAR(p[0][0], p[0][1], p[0][2], p[1][0] - p[0][0], p[1][1] - p[0][1], p[2][0] - p[0][0],
                    p[2][1] - p[0][1], pen, font, justification, height, text, style);
}

int32_t Zng2d::ReadR2dFigurObjekt(int32_t kind) {
  switch (kind) {
    case 2: {
      m_file->ReadInt();
      m_file->ReadInt();
      ReadLayer();
      SkipPoints(2);
      return 0;
    }
    case 1:
    case 3:
    case 4:
    case 5: {
      const int32_t f = ReadR2dFigur(kind);
      return f > 0 ? MakePolygon(currentLayer, f) : 0;
    }
    case 7: {
      const int32_t t = ReadR2dText(kind);
      if (t <= 0) return 0;
      int32_t obj = 0;
      PUTETXT(obj, currentLayer, LISPUSH(0, t), 0);
      return obj;
    }
    default:
      DebugLog("Fehler bei R2dFigurObjekt: %d\n", kind);
      Fail(Band(kValueRecord, kind));
  }
}

int32_t Zng2d::ReadR2dFigurListe() {
  int32_t list = 0;
  try {
    for (int32_t k = m_file->ReadInt(); k != 0; k = m_file->ReadInt()) {
      int32_t f = 0;
      switch (k) {
        case 1:
        case 3:
        case 4:
        case 5:
          f = ReadR2dFigur(k);
          break;
        case 7:
          f = ReadR2dText(k);
          break;
        case 10: {
          // Hatch parameters inside a list are read and dropped; the current
          // layer stays what the figure before set.
          m_file->ReadInt();
          m_file->ReadInt();
          ReadLayer();
          SkipPoints(3);
          break;
        }
        default:
          DebugLog("Fehler bei R2dFigur iotyp2: %d\n", k);
          Fail(Band(kValueRecord, k));
      }
      if (f > 0) list = LISPUSH(list, f);
    }
  } catch (...) {
    // The figures read so far go with the list: nothing else holds them.
    DELOBJLIS(list);
    throw;
  }
  REVLIS(list);
  return list;
}

// ------------------------------------------------ texts and figure groups

int32_t Zng2d::ReadR2dETxt() {
  const int32_t layer = ReadLayer();
  m_file->ReadInt();
  const int32_t figure = ReadR2dFigur(m_file->ReadInt());
  const int32_t list = figure > 0 ? LISPUSH(0, figure) : 0;
  m_file->ReadInt();
  int32_t texts[2] = {0, 0};
  for (int32_t& t : texts) {
    ReadKernelText(*m_file, t);
  }
  const int32_t value = m_file->ReadInt();
  int32_t obj = 0;
  PUTETXT2(obj, layer, list, 0, texts[0], texts[1], value);
  return obj;
}

int32_t Zng2d::ReadR2dFigurGruppe() {
  const int32_t layer = ReadLayer();
  const int32_t value = m_file->Version() >= kGroupValueVersion ? m_file->ReadInt() : 0;
  int32_t list = ReadR2dFigurListe();
  enum class Content { Open, Lines, Texts, Mixed } content = Content::Open;
  for (int32_t c = list, f = 0; content != Content::Mixed && LISNEXT(c, f) != 0;) {
    const ObjEntry e = ReadObj(f);
    const bool line = e.cls == 1 && (e.type == 1 || (e.type >= 3 && e.type <= 5));
    const bool text = e.cls == Ao::Text::kObjClass && e.type == Ao::Text::kTypeCode;
    if (line)
      content = content == Content::Texts ? Content::Mixed : Content::Lines;
    else if (text)
      content = content == Content::Lines ? Content::Mixed : Content::Texts;
    else
      content = Content::Mixed;
  }
  if (content == Content::Lines) return PolygonOfList(layer, list, value);
  int32_t obj = 0;
  if (content == Content::Texts) {
    if (LENLIS(list) == 1)
      PUTETXT(obj, layer, list, 0);
    else
      PUTTXTB(obj, layer, list, 0);
    return obj;
  }
  DELOBJLIS(list);
  return 0;
}

int32_t Zng2d::ReadR2dGruppe() {
  const int32_t layer = ReadLayer();
  m_file->SkipFixString(14);
  int32_t list = 0;
  for (int32_t s = m_file->ReadInt(); s == 1; s = m_file->ReadInt()) {
    for (int32_t c = m_file->ReadInt(); c != 0; c = m_file->ReadInt()) {
      if (c != 1) continue;
      const int32_t f = ReadR2dFigur(m_file->ReadInt());
      if (f > 0) list = LISPUSH(list, f);
    }
  }
  REVLIS(list);
  ReadFigureBlocks(list);
  PendPolygons(layer, list);
  return 0;
}

// ------------------------------------------------------------ room areas

int32_t Zng2d::ReadR2dFbAttrib() {
  m_file->ReadInt();
  m_file->ReadInt();
  ReadLayer();
  const int32_t n = m_file->ReadInt();
  if (n > kMaxAttributeWords) Fail(kValueRecord + 8);
  std::vector<int32_t> words(static_cast<std::size_t>(std::max(n, 0)));
  if (n > 0) m_file->ReadInts(words.data(), n);
  if (n <= 0) return 0;
  int32_t handle = 0;
  const int32_t version = m_file->Version();
  if (version >= kCurrentAttributeVersion) {
    MEMPUTI(handle, words.data(), n);
    return handle;
  }
  // Older layouts, with 8-bit texts, are brought to today's.
  FbAttrib record;
  if (version < kOemAttributeVersion)
    record.UnpackBefore1200(words.data(), n);
  else if (version < kAnsiAttributeVersion)
    record.UnpackBefore1700(words.data(), n);
  else
    record.UnpackBefore2000(words.data(), n);
  std::vector<int32_t> packed(FbAttrib::kMaxWords);
  int32_t count = 0;
  record.Pack(packed.data(), count);
  MEMPUTI(handle, packed.data(), count);
  return handle;
}

int32_t Zng2d::ReadR2dGFlaeche() {
  int32_t labels[Ao::FBVoll::kLabelSlots] = {};
  int32_t hatch = 0;
  int32_t attributes = 0;
  for (int32_t t = m_file->ReadInt(); t != 0; t = m_file->ReadInt()) {
    if (t == 10) {
      const int32_t colour = m_file->ReadInt();
      const int32_t type = m_file->ReadInt();
      currentLayer = static_cast<int16_t>(ReadLayer());
      const ALayer* l = layerTable->GetLayer(currentLayer);
      m_file->SetDefaultZ(l ? l->zMin : 0.0);
      const int32_t base = m_file->ReadPunkt(0);
      double x = 0, y = 0, z = 0;
      PktMemGet(base, x, y, z);
      double dx = 0, dy = 0;
      m_file->SkipPunkt(dx, dy);
      const int32_t ax = PktMemNew(x + dx, y + dy, z);
      m_file->SkipPunkt(dx, dy);
      const int32_t ay = PktMemNew(x + dx, y + dy, z);
      if (hatch > 0) DELSCRPAR(hatch);
      PUTSCRPAR(hatch, base, ax, ay, type, colour);
    } else if (t == 11) {
      if (attributes > 0) MEMLOESI(attributes);
      attributes = ReadR2dFbAttrib();
    } else if ((t >= 12 && t <= 16) || (t >= 100 && t <= 110)) {
      const int32_t slot = t == 12 ? 3 : t == 13 ? 4 : t <= 16 ? t - 14 : t == 110 ? 5 : t - 94;
      labels[slot] = ReadR2dText(7);
    } else {
      DebugLog("Fehler bei R2dGFlaeche Figurtyp: %d)\n", t);
      Fail(kValueRecord + 8);
    }
  }
  int32_t outlines = 0;
  int32_t layer = 0;
  for (int32_t k = m_file->ReadInt(); k != 0; k = m_file->ReadInt()) {
    layer = ReadLayer();
    outlines = LISPUSH(outlines, ReadR2dFigurListe());
  }
  int32_t area = 0;
  int32_t areaRecord = 0;
  int32_t holes = 0;
  for (int32_t list = 0; outlines > 0;) {
    outlines = LISPOP(outlines, list);
    for (int32_t c = list, f = 0; LISNEXT(c, f) != 0;) {
      PUTATT(f, 2, 1);
      PUTATT(f, 3, 1);
    }
    REVLIS(list);
    FIGLISBOGZERL(list);
    if (area == 0) {
      int32_t labelArray = 0;
      MEMPUTI(labelArray, labels, Ao::FBVoll::kLabelSlots);
      if (hatch == 0 && list > 0) SCRPARNEU(LISVAL(list), hatch);
      PUTFBVOLL(areaRecord, layer, 0, list, 0, attributes, labelArray, hatch);
      NEWOBJ(area, Ao::FBVoll::kObjClass, Ao::FBVoll::kTypeCode, 1, areaRecord);
    } else {
      int32_t record = 0;
      PUTFBLEER(record, list, area);
      int32_t hole = 0;
      NEWOBJ(hole, Ao::FBLeer::kObjClass, Ao::FBLeer::kTypeCode, 1, record);
      holes = LISPUSH(holes, hole);
    }
  }
  if (area > 0 && holes > 0) SETFBVOLLPAR(areaRecord, 6, holes);
  return area;
}

// ------------------------------------------------------------ dimensions

int32_t Zng2d::MakeDimText(const int32_t textObjects[3], int32_t s1, int32_t s2) {
  std::u16string strings[3];
  double x = 0, y = 0;
  for (int i = 0; i < 3; ++i) {
    if (textObjects[i] <= 0) continue;
    const Ao::ByHandle<Ao::Text> t(ReadObj(textObjects[i]).rec);
    strings[i] = t.object.String();
    if (i == 0) {
      double z = 0;
      PktMemGet(t.object.points[4], x, y, z);
    }
  }
  return BemText::Create(x, y, strings[0].c_str(), s1, s2, strings[1].c_str(), strings[2].c_str());
}

int32_t Zng2d::ReadDimTextBlock(bool always, bool withRest) {
  int32_t texts[3] = {0, 0, 0};
  int32_t codes[3] = {m_file->ReadInt(), 0, 0};
  if (codes[0] > 0) texts[0] = ReadR2dText(7);
  int32_t s1 = 0, s2 = 0;
  if ((always || codes[0] > 0) && withRest) {
    for (int i = 1; i < 3; ++i) {
      codes[i] = m_file->ReadInt();
      if (codes[i] > 0) texts[i] = ReadR2dText(7);
    }
    s1 = m_file->ReadInt();
    s2 = m_file->ReadInt();
  }
  const int32_t handle = texts[0] > 0 ? MakeDimText(texts, s1, s2) : 0;
  for (int32_t t : texts)
    if (t > 0) DELOBJ(t);
  return handle;
}

void Zng2d::ReadDimPoints(int32_t* points, int32_t* texts, int32_t& count, int32_t capacity, double* position) {
  m_file->ReadInt();
  m_file->ReadInt();
  ReadLayer();
  double x = 0, y = 0, z = 0;
  m_file->ReadPunktXYZ(x, y, z);
  if (position) {
    position[0] = x;
    position[1] = y;
    position[2] = z;
  }
  const int32_t a = m_file->ReadInt();
  const int32_t b = m_file->ReadInt();
  m_file->ReadInt();
  int32_t text = 0;
  // Before version 9 an entry carries only its first text.
  text = ReadDimTextBlock(false, m_file->Version() >= kDimTextsVersion);
  auto append = [&](int32_t number) {
    const int32_t p = FilePoint(number);
    if (p <= 0 || count >= capacity) return false;
    points[count] = p;
    texts[count] = 0;
    ++count;
    return true;
  };
  if (count == 0) append(a);
  if (append(b) && text > 0) {
    texts[count - 1] = text;
    text = 0;
  }
  if (text > 0) MEMLOESI(text);
}

int32_t Zng2d::ReadR2dBem() {
  const int32_t layer = ReadLayer();
  std::vector<int32_t> parameters;
  if (m_file->Version() >= kCountedParametersVersion) {
    const int32_t n = m_file->ReadInt();
    if (n < 0 || n > kMaxDimParameters) Fail(kValueRecord + 7);
    parameters.resize(static_cast<std::size_t>(n));
    if (n > 0) m_file->ReadInts(parameters.data(), n);
  } else {
    parameters.resize(16);
    m_file->ReadInts(parameters.data(), 16);
    if ((static_cast<uint32_t>(parameters[1]) >> 24) != 0) parameters.push_back(m_file->ReadInt());
  }
  const int32_t kind = parameters.empty() ? 0 : static_cast<int8_t>(parameters[0] & 0xff);
  // The style in today's layout, its font the program's.
  int32_t handle = 0;
  if (!parameters.empty()) MEMPUTI(handle, parameters.data(), static_cast<int32_t>(parameters.size()));
  BEMPARKONV(handle, static_cast<int32_t>(parameters.size()));
  if (kind == 6) return ReadR2dFk(static_cast<int16_t>(layer), handle);
  if (kind == 5) {
    MEMLOESI(handle);
    for (int list = 0; list < 2; ++list)
      for (int32_t t = m_file->ReadInt(); t != 0; t = m_file->ReadInt()) ReadSk2Objekt(1, t);
    return 0;
  }
  std::vector<int32_t> style(static_cast<std::size_t>(kChainParamWords));
  int32_t n = 0;
  MEMGETI(handle, style.data(), kChainParamWords, n);
  MEMLOESI(handle);
  return ReadDimensionChain(static_cast<int16_t>(layer), style);
}

int32_t Zng2d::ReadDimensionChain(int16_t layer, std::vector<int32_t> style) {
  if (m_file->Version() < kDimTextsVersion && style.size() > kTextHeightWord) {
    // Older chains: byte 1 of the style set, words 2 and 3 cleared, and the
    // text height measured without the font's internal leading.
    style[0] = static_cast<int32_t>((static_cast<uint32_t>(style[0]) & ~0xff00u) | 0x0100u);
    style[1] = style[2] = 0;
    double ascent = 0, leading = 0;
    GetDrawingParameters().CadFontMetrics(static_cast<int16_t>(style[kFontWord] & 0xffff), ascent, leading);
    if (ascent + leading > 0) {
      float height = 0;
      std::memcpy(&height, &style[kTextHeightWord], sizeof height);
      height = static_cast<float>(height * ascent / (ascent + leading));
      std::memcpy(&style[kTextHeightWord], &height, sizeof height);
    }
  }
  int32_t carriers = ReadR2dFigurListe();
  std::vector<int32_t> points(kDimMaxPoints), texts(kDimMaxPoints);
  int32_t count = 0;
  try {
    for (int32_t code = m_file->ReadInt(); code != 0; code = m_file->ReadInt()) {
      if (code != 9) Fail(kValueRecord + 7);
      ReadDimPoints(points.data(), texts.data(), count, kDimMaxPoints, nullptr);
    }
  } catch (...) {
    DELOBJLIS(carriers);
    throw;
  }
  // The dimension line is the longest carrier line.
  double a[3] = {}, b[3] = {}, longest = 0;
  for (int32_t c = carriers, f = 0; LISNEXT(c, f) != 0;) {
    const ObjEntry e = ReadObj(f);
    if (e.cls != 1 || e.type != Ao::Line::kTypeCode) continue;
    const Ao::ByHandle<Ao::Line> l(e.rec);
    double p[3], q[3];
    PktMemGet(l.object.points[0], p[0], p[1], p[2]);
    PktMemGet(l.object.points[1], q[0], q[1], q[2]);
    const double length = std::hypot(q[0] - p[0], q[1] - p[1]);
    if (length > longest) {
      longest = length;
      std::copy(p, p + 3, a);
      std::copy(q, q + 3, b);
    }
  }
  count = DeleteCarriers(carriers, points.data(), texts.data(), count);
  auto dropTexts = [&] {
    for (int32_t i = 0; i < count; ++i)
      if (texts[static_cast<std::size_t>(i)] > 0) MEMLOESI(texts[static_cast<std::size_t>(i)]);
  };
  if (count < 2 || longest < 1e-12) {
    dropTexts();
    return 0;
  }
  KernelDimensionBlock& w = CBEMA;
  for (int32_t& v : w.chainParams) v = 0;
  for (std::size_t i = 0; i < style.size() && i < static_cast<std::size_t>(kChainParamWords); ++i)
    w.chainParams[i + 1] = style[i];
  // The frame at the line's start, its direction along the line.
  const double ux = (b[0] - a[0]) / longest, uy = (b[1] - a[1]) / longest;
  NewFramePointsAlong(a[0], a[1], a[2], ux, uy);
  BEMRAHMEN();
  // The entries along the line; the first text belongs to no segment.
  std::vector<std::pair<double, int32_t>> order;
  for (int32_t i = 0; i < count; ++i) order.emplace_back(BEMPKTPAR(points[static_cast<std::size_t>(i)]), i);
  std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  w.NPKT = count;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = order[static_cast<std::size_t>(k)].second;
    int32_t text = texts[static_cast<std::size_t>(i)];
    if (text > 0 && k == 0) {
      MEMLOESI(text);
      text = 0;
    } else if (text > 0) {
      // The text keeps its place: its offset from the segment's default place.
      const double d0 = order[static_cast<std::size_t>(k - 1)].first, d1 = order[static_cast<std::size_t>(k)].first;
      double along = 0, across = 0;
      ChainTextOffset(style, a[0] + d0 * ux, a[1] + d0 * uy, a[0] + d1 * ux, a[1] + d1 * uy, text, along, across);
      const int32_t placed = BEMTXTPUTW(text, along, across);
      MEMLOESI(text);
      text = placed;
    }
    w.newPoints[k + 1] = points[static_cast<std::size_t>(i)];
    w.newDist[k + 1] = order[static_cast<std::size_t>(k)].first;
    w.newTexts[k + 1] = text;
    w.newOffsets[k + 1] = 0;
    w.newMarks[k + 1] = 0;
  }
  w.layer = layer;
  int32_t record = 0;
  MKBILDEN(record, 0);
  return FinishDimension(record, Ao::MK::kTypeCode);
}

int32_t Zng2d::ReadR2dFk(int16_t layer, int32_t parameters) {
  int32_t start = 0, end = 0;
  if (m_file->ReadInt() == 1) {
    const int32_t line = ReadR2dFigur(1);
    const Ao::ByHandle<Ao::Line> l(ReadObj(line).rec);
    start = l.object.points[0];
    end = l.object.points[1];
    PktMemAddRef(start, 1, 1);
    PktMemAddRef(end, 1, 1);
    DELOBJ(line);
  }
  m_file->ReadInt();
  int32_t points[2] = {0, 0};
  int32_t texts[2] = {0, 0};
  int32_t count = 0;
  if (m_file->ReadInt() == 9) ReadDimPoints(points, texts, count, 2, nullptr);
  m_file->ReadInt();
  if (count != 2 || start <= 0) {
    if (start > 0) PktMemRelease(start, 1, 1);
    if (end > 0) PktMemRelease(end, 1, 1);
    for (int32_t& t : texts)
      if (t > 0) MEMLOESI(t);
    MEMLOESI(parameters);
    return 0;
  }
  int32_t measured = 0;
  MEMPUTI(measured, points, 2);
  double x = 0, y = 0, z = 0;
  PktMemGet(start, x, y, z);
  const int32_t own[4] = {start, PktMemNew(x + 1.0, y, z), PktMemNew(x, y + 1.0, z), end};
  int32_t ownPoints = 0;
  MEMPUTI(ownPoints, own, 4);
  if (texts[0] > 0) MEMLOESI(texts[0]);
  int32_t record = 0;
  PUTFK(record, layer, 0, parameters, ownPoints, measured, texts[1]);
  int32_t obj = 0;
  NEWOBJ(obj, Ao::FK::kObjClass, Ao::FK::kTypeCode, 1, record);
  // The text's absolute place becomes its offset from its default place.
  FKTEXTREL(obj);
  return obj;
}

// --------------------------------------------------------- library symbols

namespace {

// A library or symbol name of a symbol record: counted from version 20,
// else 12 characters; trailing white space cut.
std::u16string ReadSymbolRecordName(CadFile& file) {
  std::u16string name;
  file.ReadFixString(name, file.Version() >= kCountedNamesVersion ? file.ReadInt() : 12);
  while (!name.empty() && std::iswspace(static_cast<wint_t>(name.back()))) name.pop_back();
  return name;
}

// The names of a symbol as this program keeps those of 2D drawings: the
// group number moved by the read's merge offset, ".B2D" after the library.
void SymbolNamesOfFile(std::u16string& library, std::u16string& symbol) {
  RenumberSymbolName(library, symbol);
  library += u".B2D";
}

}  // namespace

void Zng2d::ReadSymbolDefinitions() {
  PktMemNewStamp(1);
  PktMemSetCheck(0);
  const int32_t version = m_file->Version();
  for (int32_t k = m_file->ReadInt(); k > 0; k = m_file->ReadInt()) {
    PktMemNewStamp(0);
    m_file->ResetPunktNr();
    std::u16string library = ReadSymbolRecordName(*m_file);
    std::u16string symbol = ReadSymbolRecordName(*m_file);
    if (version >= 21 && k > 1) m_file->ReadInt();
    SymbolNamesOfFile(library, symbol);
    const bool known = Biblist::Find(library, symbol) > 0;
    if (!known) ++symbolDepth;
    const int32_t c = m_file->ReadInt();
    const int32_t t = m_file->ReadInt();
    if (c != 1 || t != 6) {
      DebugLog("Fehler bei R2dObjekt: %d, %d\n", c, t);
      Fail(Band(kValueObject, c));
    }
    m_file->ReadInt();
    m_file->ReadInt();
    ReadLayer();
    if (known) {
      // The drawing's definition stays; the file's is read past.
      SkipPoints(3);
      SkipNestedObjects();
      if (version >= kSecondListVersion) SkipNestedObjects();
      continue;
    }
    const int32_t a = m_file->ReadPunkt(1), b = m_file->ReadPunkt(1), cPoint = m_file->ReadPunkt(1);
    // The extent's corners apart in x and in y.
    Punkt3D pa, pc;
    PktMemGetPunkt(a, pa);
    PktMemGetPunkt(cPoint, pc);
    bool moved = false;
    if (std::fabs(pc.x - pa.x) < 1e-10) {
      pc.x = pa.x + 0.1;
      moved = true;
    }
    if (std::fabs(pc.y - pa.y) < 1e-10) {
      pc.y = pa.y + 0.1;
      moved = true;
    }
    if (moved) PktMemSet(cPoint, pc.x, pc.y, pc.z);
    int32_t members = ReadObjectList();
    int32_t second = 0;
    try {
      if (version >= kSecondListVersion) second = ReadObjectList();
    } catch (...) {
      DELOBJLIS(members);
      throw;
    }
    Ao::BibSym definition;
    MemPutWString(definition.name, library);
    MemPutWString(definition.description, symbol);
    definition.lower = a;
    definition.upper = cPoint;
    definition.base = b;
    definition.members = members;
    definition.second = second;
    definition.Insert();
    --symbolDepth;
  }
  PktMemSetCheck(1);
  PktMemNewStamp(0);
}

int32_t Zng2d::ReadR2dBibQuad() {
  Ao::BibQuad placed;
  placed.layer = static_cast<int16_t>(ReadLayer());
  std::u16string library = ReadSymbolRecordName(*m_file);
  std::u16string symbol = ReadSymbolRecordName(*m_file);
  SymbolNamesOfFile(library, symbol);
  placed.symbol = Biblist::Find(library, symbol);
  int32_t frame = ReadR2dFigurListe();
  const int32_t version = m_file->Version();
  if (version >= 21 && frame > 0) {
    const int32_t first = LISVAL(frame);
    placed.colour = static_cast<int16_t>(GETATT(first, 2));
    placed.lineType = static_cast<int16_t>(GETATT(first, 3));
  }
  int32_t attached = 0;
  try {
    if (version >= kSecondListVersion) attached = ReadObjectList();
  } catch (...) {
    DELOBJLIS(frame);
    throw;
  }
  // The frame is four lines; their start points, last line first, are the
  // corners.
  std::vector<int32_t> lines;
  for (int32_t c = frame, f = 0; LISNEXT(c, f) != 0;) lines.push_back(f);
  const bool fourLines = lines.size() == 4 && std::all_of(lines.begin(), lines.end(), [](int32_t f) {
    const ObjEntry e = ReadObj(f);
    return e.cls == DescriptorOf(ElementKind::Line).objClass && e.type == Ao::Line::kTypeCode;
  });
  const std::u16string name = library + u"/" + symbol;
  if (!fourLines) {
    // Without its four corners the placement cannot be made: it goes with
    // what was read for it, and the drawing reads on.
    DELOBJLIS(frame);
    DELOBJLIS(attached);
    DebugLog("Fehler bei R2dBibQuad: %d Rahmenfiguren\n", static_cast<int>(lines.size()));
    if (placed.symbol <= 0) ShowError(nullptr, kMsgMissingSymbol, 0, tirk::platform::Utf16ToUtf8(name));
    return 0;
  }
  for (int i = 0; i < 4; ++i) {
    const Ao::ByHandle<Ao::Line> l(ReadObj(lines[static_cast<std::size_t>(i)]).rec);
    placed.corners[3 - i] = l.object.points[0];
    PktMemAddRef(placed.corners[3 - i], 1, 1);
  }
  DELLIS(frame);
  for (const int32_t f : lines) DELOBJ(f);
  if (placed.symbol > 0) FixBibQuadFrame(placed);
  for (int i = 0; i < 4; ++i) {
    Punkt3D p;
    PktMemGetPunkt(placed.corners[i], p);
    placed.corners[4 + i] = PktMemNew(p.x, p.y, p.z + 1.0);
  }
  placed.attached = attached;
  if (placed.symbol <= 0) {
    // The placement goes with what was read for it; each one is told.
    placed.Delete();
    ShowError(nullptr, kMsgMissingSymbol, 0, tirk::platform::Utf16ToUtf8(name));
    return 0;
  }
  return placed.Insert();
}

void Zng2d::FixBibQuadFrame(Ao::BibQuad& placed) {
  Punkt3D p[4];
  for (int i = 0; i < 4; ++i) PktMemGetPunkt(placed.corners[i], p[i]);
  double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e3x = p[3].x - p[0].x, e3y = p[3].y - p[0].y;
  const bool short1 = std::hypot(e1x, e1y) < 1e-10, short3 = std::hypot(e3x, e3y) < 1e-10;
  if (!short1 && !short3) return;
  int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
  GETBIBSYM(placed.symbol, name, description, lower, upper, base, members, second);
  Punkt3D s1, s2;
  PktMemGetPunkt(lower, s1);
  PktMemGetPunkt(upper, s2);
  const double dx = s2.x - s1.x, dy = s2.y - s1.y;
  if (short1 && short3) {
    e1x = dx, e1y = 0;
    e3x = 0, e3y = dy;
  } else if (short1) {
    if (dy == 0) return;  // no direction to rebuild the edge from
    e1x = dx / dy * e3y;
    e1y = dx / dy * -e3x;
  } else {
    if (dx == 0) return;
    e3x = dy / dx * -e1y;
    e3y = dy / dx * e1x;
  }
  const double x[4] = {p[0].x, p[0].x + e1x, p[0].x + e1x + e3x, p[0].x + e3x};
  const double y[4] = {p[0].y, p[0].y + e1y, p[0].y + e1y + e3y, p[0].y + e3y};
  for (int i = 0; i < 4; ++i) PktMemSet(placed.corners[i], x[i], y[i], 0.0);
}
