#include "model/BodyShared.h"

#include "kernel/attributes.h"
#include "model/AoFlaeche.h"
#include "model/ElementSkip.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace Ao::body {

void Draw(OTyp& object, VisitorGraf& visitor, int16_t layer, int16_t material, const int32_t* faceLists,
          const int32_t* edgeLists, int32_t count, int32_t labelPoint, int32_t number, SectionDraw section,
          bool materialAlways) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return;
  const bool onDevice = ops.drawingKind && ops.drawingKind(visitor) == 1;
  if (ops.viewId && ops.viewId(visitor) == 3) {
    const int32_t mode = onDevice && ops.drawMode ? ops.drawMode(visitor) : 1;
    if (section) section(object, visitor, mode);
    return;
  }
  if (ops.drawBodyFaces) ops.drawBodyFaces(visitor, object, faceLists, edgeLists, count, count);
  if (onDevice && (materialAlways || material > 0) && ops.drawMaterialName)
    ops.drawMaterialName(visitor, material, edgeLists, count);
  if (ops.drawElementLabel) ops.drawElementLabel(visitor, labelPoint, number);
}

void Snap(OTyp& object, VisitorSnap& visitor, int16_t layer, const int32_t* faceLists, const int32_t* edgeLists,
          int32_t count, int32_t labelPoint, int32_t number) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.snapSetLayer || ops.snapSetLayer(visitor, layer) == 0) return;
  if (ops.drawBodyAreas) ops.drawBodyAreas(object, visitor, faceLists, count, edgeLists, 0);
  if (ops.snapElementLabel) ops.snapElementLabel(visitor, labelPoint, number);
}

void DrawFaces(OTyp& object, VisitorGraf& visitor, int16_t layer, int16_t material, int32_t& faceList,
               int32_t& figureList) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return;
  const bool onDevice = ops.drawingKind && ops.drawingKind(visitor) == 1;
  if (ops.viewId && ops.viewId(visitor) == 3) {
    const int32_t mode = onDevice && ops.drawMode ? ops.drawMode(visitor) : 1;
    if (ops.areaListSection) ops.areaListSection(visitor, figureList, faceList, layer, 0, mode);
    return;
  }
  if (ops.drawBodyFaces) ops.drawBodyFaces(visitor, object, &faceList, &figureList, 1, 1);
  if (onDevice && ops.drawMaterialName) ops.drawMaterialName(visitor, material, &figureList, 1);
}

void SnapFaces(OTyp& object, VisitorSnap& visitor, int16_t layer, int32_t& faceList, int32_t& figureList) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.snapSetLayer || ops.snapSetLayer(visitor, layer) == 0) return;
  if (ops.drawBodyAreas) ops.drawBodyAreas(object, visitor, &faceList, 1, &figureList, 0);
}

void FreeEdgeList(int32_t& list) {
  if (list > 0) DELLIS(list);
  list = 0;
}

void DropFaceList(int32_t& list) {
  while (list > 0) {
    int32_t area = 0;
    list = LISPOP(list, area);
    DELFLCH(area, 0);
  }
  list = 0;
}

void DetachAll(int32_t& list) {
  while (list > 0) {
    int32_t obj = 0;
    list = LISPOP(list, obj);
    if (obj > 0) PUTATT(obj, 8, 0);
  }
  list = 0;
}

void SkipMaterialName(CadFile& file, int32_t maxChars) {
  const int32_t n = file.ReadInt();
  if (n <= 0) return;
  if (n > maxChars) throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Tell()), n};
  file.SkipFixString(n);
}

void SkipBody(CadFile& file) {
  file.ReadInt();  // element number
  file.ReadInt();  // layer
  file.ReadInt();
  SkipMaterialName(file, kMaxMaterialChars);
  for (int32_t code = file.ReadInt(); code != 0; code = file.ReadInt()) {
    if (code == 33) {
      while (file.ReadInt() > 0) {
      }
    } else {
      SkipElement(file, code);
    }
  }
}

}  // namespace Ao::body
