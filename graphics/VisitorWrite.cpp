#include "graphics/VisitorWrite.h"

#include "kernel/line_types.h"
#include "kernel/points.h"
#include "model/ALayerTabelle.h"
#include "model/LayerServices.h"
#include "kernel/line_types.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/PktMem.h"

VisitorWrite* CurrentWriter = nullptr;

VisitorWrite::VisitorWrite(CadFile* f) : file(f) { CurrentWriter = this; }

VisitorWrite::~VisitorWrite() { CurrentWriter = nullptr; }

// The 2D writers have no 3D points; the 3D writer, VisitorWrite3D, writes them.
int32_t VisitorWrite::WritePoint3D(int32_t) { return 0; }

void VisitorWrite::WriteInt(int32_t value) { file->WriteInt(value); }

void VisitorWrite::WriteIntPair(int32_t a, int32_t b) {
  if (pairFlag) file->WriteInt(a);
  file->WriteInt(b);
}

int32_t VisitorWrite::SetLayer(int32_t layer) {
  currentLayer = layer;
  return 1;
}

void VisitorWrite::WriteLayer() { WriteLayerOf(currentLayer); }

void VisitorWrite::WriteLayerOf(int32_t layer) {
  const ALayerTabelle& table = LayerTableInUse();
  file->WriteInt(table.GetMapping(layer));
}

void VisitorWrite::WriteLineType(int32_t lineType) { file->WriteInt(LTYPMAP(lineType)); }

// The program's font numbers are those of the file until the font table
// keeps a numbering of its own for files.
void VisitorWrite::WriteFont(int32_t font) { file->WriteInt(font); }

void VisitorWrite::WriteText(int32_t handle) {
  char16_t text[1024];
  const int n = MemGetWString(handle, text, 1024);
  file->WriteInt(n);
  if (n > 0) file->WriteWChars(text, n);
}

void VisitorWrite::WriteList(int32_t list, int32_t extra, int32_t flag) {
  const int32_t saved = pairFlag;
  pairFlag = flag;
  VisitList(list, extra);
  file->WriteInt(0);
  pairFlag = saved;
}

int32_t VisitorWrite::PointFileNumber(int32_t point) { return PktMemGetTag(point, nullptr, 1); }

int32_t VisitorWrite::WritePoint(int32_t point) {
  int32_t n = PointFileNumber(point);
  if (n <= 0) {
    n = ++pointCount;
    PktMemSetTag(point, n);
  }
  double x = 0.0, y = 0.0, z = 0.0;
  PktMemGet(point, x, y, z);
  file->WriteDouble(x);
  file->WriteDouble(y);
  file->WriteInt(n);
  return n;
}

int32_t VisitorWrite::WriteNewPoint(double x, double y) {
  const int32_t n = ++pointCount;
  file->WriteDouble(x);
  file->WriteDouble(y);
  file->WriteInt(n);
  return n;
}

int32_t VisitorWrite3D::WritePoint3D(int32_t point) {
  if (SICHPKT(point) == -1) throw BinFile::Error{1, 0, 0};
  return 0;
}

void KernelWriteLayer(const int32_t&, const int32_t& layer, int32_t& error) {
  error = 0;
  try {
    if (CurrentWriter) CurrentWriter->WriteLayerOf(layer);
  } catch (...) {
    error = 1;
  }
}

void InstallModelWriteOps() {
  Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
  ops.currentWriter = []() { return CurrentWriter; };
  ops.writerFile = [](VisitorWrite& w) { return w.file; };
  ops.writeLineType = [](VisitorWrite& w, int32_t lineType) { w.WriteLineType(lineType); };
  ops.writePoint = [](VisitorWrite& w, int32_t point) { w.WritePoint3D(point); };
  Ao::SetModelVisitorOps(ops);
}
