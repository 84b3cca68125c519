#include "tests/support/WordElementRecords.h"

#include "kernel/element_file.h"
#include "kernel/kernel_state.h"
#include "kernel/line_types.h"
#include "kernel/list_walkers.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/point_file.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cstdio>
#include <string>

// Word-store blocks of a layout of their own.
//   line   6 words: pen, line type, point 1, point 2, uses, 0
//   four-point arc 8 words: pen, line type, points 1 to 4, uses, 0
//   body   7 words: the fields of BodyFields in order
//   wall  24 words: layer, material, number, reference point, 9 edge lists,
//                   9 face lists, openings, joins
//   area   5 words: type, normal flag, outline, material, number
// Surface materials are counted int arrays.

namespace {

constexpr int32_t kLineWords = 6;
constexpr int32_t kArcWords = 8;
constexpr int32_t kBodyWords = 7;
constexpr int32_t kWallWords = 24;
constexpr int32_t kAreaWords = 5;
constexpr int32_t kMaxSurfaceWords = 64;
constexpr int32_t kMaxNameChars = 256;

// A record of n words under a new object of the class and type.
int32_t NewWordObject(const int32_t* words, int32_t n, int32_t cls, int32_t type) {
  int32_t rec = 0;
  MEMPUTW(rec, words, n);
  int32_t obj = 0;
  NEWOBJ(obj, cls, type, 1, rec);
  return obj;
}

// Lines.
int32_t PutLine(int32_t pen, int32_t lineType, const int32_t points[2]) {
  const int32_t w[kLineWords] = {pen, lineType, points[0], points[1], 1, 0};
  return NewWordObject(w, kLineWords, 1, 1);
}
}  // namespace

int32_t PutFourPointArc(int32_t pen, int32_t lineType, const int32_t points[4]) {
  const int32_t w[kArcWords] = {pen, lineType, points[0], points[1], points[2], points[3], 1, 0};
  return NewWordObject(w, kArcWords, 1, 10);
}

namespace {

void GetLine(int32_t rec, int32_t& pen, int32_t& lineType, int32_t points[2]) {
  int32_t w[kLineWords];
  MEMGETW(rec, w, kLineWords);
  pen = w[0];
  lineType = w[1];
  points[0] = w[2];
  points[1] = w[3];
}
void UpdLine(int32_t rec, int32_t pen, int32_t lineType, const int32_t points[2]) {
  int32_t w[kLineWords];
  MEMGETW(rec, w, kLineWords);
  w[0] = pen;
  w[1] = lineType;
  w[2] = points[0];
  w[3] = points[1];
  MEMSETW(rec, w, kLineWords);
}
int32_t GetFig(int32_t obj, int32_t& subtype, int32_t& pen, int32_t& lineType, int32_t* points, int32_t max) {
  const ObjEntry e = ReadObj(obj);
  if (e.cls == 1 && e.type == 10 && max >= 4) {
    int32_t w[kArcWords];
    MEMGETW(e.rec, w, kArcWords);
    subtype = 10;
    pen = w[0];
    lineType = w[1];
    for (int i = 0; i < 4; ++i) points[i] = w[2 + i];
    return 4;
  }
  if (e.cls != 1 || (e.type != 1 && e.type != 9) || max < 2) return 0;
  subtype = e.type;
  GetLine(e.rec, pen, lineType, points);
  return 2;
}
// SICHLIN: code 21; a line written before in this file as its number alone.
int32_t WriteFigure(int32_t obj, int32_t cls, int32_t type, int32_t rec) {
  if (cls != 1 || (type != 1 && type != 9)) return -1;
  int32_t err = 0;
  CADWRITEI(CDATEI.file, kCodeLine, err);
  if (err != 0) return -1;
  const int32_t known = IDXGETTAG(obj);
  if (known > 0) {
    CADWRITEI(CDATEI.file, known, err);
    return err != 0 ? -1 : 0;
  }
  if (SICHRECNR(CDATEI.file, obj) != 0) return -1;
  int32_t pen = 0, lineType = 0, points[2];
  GetLine(rec, pen, lineType, points);
  CADWRITEI(CDATEI.file, pen, err);
  if (err == 0) CADWRITEI(CDATEI.file, lineType, err);
  if (err != 0) return -1;
  if (SICHPKT(points[0]) != 0 || SICHPKT(points[1]) != 0) return -1;
  return 0;
}
void ReadFigure(int32_t, int32_t& obj) { obj = -1; }

// Bodies.
int32_t PutBody(ElementKind, const BodyFields& f) {
  const int32_t w[kBodyWords] = {f.layer, f.material, f.figures, f.faces, f.sub, NEUELEMNR(f.number), 0};
  int32_t rec = 0;
  MEMPUTW(rec, w, kBodyWords);
  return rec;
}
void GetBody(ElementKind kind, int32_t rec, BodyFields& f) {
  int32_t w[kBodyWords];
  MEMGETW(rec, w, kBodyWords);
  f = BodyFields{w[0], w[1], w[2], w[3], w[4], w[5], w[6]};
  if (kind == ElementKind::EFl || kind == ElementKind::Netz) f.refPoint = 0;
}

// Walls.
void WallWords(const WallFields& f, int32_t* w) {
  w[0] = f.layer;
  w[1] = f.material;
  w[2] = f.number;
  w[3] = f.refPoint;
  for (int i = 0; i < kWallLists; ++i) {
    w[4 + i] = f.edges[i];
    w[13 + i] = f.faces[i];
  }
  w[22] = f.openings;
  w[23] = f.joins;
}
int32_t PutWall(const WallFields& f) {
  int32_t w[kWallWords];
  WallFields g = f;
  g.number = NEUELEMNR(f.number);
  g.refPoint = 0;
  WallWords(g, w);
  int32_t rec = 0;
  MEMPUTW(rec, w, kWallWords);
  int32_t obj = 0;
  NEWOBJ(obj, 2, 61, 1, rec);
  return obj;
}
void GetWall(int32_t rec, WallFields& f) {
  int32_t w[kWallWords];
  MEMGETW(rec, w, kWallWords);
  f.layer = w[0];
  f.material = w[1];
  f.number = w[2];
  f.refPoint = w[3];
  for (int i = 0; i < kWallLists; ++i) {
    f.edges[i] = w[4 + i];
    f.faces[i] = w[13 + i];
  }
  f.openings = w[22];
  f.joins = w[23];
}
void UpdWall(int32_t rec, const WallFields& f) {
  WallFields old;
  GetWall(rec, old);
  WallFields g = f;
  g.number = old.number;
  int32_t w[kWallWords];
  WallWords(g, w);
  MEMSETW(rec, w, kWallWords);
}

// Areas.
int32_t PutArea(const AreaFields& f) {
  const int32_t w[kAreaWords] = {f.type, f.normalFlag, f.outline, f.material, NEUFLCHNR(f.number)};
  int32_t rec = 0;
  MEMPUTW(rec, w, kAreaWords);
  int32_t obj = 0;
  NEWOBJ(obj, 5, f.type, 1, rec);
  return obj;
}
void GetArea(int32_t obj, AreaFields& f) {
  int32_t w[kAreaWords];
  MEMGETW(ReadObj(obj).rec, w, kAreaWords);
  f = AreaFields{w[0], w[1], w[2], w[3], w[4]};
}
void UpdArea(int32_t obj, int32_t type, int32_t outline, int32_t material) {
  const ObjEntry e = ReadObj(obj);
  int32_t w[kAreaWords];
  MEMGETW(e.rec, w, kAreaWords);
  w[0] = type;
  w[2] = outline;
  w[3] = material;
  MEMSETW(e.rec, w, kAreaWords);
  if (type != e.type) PUTOBJ(obj, e.cls, type, e.act, e.rec);
}
void EinAusArea(int32_t obj, int32_t change) {
  const ObjEntry e = ReadObj(obj);
  const int32_t act = change > 0 ? 1 : 0;
  PUTOBJ(obj, e.cls, e.type, act, e.rec);
}

// Surface materials.
int32_t WriteSurfaceMaterial(int32_t handle) {
  int32_t words[kMaxSurfaceWords];
  int32_t n = 0;
  if (handle > 0) MEMGETI(handle, words, kMaxSurfaceWords, n);
  int32_t err = 0;
  CADWRITEI(CDATEI.file, n, err);
  if (err == 0 && n > 0) CADWRITEIA(CDATEI.file, words, n, err);
  return err != 0 ? -1 : 0;
}
int32_t ReadSurfaceMaterial(int32_t& handle) {
  handle = 0;
  int32_t n = 0, err = 0;
  CADREADI(CDATEI.file, n, err);
  if (err != 0 || n < 0 || n > kMaxSurfaceWords) return -1;
  if (n == 0) return 0;
  int32_t words[kMaxSurfaceWords];
  CADREADIA(CDATEI.file, words, n, err);
  if (err != 0) return -1;
  MEMPUTI(handle, words, n);
  return handle;
}
int32_t CopySurfaceMaterial(int32_t handle) { return MEMCOPYI(handle); }
int32_t TransformSurfaceMaterial(int32_t) { return 0; }
void FitSurfaceMaterial(int32_t, int32_t) {}
void AreaListMaterials(int32_t) {}

// Layers and materials: layers as their numbers, a material index i > 0 as
// the name "M<i>".
int32_t WriteMaterial(int32_t index) {
  std::string name;
  if (index > 0) {
    name = 'M';
    name += std::to_string(index);
  }
  int32_t err = 0;
  CADWRITEI(CDATEI.file, static_cast<int32_t>(name.size()), err);
  for (char c : name) {
    if (err != 0) break;
    CADWRITES(CDATEI.file, static_cast<int16_t>(c), err);
  }
  return err != 0 ? -1 : 0;
}
int32_t ReadMaterial(int32_t& index) {
  int32_t n = 0, err = 0;
  CADREADI(CDATEI.file, n, err);
  if (err != 0 || n < 0 || n > kMaxNameChars) return 1;
  char bytes[2 * kMaxNameChars];
  if (n > 0) CADREADC(CDATEI.file, bytes, sizeof bytes, 2 * n, err);
  if (err != 0) return 1;
  index = 0;
  if (n > 1 && bytes[0] == 'M') {
    int64_t v = 0;
    for (int32_t i = 1; i < n; ++i) {
      const char c = bytes[2 * i];
      if (c < '0' || c > '9' || bytes[2 * i + 1] != 0) return 0;
      v = v * 10 + (c - '0');
      if (v > 32767) return 0;
    }
    index = static_cast<int32_t>(v);
  }
  return 0;
}
int32_t LayerColour(int32_t) { return 1; }
int32_t LayerLineType(int32_t) { return 1; }
// Line types go through the kernel's line-type table, as the model's do.
int32_t MapLineType(int32_t lineType) { return LTYPMAP(lineType); }

int32_t PutForeground(int32_t value, int32_t figures) {
  const int32_t w[2] = {value, figures};
  int32_t rec = 0;
  MEMPUTW(rec, w, 2);
  int32_t obj = 0;
  NEWOBJ(obj, 6, 58, 1, rec);
  return obj;
}
void GetForeground(int32_t rec, int32_t& value, int32_t& figures) {
  int32_t w[2];
  MEMGETW(rec, w, 2);
  value = w[0];
  figures = w[1];
}

int32_t WallConvert(const BodyFields& f) {
  const int32_t rec = PutBody(ElementKind::Wand3, f);
  int32_t obj = 0;
  NEWOBJ(obj, 2, 3, 1, rec);
  return obj;
}
// WANDANSCHL: (code, partner) gives the partner (mirrored code, wall).
void WallJoin(int32_t joins, int32_t wall) {
  int32_t cursor = joins, code = 0, partner = 0;
  while (LISNEXT(cursor, code) != 0 && LISNEXT(cursor, partner) != 0) {
    if (partner < 1 || partner > IdxMemCount()) continue;
    const ObjEntry e = ReadObj(partner);
    if (e.cls != 2 || e.type != 61) continue;
    WallFields f;
    GetWall(e.rec, f);
    f.joins = LISPUSH(f.joins, wall);
    f.joins = LISPUSH(f.joins, code < 17 ? code + 16 : code - 16);
    UpdWall(e.rec, f);
  }
}
void WallFaceRepair(int32_t*, int32_t, int32_t&) {}
void WallFigureRepair(int32_t*, int32_t, int32_t*, int32_t) {}
int32_t FigureUses(int32_t fig) {
  const ObjEntry e = ReadObj(fig);
  if (e.cls != 1 || (e.type != 1 && e.type != 9)) return 0;
  int32_t w[kLineWords];
  MEMGETW(e.rec, w, kLineWords);
  return w[4];
}
int32_t DuplicateFigure(int32_t fig) {
  const ObjEntry e = ReadObj(fig);
  if (e.cls != 1 || (e.type != 1 && e.type != 9)) return 0;
  int32_t pen = 0, lineType = 0, points[2];
  GetLine(e.rec, pen, lineType, points);
  PKTREF(points[0]);
  PKTREF(points[1]);
  return PutLine(pen, lineType, points);
}
// The point file's outline record, read through the installed accessors.
void PointFileArea(int32_t area, int32_t file, int32_t& error) { FLCHPKTSICH(area, file, error); }
void PointFileMaterial(int32_t file, int32_t index, int32_t& error) {
  char name[32];
  std::snprintf(name, sizeof name, "M%-13d", index);
  CADWRITEC(file, name, 14, 14, error);
}
int32_t Export2DElementLayer(int32_t layer) { return layer; }
int32_t Export2DLayer(int32_t file, int32_t layer) {
  int32_t err = 0;
  CADWRITEI(file, layer < 0 ? ~layer : layer, err);
  return err;
}
// The wall input's figures: lines only.
int32_t PutFig(int32_t type, int32_t pen, int32_t lineType, const int32_t* points, int32_t count) {
  if ((type != 1 && type != 9) || count < 2) return 0;
  return PutLine(pen, lineType, points);
}
void SetFigPoints(int32_t obj, const int32_t* points, int32_t count) {
  const ObjEntry e = ReadObj(obj);
  if (e.cls != 1 || (e.type != 1 && e.type != 9) || count < 2) return;
  int32_t pen = 0, lineType = 0, old[2];
  GetLine(e.rec, pen, lineType, old);
  UpdLine(e.rec, pen, lineType, points);
}
// Segments: layer, material and the nine lists.
constexpr int32_t kMasonryWords = 11;
void MasonryWords(int32_t layer, int32_t material, const int32_t lists[9], int32_t* w) {
  w[0] = layer;
  w[1] = material;
  for (int i = 0; i < kWallLists; ++i) w[2 + i] = lists[i];
}
int32_t PutMasonry(int32_t layer, int32_t material, const int32_t lists[9]) {
  int32_t w[kMasonryWords];
  MasonryWords(layer, material, lists, w);
  return NewWordObject(w, kMasonryWords, 2, 8);
}
void GetMasonry(int32_t rec, int32_t& layer, int32_t& material, int32_t lists[9]) {
  int32_t w[kMasonryWords];
  MEMGETW(rec, w, kMasonryWords);
  layer = w[0];
  material = w[1];
  for (int i = 0; i < kWallLists; ++i) lists[i] = w[2 + i];
}
void SetMasonry(int32_t rec, int32_t layer, int32_t material, const int32_t lists[9]) {
  int32_t w[kMasonryWords];
  MasonryWords(layer, material, lists, w);
  MEMSETW(rec, w, kMasonryWords);
}
// No walls are made from segments.
int32_t MasonryToWall(int32_t, int32_t) { return 0; }
// A run group: one word, its wall list.
int32_t PutWallRun(int32_t walls) {
  const int32_t w[1] = {walls};
  return NewWordObject(w, 1, 3, 3);
}
// A polygon: layer, figure list, view code.
int32_t PutPoly(int32_t layer, int32_t figures, int32_t viewCode) {
  const int32_t w[3] = {layer, figures, viewCode};
  return NewWordObject(w, 3, 2, 5);
}
void VoidFaceClass(int32_t, int32_t) {}
int32_t ArcGroup(int32_t, int32_t) { return 0; }

void DeleteArea(int32_t area);
// The figures are lines only.
void ArcToLine(int32_t) {}
// No 2D walls: the floor-plan export writes walls as polylines.
void BuildWall2d(int32_t, int32_t, double, double, int32_t& obj) { obj = 0; }
void WriteWall2d(int32_t) {}

constexpr ElementRecords kWordRecords = {
    PutLine,
    GetLine,
    UpdLine,
    GetFig,
    WriteFigure,
    ReadFigure,
    PutBody,
    GetBody,
    PutWall,
    GetWall,
    UpdWall,
    PutArea,
    GetArea,
    UpdArea,
    EinAusArea,
    WriteSurfaceMaterial,
    ReadSurfaceMaterial,
    CopySurfaceMaterial,
    TransformSurfaceMaterial,
    FitSurfaceMaterial,
    AreaListMaterials,
    WriteLayerNumber,
    ReadLayerNumber,
    WriteMaterial,
    ReadMaterial,
    LayerColour,
    LayerLineType,
    MapLineType,
    WallConvert,
    WallJoin,
    VoidFaceClass,
    ArcGroup,
    PutForeground,
    GetForeground,
    WallFaceRepair,
    WallFigureRepair,
    FigureUses,
    DuplicateFigure,
    PointFileArea,
    PointFileMaterial,
    Export2DElementLayer,
    Export2DLayer,
    PutFig,
    SetFigPoints,
    PutMasonry,
    GetMasonry,
    SetMasonry,
    MasonryToWall,
    PutWallRun,
    PutPoly,
    DeleteArea,
    ArcToLine,
    BuildWall2d,
    WriteWall2d,
};

// The model-layer routines of these records.
void DeleteArea(int32_t area) {
  AreaFields f;
  GetArea(area, f);
  int32_t fig = 0;
  while (f.outline >= 1) {
    f.outline = LISPOP(f.outline, fig);
    if (fig >= 1) DELRECOBJ(fig);
  }
  if (f.material > 0) MEMLOESI(f.material);
  int32_t rec = ReadObj(area).rec;
  MEMLOESW(rec, kAreaWords);
  IDXLOES(area);
}
void DeleteAreaList(int32_t& list) {
  int32_t area = 0;
  while (list >= 1) {
    list = LISPOP(list, area);
    if (area >= 1) DeleteArea(area);
  }
}

void DelLine(int32_t& rec, int32_t&) {
  int32_t w[kLineWords];
  MEMGETW(rec, w, kLineWords);
  if (--w[4] > 0) {
    MEMSETW(rec, w, kLineWords);
    return;
  }
  PKTLOES(w[2]);
  PKTLOES(w[3]);
  MEMLOESW(rec, kLineWords);
}
void RefLine(int32_t& rec) {
  int32_t w[kLineWords];
  MEMGETW(rec, w, kLineWords);
  ++w[4];
  MEMSETW(rec, w, kLineWords);
}
int32_t SichLine(int32_t& obj, int32_t& rec, int32_t&) { return WriteFigure(obj, 1, 1, rec); }
// Attributes 2 (pen) and 3 (line type).
int32_t LineAtt(int32_t& rec, int32_t& code) {
  if (code != 2 && code != 3) return -1;
  int32_t w[kLineWords];
  MEMGETW(rec, w, kLineWords);
  return w[code - 2];
}
void LinePutAtt(int32_t& rec, int32_t& code, int32_t& value) {
  if (code != 2 && code != 3) return;
  int32_t w[kLineWords];
  MEMGETW(rec, w, kLineWords);
  w[code - 2] = value;
  MEMSETW(rec, w, kLineWords);
}
// A segment goes with one use of every figure of its lists.
void DelMasonry(int32_t& rec, int32_t&) {
  int32_t layer = 0, material = 0, lists[kWallLists];
  GetMasonry(rec, layer, material, lists);
  for (int32_t& list : lists) {
    int32_t fig = 0;
    while (list >= 1) {
      list = LISPOP(list, fig);
      if (fig >= 1) DELRECOBJ(fig);
    }
  }
  MEMLOESW(rec, kMasonryWords);
}
void MasonryPutAtt(int32_t& rec, int32_t& code, int32_t& value) {
  if (code != 1) return;
  int32_t layer = 0, material = 0, lists[kWallLists];
  GetMasonry(rec, layer, material, lists);
  SetMasonry(rec, value, material, lists);
}
void EinAusLine(int32_t&, int32_t&) {}

template <ElementKind K>
void DelBody(int32_t& rec, int32_t&) {
  BodyFields f;
  GetBody(K, rec, f);
  DELLIS(f.figures);
  DeleteAreaList(f.faces);
  if (K != ElementKind::Leer) DELLIS(f.sub);
  if (f.refPoint > 0) PKTLOES(f.refPoint);
  MEMLOESW(rec, kBodyWords);
}
// The record word an attribute code stands in; -1 for one the kind lacks.
template <ElementKind K>
int BodySlot(int32_t code) {
  const bool isVoid = K == ElementKind::Leer;
  switch (code) {
    case 1:
      return 0;
    case 4:
      return isVoid ? -1 : 1;
    case 6:
      return isVoid ? -1 : 4;
    case 8:
      return isVoid ? 4 : -1;
    case 9:
      return 5;
    case 11:
      return 2;
    case 12:
      return 3;
    case 13:
      return (K != ElementKind::EFl && K != ElementKind::Netz) ? 6 : -1;
    default:
      return -1;
  }
}
template <ElementKind K>
int32_t BodyAtt(int32_t& rec, int32_t& code) {
  const int slot = BodySlot<K>(code);
  if (slot < 0) return -1;
  int32_t w[kBodyWords];
  MEMGETW(rec, w, kBodyWords);
  return w[slot];
}
template <ElementKind K>
void BodyPutAtt(int32_t& rec, int32_t& code, int32_t& value) {
  const int slot = BodySlot<K>(code);
  if (slot < 0) return;
  int32_t w[kBodyWords];
  MEMGETW(rec, w, kBodyWords);
  w[slot] = value;
  MEMSETW(rec, w, kBodyWords);
}

void DelWall(int32_t& rec, int32_t&) {
  WallFields f;
  GetWall(rec, f);
  for (int i = 0; i < kWallLists; ++i) {
    DELLIS(f.edges[i]);
    DeleteAreaList(f.faces[i]);
  }
  DELLIS(f.openings);
  DELLIS(f.joins);
  if (f.refPoint > 0) PKTLOES(f.refPoint);
  MEMLOESW(rec, kWallWords);
}
// The record word an attribute code stands in; -1 for one a wall lacks.
int WallSlot(int32_t code) {
  switch (code) {
    case 1:
      return 0;
    case 4:
      return 1;
    case 6:
      return 22;
    case 9:
      return 2;
    case 13:
      return 3;
    case 23:
      return 23;
    default:
      return -1;
  }
}
int32_t WallAtt(int32_t& rec, int32_t& code) {
  const int slot = WallSlot(code);
  if (slot < 0) return -1;
  int32_t w[kWallWords];
  MEMGETW(rec, w, kWallWords);
  return w[slot];
}
void WallPutAtt(int32_t& rec, int32_t& code, int32_t& value) {
  const int slot = WallSlot(code);
  if (slot < 0) return;
  int32_t w[kWallWords];
  MEMGETW(rec, w, kWallWords);
  w[slot] = value;
  MEMSETW(rec, w, kWallWords);
}

int32_t AreaAtt(int32_t& rec, int32_t& code) {
  int32_t w[kAreaWords];
  MEMGETW(rec, w, kAreaWords);
  if (code == 11) return w[2];
  if (code == 20) return w[3];
  return -1;
}
void AreaPutAtt(int32_t& rec, int32_t& code, int32_t& value) {
  int32_t w[kAreaWords];
  MEMGETW(rec, w, kAreaWords);
  if (code == 11)
    w[2] = value;
  else if (code == 20)
    w[3] = value;
  else
    return;
  MEMSETW(rec, w, kAreaWords);
}

template <ElementKind K>
void MergeBody() {
  KindRoutines r = RegisteredKindRoutines(K);
  r.delRec = DelBody<K>;
  r.getAtt = BodyAtt<K>;
  r.putAtt = BodyPutAtt<K>;
  RegisterKindRoutines(K, r);
}

}  // namespace

const ElementRecords& WordElementRecords() { return kWordRecords; }

void InstallWordElementRecords() {
  SetElementRecords(&kWordRecords);
  RegisterWordRecordKinds();
}

void RegisterWordRecordKinds() {
  KindRoutines line = RegisteredKindRoutines(ElementKind::Line);
  line.delRec = DelLine;
  line.refFig = RefLine;
  line.sich = SichLine;
  line.einAus = EinAusLine;
  line.getAtt = LineAtt;
  line.putAtt = LinePutAtt;
  RegisterKindRoutines(ElementKind::Line, line);
  KindRoutines masonry = RegisteredKindRoutines(ElementKind::EMau);
  masonry.delRec = DelMasonry;
  masonry.putAtt = MasonryPutAtt;
  RegisterKindRoutines(ElementKind::EMau, masonry);
  MergeBody<ElementKind::Voll>();
  MergeBody<ElementKind::Dach>();
  MergeBody<ElementKind::Wand3>();
  KindRoutines wand3 = RegisteredKindRoutines(ElementKind::Wand3);
  wand3.dupRec = [](int32_t& rec) { DuplicateBodyRecord(ElementKind::Wand3, rec); };
  RegisterKindRoutines(ElementKind::Wand3, wand3);
  MergeBody<ElementKind::Leer>();
  MergeBody<ElementKind::EFl>();
  MergeBody<ElementKind::Netz>();
  KindRoutines wall = RegisteredKindRoutines(ElementKind::Wand);
  wall.delRec = DelWall;
  wall.getAtt = WallAtt;
  wall.putAtt = WallPutAtt;
  RegisterKindRoutines(ElementKind::Wand, wall);
  KindRoutines area = RegisteredKindRoutines(ElementKind::Flaeche);
  area.getAtt = AreaAtt;
  area.putAtt = AreaPutAtt;
  RegisterKindRoutines(ElementKind::Flaeche, area);
}
