// What the kernel's readers of 2D drawing records call back for: layers,
// nested objects, figure lists and figures, layer heights and the points
// and texts of dimension entries. They read from the stream of the current
// 2D reader; a stream error passes on to the object section of the read,
// which keeps it as the read's failure (only Z2DEBENE answers with a flag).
#include "io/Zng2d.h"
#include "io/Zng2dCodes.h"
#include "kernel/line_types.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

int32_t Zng2d::FilePoint(int32_t number) const {
  // Only numbers read in this read have tags of its own; a number beyond
  // them names nothing, whatever an earlier read left in its slot.
  if (number < 1 || number > m_file->HighestPointNumber()) return 0;
  const int32_t p = PktMemGetTag(number, nullptr, 1);
  return p >= 1 && p <= PktMemCount() && PKTGETREF(p) > 0 ? p : 0;
}

void Zng2d::ReadWkPoints(int32_t points[4], int32_t& text, int32_t& count) {
  count = 0;
  m_file->ReadInt();
  m_file->ReadInt();
  ReadLayer();
  int32_t found[4];
  for (int32_t& p : found) p = FilePoint(m_file->ReadInt());
  const int32_t block = ReadDimTextBlock(false, true);
  if (found[0] > 0 && found[1] > 0 && found[2] > 0 && found[3] > 0) {
    for (int i = 0; i < 4; ++i) points[i] = found[i];
    count = 4;
    text = block;
  } else if (block > 0) {
    int32_t h = block;
    MEMLOESI(h);
  }
}

void Z2DEBENE(const int32_t&, int32_t& layer, int32_t& error) {
  error = 1;
  if (!Zng2d::current) return;
  try {
    layer = static_cast<int16_t>(Zng2d::current->ReadLayer());
    error = 0;
  } catch (const BinFile::Error&) {
  }
}

void Z2DOBJLIS(int32_t& list) { list = Zng2d::current ? Zng2d::current->ReadObjectList() : 0; }

void Z2DFIGLIS(int32_t& list) { list = Zng2d::current ? Zng2d::current->ReadR2dFigurListe() : 0; }

void Z2DFIGUR(const int32_t& file, int32_t& kind, int32_t& pen, int32_t& lineType, double& x1, double& y1,
              double& x2, double& y2, double& xc, double& yc, int32_t& first, int32_t& second) {
  pen = 0;
  lineType = 0;
  CadFile* f = CadFileFromHandle(file);
  if (!f || !Zng2d::current) return;
  kind = f->ReadInt();
  if (kind == 0) return;
  pen = f->ReadInt();
  lineType = LTYPMAP(f->ReadInt());
  f->ReadInt();
  double z = 0;
  first = f->ReadPunktXYZ(x1, y1, z);
  if (kind != 1) f->ReadPunktXYZ(xc, yc, z);
  second = f->ReadPunktXYZ(x2, y2, z);
}

void Z2DEBENEZ(const int32_t& layer, double& z1, double& z2) {
  const Zng2d* r = Zng2d::current;
  if (!r) return;
  if (r->symbolDepth > 0) {
    z1 = z2 = 0.0;
    return;
  }
  const ALayer* l = r->layerTable ? r->layerTable->GetLayer(layer) : nullptr;
  if (!l) return;
  z1 = l->zMin;
  z2 = l->zMax;
}

void Z2DBEMPKT(int32_t* points, int32_t* texts, int32_t& count) {
  // The kernel's arrays hold every point of one record.
  if (Zng2d::current) Zng2d::current->ReadDimPoints(points, texts, count, INT32_MAX, nullptr);
}

void Z2DWKPKT(int32_t* points, int32_t& text, int32_t& count) {
  if (Zng2d::current) Zng2d::current->ReadWkPoints(points, text, count);
}

void Z2DHKPKT(const int32_t& kind, int32_t* points, int32_t* texts, double* values, int32_t* numbers,
              int32_t& count) {
  if (Zng2d::current) Zng2d::current->ReadHkPoint(kind, points, texts, values, numbers, count);
}

void Zng2d::ReadHkPoint(int32_t kind, int32_t* points, int32_t* texts, double* values, int32_t* numbers,
                        int32_t& count) {
  m_file->ReadInt();
  const int32_t v = m_file->ReadInt();
  ReadLayer();
  double x = 0, y = 0, z = 0;
  m_file->ReadPunktXYZ(x, y, z);
  const int32_t p = FilePoint(m_file->ReadInt());
  // The block goes on whatever the first code; before version 9 it holds
  // only the first text.
  int32_t text = ReadDimTextBlock(true, m_file->Version() >= 9);
  if (p <= 0) {
    if (text > 0) MEMLOESI(text);
    return;
  }
  points[count] = p;
  texts[count] = text;
  values[count] = kind == 1 ? x : y;
  numbers[count] = v;
  ++count;
}
