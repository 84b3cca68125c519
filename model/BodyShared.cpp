#include "model/BodyShared.h"

#include "kernel/attributes.h"
#include "model/AoFlaeche.h"
#include "model/ElementSkip.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace Ao::body {

namespace {

// How a drawing visitor takes a body: whether it draws bodies at all (and
// then the layer is set), whether it draws on the device, and whether it
// draws the section view (view 3) and in which mode.
struct BodyPass {
  bool draws = false;
  bool onDevice = false;
  bool section = false;
  int32_t sectionMode = 1;
};

BodyPass BeginBodyPass(VisitorGraf& visitor, int16_t layer) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  BodyPass pass;
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return pass;
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return pass;
  pass.draws = true;
  pass.onDevice = ops.drawingKind && ops.drawingKind(visitor) == 1;
  pass.section = ops.viewId && ops.viewId(visitor) == 3;
  if (pass.section && pass.onDevice && ops.drawMode) pass.sectionMode = ops.drawMode(visitor);
  return pass;
}

}  // namespace

void Draw(OTyp& object, VisitorGraf& visitor, int16_t layer, int16_t material, const int32_t* faceLists,
          const int32_t* edgeLists, int32_t count, int32_t labelPoint, int32_t number, SectionDraw section,
          bool materialAlways) {
  const BodyPass pass = BeginBodyPass(visitor, layer);
  if (!pass.draws) return;
  if (pass.section) {
    if (section) section(object, visitor, pass.sectionMode);
    return;
  }
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (ops.drawBodyFaces) ops.drawBodyFaces(visitor, object, faceLists, edgeLists, count, count);
  if (pass.onDevice && (materialAlways || material > 0) && ops.drawMaterialName)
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
  const BodyPass pass = BeginBodyPass(visitor, layer);
  if (!pass.draws) return;
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (pass.section) {
    if (ops.areaListSection) ops.areaListSection(visitor, figureList, faceList, layer, 0, pass.sectionMode);
    return;
  }
  if (ops.drawBodyFaces) ops.drawBodyFaces(visitor, object, &faceList, &figureList, 1, 1);
  if (pass.onDevice && ops.drawMaterialName) ops.drawMaterialName(visitor, material, &figureList, 1);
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
