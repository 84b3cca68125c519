#pragma once

#include <cstdint>

class CadFile;
class VisitorDump;
class VisitorGraf;
class VisitorSnap;
class VisitorWrite;
struct ObjRef;

namespace Ao {

class OTyp;
class FBVoll;
class BibQuad;

// What the element kinds' own Draw, Snap, Dump and writers need of the
// display visitors and of the kernel's drawing modules. Both sit above the
// model, so their owners fill this table in at start-up (tests install
// recorders). An unset entry draws, reports and writes nothing; an unset
// test ("is this drawn?") answers 0, so nothing is drawn without a visitor.
struct ModelVisitorOps {
  // Drawing visitor: the draw-kind mask (value 2: elements are drawn,
  // value 8: bodies hand over their faces), SetLayer (nonzero when the
  // layer is drawn), SetColourLineType (nonzero when the figure is drawn)
  // and the 3D line stage.
  int32_t (*drawKindMask)(VisitorGraf& v) = nullptr;
  int32_t (*setLayer)(VisitorGraf& v, int32_t layer) = nullptr;
  int32_t (*setColourLineType)(VisitorGraf& v, int32_t pen, int32_t lineType) = nullptr;
  void (*line3D)(VisitorGraf& v, int32_t first, int32_t second) = nullptr;
  // The masonry-joint mode (1 on, 0 off): figures of colour 0 take the
  // joint colour, or are not drawn when that setting is off.
  void (*setJointMode)(VisitorGraf& v, int32_t on) = nullptr;
  // Visits every element of a kernel list with the parent reference.
  void (*visitList)(VisitorGraf& v, int32_t list, ObjRef* parent) = nullptr;
  // Visits the elements of an array, in order, with the parent reference,
  // as visitList visits a kernel list of them (none of the stores written).
  void (*visitObjects)(VisitorGraf& v, const int32_t* objects, int32_t count, ObjRef* parent) = nullptr;
  // Nonzero when the extent of the listed elements meets the clip box.
  int32_t (*blockInView)(VisitorGraf& v, int32_t& list, int32_t flag) = nullptr;
  // The view's id (3: the storey section view), the drawing kind (1: an
  // output device) and the draw mode handed to the section modules.
  int32_t (*viewId)(VisitorGraf& v) = nullptr;
  int32_t (*drawingKind)(VisitorGraf& v) = nullptr;
  int32_t (*drawMode)(VisitorGraf& v) = nullptr;
  // The body-face operation: 0 when the figures fail the view's test.
  int32_t (*drawBodyFaces)(VisitorGraf& v, OTyp& object, const int32_t* areaLists, const int32_t* figureLists,
                           int32_t count, int32_t flag) = nullptr;
  // The material name at the centre of the edges' extent.
  void (*drawMaterialName)(VisitorGraf& v, int32_t material, const int32_t* edgeLists, int32_t count) = nullptr;
  // The identification number at the label point.
  void (*drawElementLabel)(VisitorGraf& v, int32_t labelPoint, int32_t number) = nullptr;
  // The kernel modules' section drawing in the storey section view, each
  // onto the drawing visitor (the output): walls by object number, older
  // wall bodies by record handle, solids by their fields.
  void (*wallSection)(VisitorGraf& v, int32_t wall, int32_t mode) = nullptr;
  void (*oldWallSection)(VisitorGraf& v, int32_t record, int32_t zero, int32_t mode) = nullptr;
  void (*solidSection)(VisitorGraf& v, int32_t layer, int32_t material, int32_t edges, int32_t faces, int32_t attached,
                       int32_t zero, int32_t mode) = nullptr;
  // Roofs by their fields as solids, voids by record handle, and the
  // face lists of single-face elements and meshes.
  void (*roofSection)(VisitorGraf& v, int32_t layer, int32_t material, int32_t edges, int32_t faces, int32_t dependents,
                      int32_t zero, int32_t mode) = nullptr;
  void (*voidSection)(VisitorGraf& v, int32_t record, int32_t mode) = nullptr;
  void (*areaListSection)(VisitorGraf& v, int32_t figures, int32_t areas, int32_t layer, int32_t zero,
                          int32_t mode) = nullptr;

  // Snapping visitor: accepts the layer (nonzero), the body snap service,
  // the label and the part kinds.
  int32_t (*snapSetLayer)(VisitorSnap& v, int32_t layer) = nullptr;
  void (*drawBodyAreas)(OTyp& object, VisitorSnap& v, const int32_t* areaLists, int32_t count,
                        const int32_t* figureLists, int32_t flag) = nullptr;
  void (*snapElementLabel)(VisitorSnap& v, int32_t labelPoint, int32_t number) = nullptr;
  // The snapping visitor's filter on a kind of part (0: leave it out).
  int32_t (*snapAcceptPart)(VisitorSnap& v, int32_t partKind) = nullptr;
  // The snapping visitor's view: its id (3: the storey section view), its
  // vertical range and cut height, and a new cut height; the lowest and
  // highest z of a figure list (the extent visitor).
  int32_t (*snapViewId)(VisitorSnap& v) = nullptr;
  void (*snapViewRange)(VisitorSnap& v, double& low, double& high, double& cut) = nullptr;
  void (*setSnapCutHeight)(VisitorSnap& v, double cut) = nullptr;
  void (*figureHeights)(int32_t figures, double& low, double& high) = nullptr;
  // The snapping visitor's point-snap switch (nonzero: only points are
  // offered).
  int32_t (*snapPointsOnly)(VisitorSnap& v) = nullptr;

  // Reference visitor: the layer, a point number and a sub-object list.
  void (*dumpLayer)(VisitorDump& v, OTyp& object, int16_t& layer) = nullptr;
  void (*dumpPoint)(VisitorDump& v, int32_t& point) = nullptr;
  void (*dumpList)(VisitorDump& v, int32_t list, ObjRef* parent) = nullptr;
  // One object (a placed symbol's definition) with the parent reference.
  void (*dumpObject)(VisitorDump& v, int32_t obj, ObjRef* parent) = nullptr;

  // The current drawing-file writer while a 3D drawing is written (null
  // otherwise), its stream, and its line-type and 3D point records.
  VisitorWrite* (*currentWriter)() = nullptr;
  CadFile* (*writerFile)(VisitorWrite& v) = nullptr;
  void (*writeLineType)(VisitorWrite& v, int32_t lineType) = nullptr;
  void (*writePoint)(VisitorWrite& v, int32_t point) = nullptr;

  // The drawing reader's skip of one element of another kind (after its
  // code) and of a 3D point record.
  void (*skipObject)(CadFile& file, int32_t code) = nullptr;
  void (*skipPoint3D)(CadFile& file) = nullptr;

  // Texts: the text style (nonzero when the text is drawn) and the text
  // line by its six points (box corners, anchor, direction end).
  int32_t (*setTextStyle)(VisitorGraf& v, int32_t pen, int32_t font, int32_t justification, int32_t flags,
                          double spacing) = nullptr;
  void (*text3D)(VisitorGraf& v, const int32_t* points, const char16_t* text) = nullptr;

  // Markers: whether a point lies in the view's depth range, and the
  // visitor's marker symbol of a kind and size at a point.
  int32_t (*pointInDepthRange)(VisitorGraf& v, double x, double y, double z) = nullptr;
  void (*marker3D)(VisitorGraf& v, int32_t kind, double x, double y, double z, double size, int32_t point) = nullptr;
  // Dimensions: the generator's extension lines, ticks, arcs and value texts.
  void (*drawDimension)(VisitorGraf& v, OTyp& object) = nullptr;
  // Placed library symbols: the cuboid or the symbol under its placement,
  // the attached objects and the labels.
  void (*drawPlacedSymbol)(VisitorGraf& v, BibQuad& object) = nullptr;
  // Room areas: the hatch or fill of the area inside its outline.
  void (*hatchFilledArea)(VisitorGraf& v, const FBVoll& area) = nullptr;
  // Light sources: the symbol of a spot, point or area light for the
  // drawing and the snapping visitors.
  void (*drawLight)(VisitorGraf& v, OTyp& light) = nullptr;
  void (*snapLight)(VisitorSnap& v, OTyp& light) = nullptr;
  // Camera paths, film sequences and cameras (model/film/AoFilm.h).
  void (*drawFilmObject)(VisitorGraf& v, OTyp& object) = nullptr;
  void (*snapFilmObject)(VisitorSnap& v, OTyp& object) = nullptr;
};

void SetModelVisitorOps(const ModelVisitorOps& ops);
// Read by every drawing of every element: inline.
extern ModelVisitorOps g_modelVisitorOps;
inline const ModelVisitorOps& GetModelVisitorOps() { return g_modelVisitorOps; }

// Reports the object's layer to the dump visitor.
inline void DumpLayer(VisitorDump& visitor, OTyp& object, int16_t& layer) {
  if (g_modelVisitorOps.dumpLayer) g_modelVisitorOps.dumpLayer(visitor, object, layer);
}

// Reads past count 3D point records: through the drawing reader's skip when
// one is installed, else by the kernel's point numbering (CadSkipPunkt3D).
void SkipPoints3D(CadFile& file, int count = 1);

}  // namespace Ao
