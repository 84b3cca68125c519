#pragma once

#include <cstdint>

#include "model/AObj.h"

class CadFile;

// What the body kinds (solid, older wall body, wall) share: drawing, snapping
// and the release of their lists.
namespace Ao::body {

// The section of the body in the storey section view, drawn by its kernel module.
using SectionDraw = void (*)(OTyp& object, VisitorGraf& visitor, int32_t mode);

// Draw: only with the body bit of the draw-kind mask and the layer drawn; in
// the storey section view only the section; else the faces (or edges), on
// an output device the material name (materialAlways: also for material 0
// or below; the service ignores those itself), then the number's label.
void Draw(OTyp& object, VisitorGraf& visitor, int16_t layer, int16_t material, const int32_t* faceLists,
          const int32_t* edgeLists, int32_t count, int32_t labelPoint, int32_t number, SectionDraw section,
          bool materialAlways);
// Snap: when the layer is accepted, the body snap service and the label.
void Snap(OTyp& object, VisitorSnap& visitor, int16_t layer, const int32_t* faceLists, const int32_t* edgeLists,
          int32_t count, int32_t labelPoint, int32_t number);

// The body drawing of single-face elements and meshes: in the storey
// section view the kernel's section of the face list, else the faces and,
// on an output device, the material fill; no label.
void DrawFaces(OTyp& object, VisitorGraf& visitor, int16_t layer, int16_t material, int32_t& faceList,
               int32_t& figureList);
// Their snap: the faces when the layer is accepted.
void SnapFaces(OTyp& object, VisitorSnap& visitor, int16_t layer, int32_t& faceList, int32_t& figureList);

// Frees the cells of an edge list (the figures keep their references).
void FreeEdgeList(int32_t& list);
// Pops every area of the list and lets it lose one use.
void DropFaceList(int32_t& list);
// Pops every attached object and sets its owner (attribute 8) to 0.
void DetachAll(int32_t& list);

// Writers give material names of at most 16 characters; a count far beyond
// that is a damaged record, not a name.
inline constexpr int32_t kMaxMaterialChars = 256;

// Reads past a material name (int32 count, then that many characters); a
// count above maxChars raises the drawing-file error.
void SkipMaterialName(CadFile& file, int32_t maxChars);
// The body skip of the roof family: element number, layer, one int32, the
// material name, then codes up to 0: 24 an area, 33 an int32 list ended by a
// value of 0 or less, any other code an element of that code.
void SkipBody(CadFile& file);

}  // namespace Ao::body
