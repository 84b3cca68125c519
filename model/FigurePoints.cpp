#include "model/FigurePoints.h"

#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/KernelCallWrappers.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"

namespace Ao::figure {

namespace {
// The same record on the kernel's drawing file, with the kernel's record
// numbers, line-type mapping and point records.
int32_t WriteToKernelFile(Geo& figure, int32_t obj, const int32_t* points, int count, int32_t fileCode) {
  const int32_t file = CDATEI.file;
  if (file == 0) return -1;
  int32_t err = 0;
  CADWRITEI(file, fileCode, err);
  if (err != 0) return -1;
  const int32_t tag = IdxMemGetTag(obj, 1);
  if (tag > 0) {
    CADWRITEI(file, tag, err);
    return err != 0 ? -1 : 0;
  }
  if (SICHRECNR(file, obj) != 0) return -1;
  CADWRITEI(file, figure.pen, err);
  if (err == 0) CADWRITEI(file, Records().mapLineType(figure.lineType), err);
  if (err != 0) return -1;
  for (int i = 0; i < count; ++i)
    if (SICHPKT(points[i]) != 0) return -1;
  return 0;
}
}  // namespace

int32_t Release(Geo& figure, const int32_t* points, int count) {
  --figure.refCount;
  --figure.activeCount;
  if (figure.refCount > 0) {
    if (figure.activeCount == 0)
      for (int i = 0; i < count; ++i) PktMemRelease(points[i], 0, 1);
    figure.Update();
    return 0;
  }
  const int32_t dropUse = figure.activeCount >= 0 ? 1 : 0;
  for (int i = 0; i < count; ++i) PktMemRelease(points[i], 1, dropUse);
  return 1;
}

void AddHolder(Geo& figure, const int32_t* points, int count) {
  ++figure.refCount;
  if (figure.activeCount == 0)
    for (int i = 0; i < count; ++i) PktMemAddRef(points[i], 0, 1);
  ++figure.activeCount;
  figure.Update();
}

void ChangeActivity(Geo& figure, const int32_t* points, int count, int32_t step) {
  figure.activeCount = static_cast<int16_t>(figure.activeCount + step);
  if (step == 1 && figure.activeCount == 1)
    for (int i = 0; i < count; ++i) PktMemAddRef(points[i], 0, 1);
  else if (step == -1 && figure.activeCount == 0)
    for (int i = 0; i < count; ++i) PktMemRelease(points[i], 0, 1);
  figure.Update();
}

int32_t Create(Geo& figure, int32_t typeCode) {
  figure.refCount = 1;
  figure.activeCount = 1;
  const int32_t record = figure.Store();
  int32_t obj = 0;
  NEWOBJ(obj, 1, typeCode, 1, record);
  return obj;
}

int32_t Insert(Geo& figure, const int32_t* points, int count, int32_t typeCode) {
  for (int i = 0; i < count; ++i) PktMemAddRef(points[i], 1, 1);
  return Create(figure, typeCode);
}

int32_t WriteElement(Geo& figure, int32_t obj, const int32_t* points, int count, int32_t fileCode) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  VisitorWrite* writer = ops.currentWriter ? ops.currentWriter() : nullptr;
  CadFile* file = writer && ops.writerFile ? ops.writerFile(*writer) : nullptr;
  if (!file) return WriteToKernelFile(figure, obj, points, count, fileCode);
  file->WriteInt(fileCode);
  // A figure shared by several holders is written once per file; later
  // holders refer to it by the number it got.
  const int32_t tag = IdxMemGetTag(obj, 1);
  if (tag > 0) {
    file->WriteInt(tag);
    return 0;
  }
  CadWriteElementNumber(*file, obj);
  file->WriteInt(figure.pen);
  if (ops.writeLineType)
    ops.writeLineType(*writer, figure.lineType);
  else
    file->WriteInt(Records().mapLineType(figure.lineType));
  if (ops.writePoint)
    for (int i = 0; i < count; ++i) ops.writePoint(*writer, points[i]);
  return 0;
}

void Skip(CadFile& file, int count) {
  int32_t isNew = 0;
  CadReadElementNumber(file, isNew);
  if (!isNew) return;
  file.ReadInt();
  file.ReadInt();
  SkipPoints3D(file, count);
}

}  // namespace Ao::figure
