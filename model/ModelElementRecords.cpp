#include "model/ModelElementRecords.h"

#include <algorithm>

#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/point_file.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "model/AFigur.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoText.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoEMau.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/AoMZug.h"
#include "model/AoPoint.h"
#include "model/AoPoly.h"
#include "model/AoVGrd.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "model/Export2dCallbacks.h"
#include "model/FigureKernel.h"
#include "model/LayerServices.h"
#include "kernel/line_types.h"
#include "kernel/material_record.h"
#include "kernel/material_search.h"
#include "model/MatTable.h"
#include "model/Wall2dExport.h"
#include "model/figure_geometry.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

namespace {


int32_t PutLine(int32_t pen, int32_t lineType, const int32_t points[2]) {
  int32_t obj = 0;
  PUTLIN(obj, pen, lineType, points);
  return obj;
}
void GetLine(int32_t record, int32_t& pen, int32_t& lineType, int32_t points[2]) {
  // GETLIN's common case, a resident record read in place, here: the 2D
  // export reads every line through this.
  int16_t look[2];
  int32_t at[2];
  if (Ao::Line::ReadInPlace(record, look[0], look[1], at)) [[likely]] {
    pen = look[0];
    lineType = look[1];
    points[0] = at[0];
    points[1] = at[1];
    return;
  }
  GETLIN(record, pen, lineType, points);
}
void UpdLine(int32_t record, int32_t pen, int32_t lineType, const int32_t points[2]) {
  SETLIN(record, pen, lineType, points);
}

int32_t GetFig(int32_t obj, int32_t& subtype, int32_t& pen, int32_t& lineType, int32_t* points, int32_t max) {
  int32_t all[4] = {}, flag = 0, count = 0;
  // Room for a figure's most points (four): they are read in place.
  if (max >= 4) {
    GETFIG(subtype, pen, lineType, flag, points, 0, obj, count);
    return count;
  }
  GETFIG(subtype, pen, lineType, flag, all, 0, obj, count);
  const int32_t n = std::min(count, max);
  for (int32_t i = 0; i < n; ++i) points[i] = all[i];
  return count;
}

int32_t WriteFigure(int32_t obj, int32_t objClass, int32_t typeCode, int32_t record) {
  if (objClass == 1 && typeCode == Ao::Line::kTypeCode) return SICHLIN(record, obj, record);
  if (objClass == 1 && typeCode == Ao::Point::kTypeCode) return SICHPUNKT(record, obj, record);
  if (objClass == 1 && typeCode == Ao::Bogen4P::kTypeCode) return SICHB4P(objClass, record, obj, record);
  if (objClass == 1 && typeCode >= 3 && typeCode <= 5) return SICHARC(obj);
  if (objClass == 1 && typeCode == Ao::Text::kTypeCode) return SICHTEXT(obj, record);
  // The other figures have no writer yet.
  return -1;
}

void ReadFigure(int32_t code, int32_t& obj) {
  if (code == Ao::Point::kFileCode) {
    // Read as the kernel reads a line's record, with the figure's points.
    ReadFigureRecord(
        CDATEI.file, Ao::Point::kTypeCode, 1,
        [](int32_t& o, int32_t pen, int32_t lineType, const int32_t* points) { PUTPUNKT(o, pen, lineType, points[0]); },
        obj);
    return;
  }
  if (code == Ao::Bogen4P::kFileCode) {
    ReadFigureRecord(
        CDATEI.file, Ao::Bogen4P::kTypeCode, 4,
        [](int32_t& o, int32_t pen, int32_t lineType, const int32_t* points) { PUTBOGEN4P(o, pen, lineType, points); },
        obj);
    return;
  }
  if (code == Ao::Text::kFileCode) {
    LESTEXT(CDATEI.file, obj);
    return;
  }
  obj = -1;
}

// Every body kind in its own record; a void keeps its host where the
// others keep their dependents, and single faces and meshes have no label.
int32_t PutBody(ElementKind kind, const BodyFields& f) {
  int32_t record = 0;
  switch (kind) {
    case ElementKind::Voll:
      return PUTVOLL(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number);
    case ElementKind::Wand3:
      return PUTWAND3(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number);
    case ElementKind::Dach:
      return PUTDACH(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number);
    case ElementKind::EFl:
      return PUTEFL(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number);
    case ElementKind::Leer:
      return PUTLEER(record, f.layer, f.figures, f.faces, f.sub, f.number);
    case ElementKind::Netz:
      return PUTNETZ(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number);
    default:
      return 0;
  }
}

void GetBody(ElementKind kind, int32_t record, BodyFields& f) {
  f = BodyFields{};
  switch (kind) {
    case ElementKind::Voll:
      GETVOLL(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number, f.refPoint);
      return;
    case ElementKind::Wand3:
      GETWAND3(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number, f.refPoint);
      return;
    case ElementKind::Dach:
      GETDACH(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number, f.refPoint);
      return;
    case ElementKind::EFl:
      GETEFL(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number);
      return;
    case ElementKind::Leer:
      GETLEER(record, f.layer, f.figures, f.faces, f.sub, f.number, f.refPoint);
      return;
    case ElementKind::Netz:
      GETNETZ(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number);
      return;
    default:
      return;
  }
}

int32_t PutWall(const WallFields& f) {
  int32_t obj = 0;
  return PUTWAND(obj, f.layer, f.material, f.edges, kWallLists, f.faces, kWallLists, f.openings, f.joins, f.number, 0);
}
void GetWall(int32_t record, WallFields& f) {
  GETWAND(record, f.layer, f.material, f.edges, kWallLists, f.faces, kWallLists, f.openings, f.joins, f.number,
          f.refPoint);
}
void UpdWall(int32_t record, const WallFields& f) {
  SETWAND(record, f.layer, f.material, f.edges, kWallLists, f.faces, kWallLists, f.openings, f.joins, f.number,
          f.refPoint);
}

int32_t PutArea(const AreaFields& f) {
  int32_t obj = 0;
  PUTFLCH2(f.type, f.normalFlag, f.outline, f.material, f.number, obj);
  return obj;
}
void GetArea(int32_t obj, AreaFields& f) { GETFLCH2(f.type, f.normalFlag, f.outline, f.material, f.number, obj); }
void UpdArea(int32_t obj, int32_t type, int32_t outline, int32_t material) { UPDFLCH(obj, type, outline, material); }
void EinAusArea(int32_t obj, int32_t change) { EINAUSFLCH(obj, change); }

// A read older wall body becomes a wall under its own object number.
void WallFaceRepair(int32_t* faces, int32_t faceCount, int32_t& restEdges);
void WallFigureRepair(int32_t* faces, int32_t faceCount, int32_t* edges, int32_t edgeCount);

int32_t WallConvert(const BodyFields& f) {
  int32_t record = 0;
  PUTWAND3(record, f.layer, f.material, f.figures, f.faces, f.sub, f.number);
  int32_t obj = 0;
  NEWOBJ(obj, 2, Ao::Wand3::kTypeCode, 1, record);
  WAND3WAND(obj);
  // The wall made of the old body gets the repairs a wall's own record gets
  // when it is read: saved as a wall, it then reads back as it was saved.
  int32_t cls = 0, type = 0, act = 0, wallRecord = 0;
  GETOBJ(obj, cls, type, act, wallRecord);
  if (cls == Ao::Wand::kObjClass && type == Ao::Wand::kTypeCode) {
    WallFields w;
    GetWall(wallRecord, w);
    int32_t faceCount = 0;
    for (int32_t i = 0; i < kWallLists; ++i)
      if (w.faces[i] > 0) faceCount = i + 1;
    WallFaceRepair(w.faces, faceCount, w.edges[Ao::Wand::Remaining]);
    WallFigureRepair(w.faces, kWallLists, w.edges, kWallLists);
    UpdWall(wallRecord, w);
  }
  return obj;
}

bool IsFigure(int32_t obj) {
  if (obj < 1 || obj > IdxMemCount()) return false;
  int32_t cls = 0, type = 0, act = 0, record = 0;
  GETOBJ(obj, cls, type, act, record);
  return cls == 1;
}

// WANDANSCHL on the model's walls: each partner wall gets the mirrored pair
// (code + 16 below 17, else code - 16; this wall) in front of its joins.
void WallJoin(int32_t joins, int32_t wall) {
  int32_t cursor = joins, code = 0, partner = 0;
  while (LISNEXT(cursor, code) != 0 && LISNEXT(cursor, partner) != 0) {
    if (partner < 1 || partner > IdxMemCount()) continue;
    int32_t cls = 0, type = 0, act = 0, record = 0;
    GETOBJ(partner, cls, type, act, record);
    if (cls != Ao::Wand::kObjClass || type != Ao::Wand::kTypeCode) continue;
    WallFields f;
    GetWall(record, f);
    f.joins = LISPUSH(f.joins, wall);
    f.joins = LISPUSH(f.joins, code < 17 ? code + 16 : code - 16);
    UpdWall(record, f);
  }
}

// FGDUPL: a new figure on the same points (each one more reference).
int32_t DuplicateFigure(int32_t fig) {
  if (!IsFigure(fig)) return 0;
  AFigur carrier(fig, 0);
  return carrier.Duplikat();
}

int32_t FigureUses(int32_t fig) { return IsFigure(fig) ? IFGVER(fig) : 0; }

// The repairs of a wall read from a file (WANDFLREP, WANDFIGREP).
void WallFaceRepair(int32_t* faces, int32_t faceCount, int32_t& restEdges) { WANDFVTRENN(faces, faceCount, restEdges); }
void WallFigureRepair(int32_t* faces, int32_t faceCount, int32_t* edges, int32_t edgeCount) {
  WANDKANTTRENN(faces, faceCount, edges, edgeCount);
}

// The wall input's figures and segments.
int32_t PutFig(int32_t type, int32_t pen, int32_t lineType, const int32_t* points, int32_t) {
  int32_t obj = 0;
  return PUTFIG(type, pen, lineType, points, 0, obj);
}
void SetFigPoints(int32_t obj, const int32_t* points, int32_t) { PKTFIG(obj, points); }
int32_t PutMasonry(int32_t layer, int32_t material, const int32_t lists[9]) {
  int32_t obj = 0;
  return PUTEMAU(obj, layer, material, lists, kWallLists);
}
void GetMasonry(int32_t record, int32_t& layer, int32_t& material, int32_t lists[9]) {
  GETEMAU(record, layer, material, lists, kWallLists);
}
void SetMasonry(int32_t record, int32_t layer, int32_t material, const int32_t lists[9]) {
  SETEMAU(record, layer, material, lists, kWallLists);
}
// The segment's record goes into the wall; its table entry goes too.
int32_t MasonryToWall(int32_t guide, int32_t segment) {
  int32_t wall = 0;
  MAUWAND(guide, segment, wall);
  if (wall > 0) IdxMemFree(segment);
  return wall;
}

// A wall run of the model, which the drawing and the file writer read.
int32_t PutWallRun(int32_t walls) {
  int32_t obj = 0;
  PUTMZUG(obj, walls);
  return obj;
}

int32_t PutPoly(int32_t layer, int32_t figures, int32_t viewCode) {
  int32_t obj = 0;
  PUTPOLY(obj, layer, figures, viewCode, 0);
  return obj;
}

// Element materials in drawing files: by name through the material table.
int32_t WriteMaterial(int32_t number) { return MATWRITE(CDATEI.file, number); }
int32_t ReadMaterial(int32_t& number) {
  int32_t error = 0;
  MATREAD(CDATEI.file, number, error);
  return error;
}

constexpr ElementRecords kModelRecords = {
    .putLine = PutLine,
    .getLine = GetLine,
    .updLine = UpdLine,
    .getFig = GetFig,
    .writeFigure = WriteFigure,
    .readFigure = ReadFigure,
    .putBody = PutBody,
    .getBody = GetBody,
    .putWall = PutWall,
    .getWall = GetWall,
    .updWall = UpdWall,
    .putArea = PutArea,
    .getArea = GetArea,
    .updArea = UpdArea,
    .einAusArea = EinAusArea,
    .writeSurfaceMaterial = FlMatWritten,
    .readSurfaceMaterial = LESFLMAT,
    .copySurfaceMaterial = FlMatCopied,
    .transformSurfaceMaterial = FlMatTransformed,
    .fitSurfaceMaterial = FlMatFit,
    .areaListMaterials = FlMapCheckList,
    .writeLayer = WriteLayerNumber,
    .readLayer = ReadLayerNumber,
    .writeMaterial = WriteMaterial,
    .readMaterial = ReadMaterial,
    // By-layer colour and line type come from the current layer table.
    .layerColour = [](int32_t layer) { return EBENFARBE(layer); },
    .layerLineType = [](int32_t layer) { return EBENLTYP(layer); },
    .mapLineType = [](int32_t lineType) { return LTYPMAP(lineType); },
    .wallConvert = WallConvert,
    .wallJoin = WallJoin,
    .voidFaceClass = [](int32_t faces, int32_t owner) { LEERFLKLASS(faces, owner); },
    .arcGroup = [](int32_t outline, int32_t probe) { return FLBOGLIS(outline, probe); },
    .putForeground = [](int32_t set, int32_t figures) {
      int32_t obj = 0;
      return PUTVGRD(obj, figures, set);
    },
    .getForeground = [](int32_t record, int32_t& set, int32_t& figures) { GETVGRD(record, figures, set); },
    .wallFaceRepair = WallFaceRepair,
    .wallFigureRepair = WallFigureRepair,
    .figureUses = FigureUses,
    .duplicateFigure = DuplicateFigure,
    .pointFileArea = [](int32_t area, int32_t file, int32_t& error) { FLCHPKTSICH(area, file, error); },
    .pointFileMaterial = [](int32_t file, int32_t number, int32_t& error) { MATWRITEOEM(file, number, error); },
    .export2DElementLayer = Export2dMappedElementLayer,
    .export2DLayer = Export2dWriteLayer,
    .putFig = PutFig,
    .setFigPoints = SetFigPoints,
    .putMasonry = PutMasonry,
    .getMasonry = GetMasonry,
    .setMasonry = SetMasonry,
    .masonryToWall = MasonryToWall,
    .putWallRun = PutWallRun,
    .putPoly = PutPoly,
    .delArea = [](int32_t obj) { DELFLCH(obj, 1); },
    .arcToLine = [](int32_t obj) { BOG4PLIN(obj); },
    .buildWall2d = [](int32_t layer, int32_t material, double cx, double cy,
                      int32_t& obj) { WAND10BILD(layer, material, cx, cy, obj); },
    .writeWall2d = [](int32_t record) { ZNGWANDDB(record); },
};

}  // namespace

const ElementRecords& ModelElementRecords() { return kModelRecords; }

void InstallModelElementRecords() { SetElementRecords(&kModelRecords); }
