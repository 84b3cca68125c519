#pragma once

#include <cstdint>
#include <memory>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "io/DrawingFileIO.h"
#include "io/FileLayers.h"
#include "io/Zng3d.h"

namespace Ao {
class BibQuad;
}
class ALayerTabelle;
class LayerBuendelTabelle;
class CadFile;

// The drawing file of the 2D sibling product (".2d"), as read into the
// model: the frame (magic "2d  ", version 1 to 21, from 17 a reserved word
// 0), its sections and tables, the library symbols, and the drawing objects,
// which become polygons, texts, text blocks, room areas, blocks,
// dimensions and walls with their openings. The objects are read into a list of their own with their
// layers in a table of the drawing's own; only a read without error merges
// the layers into the document's table and appends the objects, as one undo
// step. One reader exists at a time, reachable through Zng2d::current.
//
// Failures are BinFile::Error {code, offset, value}; both reads keep code
// and value in errorCode and errorValue: -81 / -80 / -1 with 11000 for the
// magic, -10229 with the version, -10092 with 12000 (reserved word), 13000 +
// tag (header without extents), 14000 + tag (unknown section), 15000
// (window number), 16000 + sub-tag (unknown table), 17000 + sub-tag (a table
// reader failed), 19000 (named record), 22000 + class, 22002, 22003, 22006
// (unknown object code), 23000 + kind (damaged object record); 1 after the
// refusal to insert on locked layers.
class Zng2d : public Zng {
 public:
  static constexpr int32_t kNewestVersion = 21;
  static Zng2d* current;

  explicit Zng2d(CadFile* file);
  ~Zng2d() override;

  // The frame and the extents; with firstWindow also the tables and
  // numbered values up to the windows section and its window 1.
  bool ReadHeader(double extents[4], double* firstWindow);
  // The whole drawing, every point of its objects placed at (x + dx, y + dy).
  bool Read(int mergeOption, double dx, double dy);
  bool Read(double dx, double dy) { return Read(0, dx, dy); }

  // Before an import by layer names (parameter 5986 not 1): 1 to go on, 0
  // when the drawing's layer names cannot serve (the user has been told).
  int TestLTabZng();
  // The drawing's layers and layer bundles into the given tables; 1 when
  // read, else 0 with the failure as the pending message.
  int ReadLayerBundles(ALayerTabelle& layers, LayerBuendelTabelle& bundles);

  // Services of the object readers.
  int32_t ReadLayer();
  int32_t ReadR2dObjekt(int32_t objClass, int32_t type);
  void ReadSk2Objekt(int32_t objClass, int32_t type);
  int32_t ReadR2dFigur(int32_t kind);
  int32_t ReadR2dText(int32_t kind);
  int32_t ReadR2dFigurObjekt(int32_t kind);
  int32_t ReadR2dFigurListe();
  // Objects made for a list: each one with its active dependents, then what
  // the reading left on pendingObjects; the list in reading order.
  int32_t ReadObjectList();
  // One dimension point entry: up to two points appended with their texts.
  void ReadDimPoints(int32_t* points, int32_t* texts, int32_t& count, int32_t capacity, double* position);
  // The four points and the text of an angle dimension: count 4 only when
  // all four points are in this read, else 0 (the fields are read anyway).
  void ReadWkPoints(int32_t points[4], int32_t& text, int32_t& count);
  // One height-mark point: appended with its text, its x (kind 1) or y and
  // its number when its point is in this read.
  void ReadHkPoint(int32_t kind, int32_t* points, int32_t* texts, double* values, int32_t* numbers,
                   int32_t& count);

  int16_t currentLayer = 0;
  int32_t pendingObjects = 0;
  int32_t symbolDepth = 0;
  int32_t fileHandle = 0;
  int32_t errorCode = 0;
  int32_t errorValue = 0;
  ALayerTabelle* layerTable = nullptr;
  // Objects appended by the last successful Read.
  int32_t insertedObjects = 0;

 private:
  [[noreturn]] void Fail(int32_t value) const;
  // The model's point of a file point number of this read, 0 for none.
  int32_t FilePoint(int32_t number) const;
  // The debug line naming the reader, class and type, then Fail.
  [[noreturn]] void FailCode(const char* reader, int32_t objClass, int32_t type, int32_t value) const;
  void CheckMagic();
  void CheckVersion();
  void ReadTables(bool header);
  int32_t ReadNumberedValues();
  void SkipExtents();
  void SkipWindows(double* firstWindow, bool header);
  void SkipNamedRecords();
  void SkipColourTable();
  void ReadSymbolDefinitions();
  void ReadObjectSection();
  // Moves the objects of pendingObjects, each with its dependents, onto the list.
  void TakePending(int32_t& list);
  bool Insert(ALayerTabelle& document, ALayerTabelle& drawing, int mergeOption);
  void SectionWalk(bool bundles, LayerBuendelTabelle* bundleTable);

  // Object records.
  int32_t ReadGroup();
  int32_t ReadBlock();
  int32_t ReadOutline();
  // Blocks {int32 k > 0, int32, figure list} ended by k <= 0: each block's
  // figures go in front of the list.
  void ReadFigureBlocks(int32_t& figures);
  // A one-figure polygon on the layer for each figure, onto pendingObjects;
  // the list is consumed.
  void PendPolygons(int32_t layer, int32_t& figures);
  int32_t ReadR2dETxt();
  int32_t ReadR2dFigurGruppe();
  int32_t ReadR2dGruppe();
  int32_t ReadR2dGFlaeche();
  int32_t ReadR2dFbAttrib();
  int32_t ReadR2dBibQuad();
  // A degenerate frame (an edge shorter than 1e-10) rebuilt from the
  // definition's extent, at z 0.
  void FixBibQuadFrame(Ao::BibQuad& placed);
  int32_t ReadR2dBem();
  int32_t ReadR2dFk(int16_t layer, int32_t parameters);
  // The rest of a dimension chain after its style: the carrier figures and
  // the entries, built as a dimension chain along the longest carrier line.
  int32_t ReadDimensionChain(int16_t layer, std::vector<int32_t> style);
  // An angle dimension after its layer: style, carrier arc, its entry.
  int32_t ReadAngleDimension(int32_t layer);
  // A height mark after its layer: style, carrier line, its marks.
  int32_t ReadHeightMark(int32_t layer);
  int32_t ReadKernelObject(int32_t type);
  int32_t MakeDimText(const int32_t textObjects[3], int32_t s1, int32_t s2);
  // A dimension text block: the first code and text, then (withRest) the
  // second and third and two values, when the first code is positive or
  // always is set; the dimension text record made of it, 0 without a text.
  int32_t ReadDimTextBlock(bool always, bool withRest);

  // Reading past.
  void SkipNestedFigures();
  void SkipNestedClass2();
  void SkipNestedObjects();
  void SkipPoints(int n);
  void SkipCountedText();
  void Sk2Text();
  void Sk2Symbol();
  void Sk2Typ2_13();
  void Sk2Dib();
  void Sk2Typ2_15();
  void Sk2Bat();
  void Sk2Typ6_8();
  void Sk2Wand10();
  // A wall's material reference: int32 n and n int32 holding the name, which
  // joins the material-name table; its number there (0 for none). A negative
  // n fails with 23010.
  int32_t ReadMaterialRef(const char* debugLine);
  void SkipBlock();
  void SkipFormText();
  void SkipSk2Fig9();
  void SkipSk2Fig17or18(bool withPoint);
  void SkipSk2Gruppe();
  void SkipValueBlock();

  // Walls (2/10).
  struct WallFigureData {
    int32_t kind = 0, pen = 0, lineType = 0;
    double a[2] = {}, m[2] = {}, b[2] = {};
    int32_t aNumber = 0, bNumber = 0;
  };
  // A wall with its openings as voids (or their blocks); 0 when no wall
  // could be built. A damaged record fails with 23010, and what the wall
  // had made goes again.
  int32_t ReadR2dWand();
  int32_t ReadR2dWandRecord(int32_t& bottom, int32_t& openings);
  // One outline figure: kind (0 ends a list where endMarkAllowed), pen,
  // mapped line type, layer, start, centre (arcs), end; coordinates and
  // file numbers only.
  void ReadWallFigure(bool endMarkAllowed, WallFigureData& out);
  // The layer's two heights, the upper one a metre above the lower when they
  // meet; ordered: the lower one first.
  void WallLayerHeights(int32_t layer, bool ordered, double& zLow, double& zHigh) const;
  // One opening: false at the end mark; else its layer and its outline as
  // a flat area (0 for an empty outline or one of more than 400 entries).
  bool ReadR2dOeffnung(int32_t& area, int32_t& layer);
  // Corners the opening shares with other elements get points of their own.
  void OEFFPKTTRENN(const std::vector<int32_t>& figures, int32_t layer);
  // The objects of an opening: a window or door block first takes the
  // opening's void and stands for it in the wall; the rest join the drawing.
  void TakeOpeningObjects(int32_t hole, int32_t& openings);

  Zng2d* m_previous = nullptr;
  int32_t m_depth = 0;
  // File layer numbers resolved by ReadLayer.
  FileLayers m_layers;
  // The library list's head before the read.
  int32_t m_symbolsBefore = 0;
};

// The two heights of a layer of the current read (0 and 0 inside a symbol
// definition), for the wall reader; every argument by reference.
void Z2DEBENEZ(const int32_t& layer, double& z1, double& z2);

// Reads the 2D drawing at the path into the document at (dx, dy), as one
// undo step. The failure's code (a negative message id, -10091 when the
// file cannot be opened; 1 after the refusal on locked layers) and value;
// nothing is shown but the refusal.
DrawingFileResult InsertDrawing2d(const std::filesystem::path& path, double dx, double dy);
