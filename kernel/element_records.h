#pragma once

#include <cstdint>

#include "kernel/dispatch.h"

// The element modules read and create element records through the record
// accessors of the model objects (GETVOLL, PUTWAND, GETFLCHX, GETLIN, ...)
// and through a few routines of subsystems that sit above the kernel (layer
// and material names in drawing files, the wall conversion and joins, the
// surface-material record). The kernel library cannot link them, so it
// reaches them through this table, which the model installs at start-up
// (SetElementRecords). The kernel has no table of its own: until one is
// installed every entry is null. Tests install the model's; the kernel's
// benchmarks and a few of its tests word-store records of their own
// (tests/support).

// A body record (solid, roof, Ao::Wand3, void, Ao::EFl, mesh). For a void,
// `sub` is its owner and `material` is 0.
struct BodyFields {
  int32_t layer = 0;
  int32_t material = 0;
  int32_t figures = 0;   // attribute 11
  int32_t faces = 0;     // attribute 12
  int32_t sub = 0;       // attribute 6 (void: owner, attribute 8)
  int32_t number = 0;    // attribute 9
  int32_t refPoint = 0;  // attribute 13 (not kept by Ao::EFl and meshes)
};

inline constexpr int kWallLists = 9;

// The wall record (Ao::Wand).
struct WallFields {
  int32_t layer = 0;
  int32_t material = 0;
  int32_t number = 0;
  int32_t refPoint = 0;
  int32_t edges[kWallLists] = {};
  int32_t faces[kWallLists] = {};
  int32_t openings = 0;  // attribute 6
  int32_t joins = 0;     // attribute 23: pairs (code, partner)
};

// The area record (class 5, type code = area type).
struct AreaFields {
  int32_t type = 1;        // ifltyp
  int32_t normalFlag = 0;  // iflnor
  int32_t outline = 0;     // ifglis
  int32_t material = 0;    // iflpm, surface-material handle
  int32_t number = 0;      // area number
};

struct ElementRecords {
  // 2D figures. PUTLIN: a new line on two points (the references the caller
  // holds pass to the line); its object number.
  int32_t (*putLine)(int32_t pen, int32_t lineType, const int32_t points[2]);
  void (*getLine)(int32_t record, int32_t& pen, int32_t& lineType, int32_t points[2]);
  // UPDLIN.
  void (*updLine)(int32_t record, int32_t pen, int32_t lineType, const int32_t points[2]);
  // GETFIG: subtype, pen, line type and up to max point numbers; the count.
  int32_t (*getFig)(int32_t obj, int32_t& subtype, int32_t& pen, int32_t& lineType, int32_t* points, int32_t max);
  // The figure's own record writer (SICHLIN and its siblings): code and record; 0 or -1.
  int32_t (*writeFigure)(int32_t obj, int32_t objClass, int32_t typeCode, int32_t record);
  // Readers of the figure records 27 (point), 25 (four-point arc) and 34
  // (text) that follow their code; obj -1 on failure or an unknown code.
  void (*readFigure)(int32_t code, int32_t& obj);

  // Bodies: the creator (PUTVOLL, PUTDACH, PUTWAND3, PUTLEER, PUTEFL,
  // PUTNETZ; the number through NEUELEMNR, reference point 0) returns the
  // record handle; the reader fills every field.
  int32_t (*putBody)(ElementKind kind, const BodyFields& fields);
  void (*getBody)(ElementKind kind, int32_t record, BodyFields& fields);

  // Walls: PUTWAND (record and object, class 2 type 61, number through
  // NEUELEMNR, reference point 0) returns the object number; GETWAND;
  // UPDWAND rewrites in place and keeps the element number.
  int32_t (*putWall)(const WallFields& fields);
  void (*getWall)(int32_t record, WallFields& fields);
  void (*updWall)(int32_t record, const WallFields& fields);

  // Areas: PUTFLCH2 (a fresh area number for 0) returns the object number;
  // GETFLCHX by object; UPDFLCH (a changed type goes into the object table
  // too); EINAUSFLCH.
  int32_t (*putArea)(const AreaFields& fields);
  void (*getArea)(int32_t obj, AreaFields& fields);
  void (*updArea)(int32_t obj, int32_t type, int32_t outline, int32_t material);
  void (*einAusArea)(int32_t obj, int32_t change);

  // Surface materials: SICHFLMAT (0 or -1), LESFLMAT (handle out; below 0
  // on an error), COPYFLMAT, FLMATTRAF (a new handle when the placement
  // changed, else 0), FLMATFIG, FLLISMAT over an area list.
  int32_t (*writeSurfaceMaterial)(int32_t handle);
  int32_t (*readSurfaceMaterial)(int32_t& handle);
  int32_t (*copySurfaceMaterial)(int32_t handle);
  int32_t (*transformSurfaceMaterial)(int32_t handle);
  void (*fitSurfaceMaterial)(int32_t handle, int32_t outline);
  void (*areaListMaterials)(int32_t areaList);

  // Element layers and materials in drawing files: CADWRITEEBENE and
  // CADREADEBENE (0, or 1 on a stream error), CADWRITEMAT (0 or -1) and
  // CADREADMAT (0, or non-zero on an error).
  int32_t (*writeLayer)(int32_t layer);
  int32_t (*readLayer)(int32_t& layer);
  int32_t (*writeMaterial)(int32_t index);
  int32_t (*readMaterial)(int32_t& index);
  // EBENFARBE, EBENLTYP; LTYPMAP (the line type for drawing).
  int32_t (*layerColour)(int32_t layer);
  int32_t (*layerLineType)(int32_t layer);
  int32_t (*mapLineType)(int32_t lineType);

  // MAUKONVERT: the element of a read Ao::Wand3 (object number; 0 or below fails).
  int32_t (*wallConvert)(const BodyFields& fields);
  // WANDANSCHL: the mirrored pairs of the join list into the partners.
  void (*wallJoin)(int32_t joins, int32_t wall);
  // LEERFLKLASS: the void's faces classified against the owner.
  void (*voidFaceClass)(int32_t voidFaces, int32_t owner);
  // FLBOGLIS: the arc group of the probe in an outline (a new list; above 0 when found).
  int32_t (*arcGroup)(int32_t outline, int32_t probe);

  // Foreground objects: PUTVGRD (record and object, class 6 type 58) and GETVGRD.
  int32_t (*putForeground)(int32_t value, int32_t figures);
  void (*getForeground)(int32_t record, int32_t& value, int32_t& figures);

  // The repairs of a wall read from a file: WANDFLREP (face lists, their
  // count, the rest-edge list) and WANDFIGREP (face lists, count, edge
  // lists, count); both may replace figures in the lists.
  void (*wallFaceRepair)(int32_t* faces, int32_t faceCount, int32_t& restEdges);
  void (*wallFigureRepair)(int32_t* faces, int32_t faceCount, int32_t* edges, int32_t edgeCount);
  // IFGVER (a figure's use count) and FGDUPL (a duplicate on the same
  // points, which take one more reference each).
  int32_t (*figureUses)(int32_t fig);
  int32_t (*duplicateFigure)(int32_t fig);

  // The point-file export: PKTFL (one area's points; error 0 or not) and
  // SICHMATNAME (a material's name in 14 OEM bytes; error 0 or not).
  void (*pointFileArea)(int32_t area, int32_t file, int32_t& error);
  void (*pointFileMaterial)(int32_t file, int32_t index, int32_t& error);

  // Export2dMappedElementLayer: the layer an element's attributes carry in
  // the 2D drawing file (its number in the written layer section).
  int32_t (*export2DElementLayer)(int32_t layer);
  // Export2dWriteLayer: a bare layer number, mapped like the header's; 0 or non-zero.
  int32_t (*export2DLayer)(int32_t file, int32_t layer);

  // The wall input. PUTFIG: a new 2D figure of the type on the points (no
  // references taken: the figure takes over the caller's); its object
  // number, 0 for a type the records cannot make. PKTFIG: the figure's
  // points replaced (references stay with the caller).
  int32_t (*putFig)(int32_t type, int32_t pen, int32_t lineType, const int32_t* points, int32_t count);
  void (*setFigPoints)(int32_t obj, const int32_t* points, int32_t count);
  // PUTEMAU, GETEMAU, SETEMAU: the wall segment (class 2, type 8) with its
  // layer, material and nine edge lists.
  int32_t (*putMasonry)(int32_t layer, int32_t material, const int32_t lists[9]);
  void (*getMasonry)(int32_t record, int32_t& layer, int32_t& material, int32_t lists[9]);
  void (*setMasonry)(int32_t record, int32_t layer, int32_t material, const int32_t lists[9]);
  // EMAUWAND: the segment becomes a finished wall (guide 1 left, 2 right,
  // 3 centre); the wall's object number, 0 when none could be made.
  int32_t (*masonryToWall)(int32_t guide, int32_t segment);
  // PUTMZUG: a wall run group (class 3, type 3) over a list of walls.
  int32_t (*putWallRun)(int32_t walls);
  // PUTPOLY: a polygon element (class 2, type 5) over a figure list.
  int32_t (*putPoly)(int32_t layer, int32_t figures, int32_t viewCode);
  // DELFLCH: one holder of the area less (both counts); the last one
  // deletes it with its outline list and releases its figures.
  void (*delArea)(int32_t obj);
  // BOG4PLIN of the figure: a four-point arc becomes the line between its
  // first and last point under the same object number; others stay.
  void (*arcToLine)(int32_t obj);

  // The 2D wall of the floor-plan export: WAND10BILD builds a temporary
  // Ao::Wand10 from the wall outline and the openings in the section buffer
  // (object 0 when none was made); ZNGWANDDB writes one (record handle).
  void (*buildWall2d)(int32_t layer, int32_t material, double cx, double cy, int32_t& obj);
  void (*writeWall2d)(int32_t record);
};

// The installed table; every entry null while none is.
const ElementRecords& Records();
// Installs a table (null: none). Returns the previous one, null for none.
const ElementRecords* SetElementRecords(const ElementRecords* records);

// A new line from a to b through the installed table, a and b each gaining
// a reference for it; its object number.
int32_t NewLineOn(int32_t pen, int32_t lineType, int32_t a, int32_t b);
