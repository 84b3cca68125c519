#include "model/library/LibraryBackEnds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/copy_move.h"
#include "kernel/dispatch.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/symbol_placement.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/attributes/BlockAttrElements.h"
#include "model/KernelAccess.h"
#include "model/attributes/BlockAttrTable.h"
#include "store/KernelText.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

LibraryBackEndHooks g_hooks;

constexpr int32_t kSlotSelection = 4;
constexpr int32_t kParLayer = 7, kParColour = 8, kParLineType = 9, kParHeight = 14;
constexpr int32_t kParKeepLayers = 447, kParDropToFloor = 959;
constexpr int32_t kBoxColour = 5, kBoxLineType = 6;
constexpr int32_t kAttLayer = 1, kAttColour = 2, kAttLineType = 3, kAttSymbol = 10, kAttAttached = 19;
// The snapshot slots of the attribute table the back-ends keep the
// caller's table in while they use it.
constexpr double kTol = 1e-6;

KernelServices& S() { return Services(); }

bool IsKind(int32_t obj, int32_t cls, int32_t type) {
  if (obj < 1) return false;
  const ObjEntry e = ReadObj(obj);
  return e.cls == cls && e.type == type && e.rec > 0;
}
bool IsText3D(int32_t obj) { return IsKind(obj, Ao::ETxt::kObjClass, Ao::ETxt::kTypeCode); }
bool IsAttributeElement(int32_t obj) { return IsKind(obj, Ao::Bat::kObjClass, Ao::Bat::kTypeCode); }
bool IsPlaced(int32_t obj) { return IsKind(obj, Ao::BibQuad::kObjClass, Ao::BibQuad::kTypeCode); }

Punkt3D PointOf(int32_t n) {
  Punkt3D p;
  PktMemGetPunkt(n, p);
  return p;
}

// The first text line of a 3D text and its characters.
int32_t FirstLine(int32_t text3D) {
  if (!IsText3D(text3D)) return 0;
  Ao::ByObject<Ao::ETxt> t(text3D);
  for (int32_t cursor = t.object.figureList, line = 0; LISNEXT(cursor, line) != 0;)
    if (IsKind(line, Ao::Text::kObjClass, Ao::Text::kTypeCode)) return line;
  return 0;
}

void SetLineText(int32_t line, const std::u16string& text) {
  if (line < 1) return;
  Ao::ByObject<Ao::Text> t(line);
  t.object.FreeChars();
  t.object.StoreChars(text);
  t.object.Update();
}

void ReplaceText(int32_t& handle, const std::u16string& text) {
  MemFreeString(handle);
  MemPutWString(handle, text);
}

// One record of the table from an attribute text or definition.
BlockAttrDef RecordOf(int32_t obj) {
  BlockAttrDef r;
  r.Clear();
  if (IsText3D(obj)) {
    Ao::ByObject<Ao::ETxt> t(obj);
    r.SetName(MemGetString(t.object.name));
    r.SetPrompt(MemGetString(t.object.value));
    r.flags = t.object.flags;
    r.textObject = obj;
    r.SetValue(AttributeValueOf(obj));
  } else if (IsAttributeElement(obj)) {
    TakeBatElement(obj, r);
  }
  return r;
}

// A copy of the text or definition, unchanged in place.
int32_t CopyOf(int32_t obj) {
  MANPINIT();
  return KOPOBJ(obj);
}

// The copy takes the record's value (and with definitions its name, prompt
// and flags).
void Apply(int32_t obj, const BlockAttrDef& r, bool definition) {
  if (IsText3D(obj)) {
    Ao::ByObject<Ao::ETxt> t(obj);
    if (definition) {
      ReplaceText(t.object.name, r.name);
      ReplaceText(t.object.value, r.prompt);
      t.object.flags = r.flags;
      t.object.Update();
    }
    SetLineText(FirstLine(obj), r.value);
  } else if (IsAttributeElement(obj)) {
    Ao::ByObject<Ao::Bat> b(obj);
    if (definition) {
      ReplaceText(b.object.texts[0], r.name);
      ReplaceText(b.object.texts[1], r.prompt);
      b.object.last = r.flags;
    }
    ReplaceText(b.object.texts[2], r.value);
    b.object.Update();
  }
}

void Draw(int32_t obj, int32_t mode) { S().ZEIGELEM(obj, mode); }

// The plane matrix of a rotation (radians), scale and mirror about (px,
// py): a11, a21, a12, a22, tx, ty (x' = a11 x + a12 y + tx, y' = a21 x +
// a22 y + ty).
void PlaneMatrix(double px, double py, double angle, double sx, double sy, int32_t mirror, double m[6]) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Mirror about the x axis of the symbol before the turn.
  const double my = mirror != 0 ? -1.0 : 1.0;
  m[0] = c * sx;
  m[1] = s * sx;
  m[2] = -s * sy * my;
  m[3] = c * sy * my;
  m[4] = px - (m[0] * px + m[2] * py);
  m[5] = py - (m[1] * px + m[3] * py);
}

// The symbol's extent corners and base point.
void SymbolFrame(int32_t symbol, Punkt3D& lo, Punkt3D& hi, Punkt3D& base) {
  int32_t lower = 0, upper = 0, reference = 0, members = 0;
  GETBSYMB(symbol, lower, upper, reference, members);
  lo = PointOf(lower);
  hi = PointOf(upper);
  base = PointOf(reference);
}

// The placement of a symbol onto the corners 1, 2, 4 and 5 (kernel matrix).
void PlacementOnto(int32_t symbol, const int32_t corners[8], double m[16]) {
  int32_t lower = 0, upper = 0, base = 0, members = 0;
  GETBSYMB(symbol, lower, upper, base, members);
  EINHMAT(m, 4, 4);
  BSYMTRAF(corners[0], corners[1], corners[3], corners[4], lower, upper, m);
}

}  // namespace

void SetLibraryBackEndHooks(const LibraryBackEndHooks& hooks) { g_hooks = hooks; }
const LibraryBackEndHooks& GetLibraryBackEndHooks() { return g_hooks; }

std::u16string AttributeValueOf(int32_t obj) {
  if (IsText3D(obj)) {
    const int32_t line = FirstLine(obj);
    if (line < 1) return {};
    Ao::ByObject<Ao::Text> t(line);
    return t.object.String();
  }
  if (IsAttributeElement(obj)) {
    Ao::ByObject<Ao::Bat> b(obj);
    return MemGetString(b.object.texts[2]);
  }
  return {};
}

void AttrTableLoad(int32_t list, int32_t) {
  BlockAttrSetCount(0);
  int32_t i = 0;
  for (const int32_t obj : ListValues(list)) {
    if (i >= kBlockAttrMax) break;
    if (!IsText3D(obj) && !IsAttributeElement(obj)) continue;
    BlockAttrSet(i++, RecordOf(obj));
  }
}

int32_t AttrListBuild(int32_t templateList, int32_t withDefinitions) {
  std::vector<int32_t> built;
  int32_t i = 0;
  for (const int32_t obj : ListValues(templateList)) {
    if (!IsText3D(obj) && !IsAttributeElement(obj)) continue;
    BlockAttrDef r;
    if (BlockAttrGet(i++, r) == 0) break;
    const int32_t copy = CopyOf(obj);
    if (copy < 1) continue;
    Apply(copy, r, withDefinitions != 0);
    built.push_back(copy);
  }
  return NewList(built);
}

void BIBQNEU(const int32_t& layer, const int32_t& colour, const int32_t& lineType, const int32_t& symbol,
             const double& x1, const double& x2, const double& y1, const double& y2, const double& z1,
             const double& z2, const double* matrix, const int32_t& matrixKind, int32_t& first, int32_t& seventh,
             int32_t& obj) {
  const double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
  int32_t corners[8];
  for (int k = 0; k < 8; ++k) {
    double x = xs[k % 4], y = ys[k % 4], z = k < 4 ? z1 : z2;
    if (matrixKind == 3 && matrix) {
      const double nx = matrix[0] * x + matrix[2] * y + matrix[4];
      const double ny = matrix[1] * x + matrix[3] * y + matrix[5];
      x = nx;
      y = ny;
    } else if (matrixKind == 4 && matrix) {
      TRAFPKT(matrix, x, y, z, x, y, z);
    }
    PKTNEU(x, y, z, corners[k]);
  }
  first = corners[0];
  seventh = corners[6];
  int32_t attached = 0;
  if (symbol > 0) {
    int32_t second = 0;
    GETBSYMC(symbol, second);
    if (second > 0) {
      double m[16];
      PlacementOnto(symbol, corners, m);
      attached = KOPOBJLISM(second, m, -1, 0);
    }
  }
  PUTBIBQUAD(obj, layer, colour, lineType, symbol, corners, attached);
}

void BIBQBOX(const int32_t& elements, const int32_t&, int32_t& first, int32_t& seventh, int32_t& obj) {
  double box[6] = {1e20, 1e20, 1e20, -1e20, -1e20, -1e20};
  S().ObjListExtentInView(0, elements, box);
  for (int i = 0; i < 3; ++i) {
    if (box[i] > box[i + 3]) box[i] = box[i + 3] = 0.0;
    if (std::fabs(box[i + 3] - box[i]) <= kTol) box[i + 3] += 0.1;
  }
  BIBQNEU(S().IGTPAR(kParLayer), kBoxColour, kBoxLineType, 0, box[0], box[3], box[1], box[4], box[2], box[5], nullptr,
          1, first, seventh, obj);
}

void BIBLEINF(const double& x, const double& y, const int32_t& symbol, const double& scaleX, const double& scaleY,
              const double& angle, const int32_t& mirror, int32_t& obj) {
  obj = 0;
  if (!IsBibSym(symbol)) return;
  double px = x, py = y, pz = S().GETPAR(kParHeight);
  RPROJSCHR(px, py, pz);
  // The insertion point in the world.
  int32_t at = 0;
  NEWPKT(px, py, pz, at);
  Punkt3D insert = PointOf(at);
  PKTLOES(at);
  if (S().IGTPAR(kParDropToFloor) == 2 && GETANSKD() == 0 && g_hooks.floorHeight) {
    double floor = 0;
    int32_t status = 0;
    g_hooks.floorHeight(insert.x, insert.y, insert.z, floor, status);
    if (status != 0)
      S().MELDUNG(status);
    else
      insert.z = floor;
  }
  Punkt3D lo, hi, base;
  SymbolFrame(symbol, lo, hi, base);
  double x1 = lo.x - base.x + insert.x, x2 = hi.x - base.x + insert.x;
  double y1 = lo.y - base.y + insert.y, y2 = hi.y - base.y + insert.y;
  double z1 = lo.z - base.z + insert.z, z2 = hi.z - base.z + insert.z;
  if (std::fabs(z2 - z1) <= kTol) z2 = z1 + 1.0;
  double plane[6];
  int32_t kind = 1;
  if (std::fabs(angle) > 0 || scaleX != 1.0 || scaleY != 1.0 || mirror != 0) {
    PlaneMatrix(insert.x, insert.y, angle, scaleX, scaleY, mirror, plane);
    kind = 3;
  }
  if (scaleX != 1.0) {
    z1 = insert.z + (z1 - insert.z) * scaleX;
    z2 = insert.z + (z2 - insert.z) * scaleX;
  }
  int32_t first = 0, seventh = 0;
  BIBQNEU(S().IGTPAR(kParLayer), S().IGTPAR(kParColour), S().IGTPAR(kParLineType), symbol, x1, x2, y1, y2, z1, z2,
          plane, kind, first, seventh, obj);
  Draw(obj, 1);
  ADDOBJ(obj);
  const int32_t texts = GETATT(obj, kAttAttached);
  if (texts > 0) {
    int32_t values = 0;
    BIBLATTRNEU(symbol, texts, values);
    if (values > 0) {
      Draw(obj, 0);
      int32_t old = texts;
      LOESOBJLIS(old);
      PUTATT(obj, kAttAttached, values);
      Draw(obj, 1);
    }
  }
}

void BIBLATTRNEU(const int32_t& symbol, const int32_t& texts, int32_t& newTexts) {
  newTexts = 0;
  BATSAVE();
  AttrTableLoad(texts, 0);
  if (g_hooks.askAttributeValues && g_hooks.askAttributeValues(symbol) == 1) {
    newTexts = AttrListBuild(texts, 0);
    const std::vector<int32_t> old = ListValues(texts);
    const std::vector<int32_t> made = ListValues(newTexts);
    // Entries the table did not reach stay as they were, as copies.
    std::vector<int32_t> all = made;
    for (std::size_t i = made.size(); i < old.size(); ++i) {
      const int32_t copy = CopyOf(old[i]);
      if (copy > 0) all.push_back(copy);
    }
    DELLIS(newTexts);
    newTexts = NewList(all);
  }
  BATRESTORE();
}

void BIBLATTR(int32_t& list) {
  // The selection is the list of marker slot 4; it is walked in the order
  // the symbols were marked.
  BIBLWAHLAUS();
  std::vector<int32_t> marked = ListValues(list);
  std::reverse(marked.begin(), marked.end());
  std::vector<int32_t> changes;
  for (const int32_t placed : marked) {
    if (!IsPlaced(placed)) continue;
    int32_t one = LISPUSH(0, placed);
    PUTMARKLIS(one, kSlotSelection);
    ZEIGMARKLIS(kSlotSelection, 1);
    const int32_t symbol = GETATT(placed, kAttSymbol);
    const int32_t texts = GETATT(placed, kAttAttached);
    if (texts > 0) {
      int32_t values = 0;
      BIBLATTRNEU(symbol, texts, values);
      if (values > 0) {
        Draw(placed, 0);
        PUTATT(placed, kAttAttached, values);
        changes.push_back(placed);
        changes.push_back(texts);
      }
    }
    NIMMMARKLIS(one, kSlotSelection);
    DELLIS(one);
    Draw(placed, 1);
  }
  DELLIS(list);
  list = 0;
  if (!changes.empty()) UNDOPUSH(kUndoAttributeBlock, 0, NewList(changes));
}

void BIBLAUFL(const int32_t& placed, const int32_t& layer, const int32_t& external, int32_t& elements) {
  elements = 0;
  if (!IsPlaced(placed)) return;
  Draw(placed, 0);
  MANPINIT();
  const ObjEntry e = ReadObj(placed);
  int32_t symbol = 0, corners[8], attached = 0, placedLayer = 0;
  GETBIBQ(e.rec, placedLayer, symbol, corners, attached);
  std::vector<int32_t> out;
  if (symbol > 0) {
    int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
    GETBIBSYM(symbol, name, description, lower, upper, base, members, second);
    double m[16];
    BIBQMATRIX(e.rec, m);
    int32_t copies = KOPOBJLISM(members, m, -1, external);
    out = ListValues(copies);
    DELLIS(copies);
  }
  MANPINIT();
  // The attribute texts become ordinary texts among the copies; blank ones
  // are left out.
  std::vector<int32_t> texts;
  for (const int32_t text : ListValues(attached)) {
    if (!IsText3D(text) || !OBJAKTIV(text)) continue;
    const int32_t copy = ETXTBIBKOP(text, ReadObj(text).rec);
    if (copy > 0) texts.push_back(copy);
  }
  out.insert(out.begin(), texts.begin(), texts.end());
  for (const int32_t obj : out) {
    const ObjEntry c = ReadObj(obj);
    FBOPELE(c.cls, c.type, c.rec);
    if (layer >= 0) PUTATT(obj, kAttLayer, layer);
  }
  elements = NewList(out);
  OBJLISEINF(placed, elements);
  for (const int32_t obj : out) Draw(obj, 1);
  AUSOBJ(placed);
  UNDOPUSH(kUndoSymbolDissolved, elements, LISPUSH(0, placed));
  CALLG.manip.mode = 1;
}

void BIBLLOES(int32_t& list) {
  if (list <= 0) return;
  UNDOANF();
  for (const int32_t placed : ListValues(list)) {
    if (!IsPlaced(placed) || !OBJAKTIV(placed)) continue;
    const int32_t layer = S().IGTPAR(kParKeepLayers) == 1 ? GETATT(placed, kAttLayer) : -1;
    const int32_t external = IsImportedSymbol(GETATT(placed, kAttSymbol));
    int32_t elements = 0;
    BIBLAUFL(placed, layer, external, elements);
  }
  UNDOENDE();
  BIBLWAHLAUS();
  DELLIS(list);
  list = 0;
}

void BIBLTAUSCH1(const int32_t& placed, const int32_t& symbol, int32_t& replacement) {
  replacement = 0;
  if (!IsPlaced(placed) || !IsBibSym(symbol)) return;
  if (GETATT(placed, kAttSymbol) == symbol) {
    Draw(placed, 1);
    return;
  }
  const ObjEntry e = ReadObj(placed);
  const int32_t oldSymbol = GETATT(placed, kAttSymbol);
  Punkt3D oldLo, oldHi, oldBase, lo, hi, base;
  if (oldSymbol > 0) SymbolFrame(oldSymbol, oldLo, oldHi, oldBase);
  SymbolFrame(symbol, lo, hi, base);
  if (std::fabs(hi.z - lo.z) <= kTol) hi.z = lo.z + 1.0;
  double m[16];
  BIBQMATRIX(e.rec, m);
  if (oldSymbol > 0) {
    double ox = 0, oy = 0, oz = 0, nx = 0, ny = 0, nz = 0;
    TRAFPKT(m, oldBase.x, oldBase.y, oldBase.z, ox, oy, oz);
    TRAFPKT(m, base.x, base.y, base.z, nx, ny, nz);
    m[12] += ox - nx;
    m[13] += oy - ny;
    m[14] += oz - nz;
  }
  int32_t first = 0, seventh = 0;
  BIBQNEU(GETATT(placed, kAttLayer), GETATT(placed, kAttColour), GETATT(placed, kAttLineType), symbol, lo.x, hi.x,
          lo.y, hi.y, lo.z, hi.z, m, 4, first, seventh, replacement);
  Draw(placed, 0);
  AUSOBJ(placed);
  Draw(replacement, 1);
  ADDOBJ(replacement);
}

void BIBLTAUSCH(int32_t& list, const int32_t& symbol) {
  BIBLWAHLAUS();
  std::vector<int32_t> made, old;
  for (const int32_t placed : ListValues(list)) {
    if (!OBJAKTIV(placed)) continue;
    int32_t replacement = 0;
    BIBLTAUSCH1(placed, symbol, replacement);
    if (replacement > 0) {
      made.push_back(replacement);
      old.push_back(placed);
    }
  }
  DELLIS(list);
  list = 0;
  if (!made.empty()) UNDOPUSH(kUndoSymbolExchanged, NewList(made), NewList(old));
}

void BIBLWAHLAUS() {
  // The slot holds the command's own selection list: drawn normal, the
  // list stays with the command.
  int32_t marked = 0;
  NIMMMARKLIS(marked, kSlotSelection);
}

void BIBLATTRAUSW(int32_t& elements, int32_t& texts) {
  BIBLWAHLAUS();
  REVLIS(texts);
  std::vector<int32_t> kept;
  const std::vector<int32_t> picked = ListValues(texts);
  for (const int32_t obj : ListValues(elements))
    if (std::find(picked.begin(), picked.end(), obj) == picked.end()) kept.push_back(obj);
  DELLIS(elements);
  elements = NewList(kept);
  if (elements > 0) {
    PUTMARKLIS(elements, kSlotSelection);
    ZEIGMARKLIS(kSlotSelection, 1);
  } else {
    DELLIS(texts);
    texts = 0;
  }
}

void BIBLATTRDEF(int32_t& texts, int32_t& attributes) {
  attributes = 0;
  BATSAVE();
  BATCLEAR();
  AttrTableLoad(texts, 1);
  // The definitions come from the table whatever the answer: a cancel
  // leaves it as the texts filled it.
  if (g_hooks.defineAttributes) g_hooks.defineAttributes();
  std::vector<int32_t> made;
  const std::vector<int32_t> picked = ListValues(texts);
  for (int32_t i = 0; i < BlockAttrCount(); ++i) {
    BlockAttrDef r;
    BlockAttrGet(i, r);
    if (r.name[0] == u'\0') continue;
    int32_t obj = 0;
    if (r.textObject > 0 && IsText3D(r.textObject)) {
      obj = CopyOf(r.textObject);
      if (obj > 0) Apply(obj, r, true);
    } else {
      int32_t name = 0, prompt = 0, value = 0;
      MemPutWString(name, r.name);
      MemPutWString(prompt, r.prompt);
      MemPutWString(value, r.value);
      obj = PUTBAT(0, name, prompt, value, r.flags | kBlockAttrHidden);
    }
    if (obj > 0) made.push_back(obj);
  }
  DELLIS(texts);
  texts = 0;
  BATRESTORE();
  attributes = NewList(made);
}

void BIBLBOXNEU(const int32_t& elements, const int32_t& attributes, int32_t& box, int32_t& markerSlot) {
  box = 0;
  if (elements <= 0) return;
  int32_t first = 0, seventh = 0;
  BIBQBOX(elements, attributes, first, seventh, box);
  Draw(box, 1);
  ADDOBJ(box);
  double x = 0, y = 0, z = 0;
  GETPKT(first, x, y, z);
  if (markerSlot > 0) MARKPKTLOES(markerSlot);
  MARKPKTSETZ(x, y, z, markerSlot);
}

void BIBLREFPKT(int32_t& markerSlot, const double& x, const double& y) {
  if (markerSlot > 0) MARKPKTLOES(markerSlot);
  double px = x, py = y, pz = S().GETPAR(kParHeight);
  RPROJSCHR(px, py, pz);
  MARKPKTSETZ(px, py, pz, markerSlot);
}

void BIBLERST(int32_t& elements, int32_t& attributes, int32_t& box, int32_t& markerSlot) {
  int32_t reference = 0;
  GETMARKPKT(markerSlot, reference);
  if (reference > 0) PKTREF(reference);
  MARKPKTLOES(markerSlot);
  AUSWERG(elements, 0);
  PUTMARKLIS(elements, kSlotSelection);
  int32_t corners[8] = {}, layer = 0, symbol = 0, attached = 0;
  if (box > 0) GETBIBQ(ReadObj(box).rec, layer, symbol, corners, attached);
  if (g_hooks.storeSymbol && reference > 0 && box > 0) {
    const int32_t message = g_hooks.storeSymbol(corners[0], corners[6], reference, elements, attributes);
    if (message != 0) S().MELDUNG(message);
  }
  if (box > 0) {
    Draw(box, 0);
    LOESOBJ(box);
  }
  box = 0;
  if (reference > 0) PKTLOES(reference);
  BIBLWAHLAUS();
  DELLIS(elements);
  elements = 0;
  // The definitions were written with the symbol; nothing of the drawing
  // holds them.
  LOESOBJLIS(attributes);
  attributes = 0;
}

void BIBLABBR(int32_t& elements, int32_t& texts, int32_t& attributes, int32_t& box, int32_t& markerSlot) {
  if (markerSlot > 0) MARKPKTLOES(markerSlot);
  if (box > 0) {
    Draw(box, 0);
    LOESOBJ(box);
  }
  box = 0;
  BIBLWAHLAUS();
  DELLIS(elements);
  DELLIS(texts);
  elements = texts = 0;
  LOESOBJLIS(attributes);
  attributes = 0;
}
