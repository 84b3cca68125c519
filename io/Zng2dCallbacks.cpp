// The readers of the dimension, angle and height-mark points and the layer
// heights of walls. They read from the stream of the current 2D reader; a
// stream error passes on to the object section of the read, which keeps it
// as the read's failure.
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
