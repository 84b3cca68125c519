#include "model/Export2dCallbacks.h"

#include "kernel/export2d_writers.h"
#include "kernel/line_types.h"
#include "kernel/module_line.h"
#include "kernel/views.h"
#include "model/AoText.h"
#include "model/KernelAccess.h"
#include "store/FontNumbers.h"
#include "model/ALayerTabelle.h"
#include "store/CadFile.h"

#include <string>
#include <algorithm>

namespace {

int32_t g_outerLayer = 0;
int32_t g_depth = 0;
Export2dBlockWriter g_blockWriter = nullptr;

}  // namespace

Export2dBlockWriter SetExport2dBlockWriter(Export2dBlockWriter writer) {
  const Export2dBlockWriter previous = g_blockWriter;
  g_blockWriter = writer;
  return previous;
}

int32_t Export2dWriteBlock(int32_t block, int32_t figures) {
  return g_blockWriter ? g_blockWriter(block, figures) : 0;
}

int32_t Export2dMappedLayer(int32_t layer) {
  if (layer < 0) layer = ~layer;
  const int32_t mapped = g_CurLayerTable ? g_CurLayerTable->GetMapping(layer) : layer;
  return mapped < 0 ? 0 : mapped;
}

int32_t Export2dMappedElementLayer(int32_t layer) { return Export2dMappedLayer(g_depth > 0 ? g_outerLayer : layer); }

int32_t Export2dWriteAttribs(int32_t file, int32_t kind, int32_t layer, int32_t pen, int32_t lineType) {
  int32_t words[4];
  Export2DAttributeWords(kind, layer, pen, lineType, words);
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

int32_t TEXTWRITE2D(const int32_t& file, const int32_t& record, const int32_t& code, const int32_t& layer,
                    int32_t& counter, const int32_t& mode) {
  int32_t pen = 0, font = 1, justification = 1, scale = 0, flags = 0, length = 0, chars = 0, words = 0;
  int32_t points[6] = {};
  double spacing = 0;
  GETTEXT(record, pen, font, justification, scale, spacing, points, 6, flags, length, chars, words);
  double p[6][2] = {};
  for (int i : {0, 3, 4, 5}) {
    double z = 0;
    GETPKTM(points[i], p[i][0], p[i][1], z);
    PROJPKT(p[i][0], p[i][1], z);
  }
  const double dx = p[4][0] - p[0][0], dy = p[4][1] - p[0][1];
  if (Export2dWriteAttribs(file, code, layer, pen, MAPFONTNR(font)) != 0) return kExportWriteError;
  const double placed[3][2] = {{p[4][0], p[4][1]}, {p[5][0] + dx, p[5][1] + dy}, {p[3][0] + dx, p[3][1] + dy}};
  // Text points extend the drawing but never serve as dimension targets.
  const int32_t previous = PKTSAMSETZ(0);
  int32_t status = 0;
  for (const auto& q : placed)
    if (status == 0) ZNGPKTEXT(q[0], q[1], ++counter, mode == 1 ? 1 : 0, status);
  PKTSAMSETZ(previous);
  if (status != 0) return status;
  const std::u16string text =
      Ao::ByHandle<Ao::Text>(record).object.String().substr(0, static_cast<size_t>(std::max(length, 0)));
  int32_t err = 0;
  CADWRITED(file, spacing, err);
  const int32_t tail[3] = {justification, flags, static_cast<int32_t>(text.size())};
  if (err == 0) CADWRITEIA(file, tail, 3, err);
  for (size_t i = 0; i < text.size() && err == 0; ++i) CADWRITES(file, static_cast<int16_t>(text[i]), err);
  return err != 0 ? kExportWriteError : 0;
}

Export2dOuterLayerScope::Export2dOuterLayerScope(int32_t layer) : m_previous(g_outerLayer), m_previousDepth(g_depth) {
  g_outerLayer = layer;
  ++g_depth;
}

Export2dOuterLayerScope::~Export2dOuterLayerScope() {
  g_outerLayer = m_previous;
  g_depth = m_previousDepth;
}
