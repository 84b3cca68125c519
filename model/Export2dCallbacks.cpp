#include "model/Export2dCallbacks.h"

#include "kernel/line_types.h"
#include "model/ALayerTabelle.h"
#include "store/CadFile.h"

namespace {

int32_t g_outerLayer = 0;
int32_t g_depth = 0;

}  // namespace

int32_t Export2dMappedLayer(int32_t layer) {
  if (layer < 0) layer = ~layer;
  const int32_t mapped = g_CurLayerTable ? g_CurLayerTable->GetMapping(layer) : layer;
  return mapped < 0 ? 0 : mapped;
}

int32_t Export2dWriteAttribs(int32_t file, int32_t kind, int32_t layer, int32_t pen, int32_t lineType) {
  const int32_t words[4] = {kind, pen, LTYPMAP(lineType), Export2dMappedLayer(g_depth > 0 ? g_outerLayer : layer)};
  int32_t err = 0;
  CADWRITEIA(file, words, 4, err);
  return err;
}

int32_t Export2dWriteLayer(int32_t file, int32_t layer) {
  int32_t err = 0;
  CADWRITEI(file, Export2dMappedLayer(layer), err);
  return err;
}

void EBENSICH2D(const int32_t& file, const int32_t& mode, const int32_t& hatchLayer) {
  CadFile* f = CadFileFromHandle(file);
  if (!f) return;
  if (g_CurLayerTable) {
    g_CurLayerTable->Write2D(*f, mode, hatchLayer);
  } else {
    f->WriteInt(4);
    f->WriteInt(-1);
  }
  f->WriteInt(65);
  f->WriteInt(0);
}

Export2dOuterLayerScope::Export2dOuterLayerScope(int32_t layer) : m_previous(g_outerLayer), m_previousDepth(g_depth) {
  g_outerLayer = layer;
  ++g_depth;
}

Export2dOuterLayerScope::~Export2dOuterLayerScope() {
  g_outerLayer = m_previous;
  g_depth = m_previousDepth;
}
