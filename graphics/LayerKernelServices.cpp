#include "graphics/LayerKernelServices.h"

#include "graphics/VisitorBibSymMark.h"

#include "graphics/VisitorLayerMapping.h"
#include "graphics/VisitorLayerNeuTest.h"
#include "graphics/VisitorLayerObjektOnOff.h"
#include "graphics/VisitorLayerVerwendet.h"
#include "io/Zng3d.h"
#include "kernel/element_list.h"
#include "kernel/line_types.h"
#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"
#include "params/ParamIds.h"
#include "params/Parameter.h"
#include "params/ParamRegistry.h"

namespace {

int32_t g_colourOverrideLayer = -1;

const ALayer* LayerOf(int32_t stored) {
  const int32_t n = stored < 0 ? ~stored : stored;
  return LayerTableInUse().GetLayer(n);
}

// Resolves -2 through the bar's parameter, -1 through the layer's value
// (read by `fromLayer`), and -3 to 1.
template <class FromLayer>
int32_t Resolve(int32_t value, int32_t barParameter, int32_t layer, FromLayer fromLayer) {
  if (value == kCurrentValue) value = ParInt(barParameter, kDefaultValue);
  if (value == kByLayer) {
    const ALayer* l = LayerOf(layer);
    value = l ? fromLayer(*l) : 1;
  }
  if (value == kDefaultValue) value = 1;
  return value;
}

}  // namespace

int32_t ResolveParamColour(int32_t value, int32_t parameterId) {
  int32_t layer = ParInt(kParCurrentLayer, 0);
  if (parameterId == kParAssignColour && g_colourOverrideLayer >= 0) layer = g_colourOverrideLayer;
  return Resolve(value, kParCurrentColour, layer, [](const ALayer& l) { return l.colour; });
}

int32_t ResolveParamLineType(int32_t value) {
  return Resolve(value, kParCurrentLineType, ParInt(kParCurrentLayer, 0), [](const ALayer& l) { return l.lineType; });
}

void SetLayerColourOverride(int32_t layer) { g_colourOverrideLayer = layer; }
int32_t GetLayerColourOverride() { return g_colourOverrideLayer; }

void EBENVERWLOES() { LayerTableInUse().ClearUsedFlags(); }

namespace {

void MarkUsedLayersOfDrawing(ALayerTabelle& table) {
  VisitorLayerVerwendet visitor(&table);
  visitor.SetLibraryFlag(0);
  visitor.Run(GETOBJLIS(), 0);
}

}  // namespace

void EBENVERW() {
  ALayerTabelle& table = LayerTableInUse();
  table.ClearUsedFlags();
  MarkUsedLayersOfDrawing(table);
}

void InstallUsedLayerWalk() { SetUsedLayerWalk(MarkUsedLayersOfDrawing); }

namespace {

constexpr int32_t kMsgInsertLocked = 10427;
constexpr int32_t kLockedTarget = 2;

void MapInsertedLayers(ALayerTabelle& fileLayers, int32_t list) {
  VisitorLayerMapping visitor(&fileLayers);
  visitor.Run(list, 0);
}

bool InsertedOnLockedLayer(int32_t list) {
  VisitorLayerNeuTest visitor(0);
  visitor.Run(list, 0);
  if ((visitor.Findings() & kLockedTarget) == 0) return false;
  ShowLayerListWarning(kMsgInsertLocked, {}, visitor.LockedNames());
  return true;
}

void SwitchInsertedOnOff(ALayerTabelle& layers, int32_t list) {
  VisitorLayerObjektOnOff visitor(&layers);
  visitor.Run(list, 0);
}

}  // namespace

void InstallInsertLayerWalks() {
  InsertLayerWalks walks;
  walks.mapLayers = MapInsertedLayers;
  walks.onLockedLayer = InsertedOnLockedLayer;
  walks.switchOnOff = SwitchInsertedOnOff;
  SetInsertLayerWalks(walks);
  SetUsedDefinitionsWalk([](int32_t list) {
    VisitorBibSymMark mark;
    mark.Run(list, 0);
    return mark.Collected();
  });
}

void EBENLTYPMARK(const int32_t& mode) {
  const ALayerTabelle& table = LayerTableInUse();
  for (int32_t i = 0; i < table.GetLayerCount(); ++i) {
    const ALayer* l = table.GetLayer(i);
    if (!l || l->IsDeleted() || (mode == 1 && !l->IsUsed())) continue;
    LTYPUSED(l->lineType);
    if (l->defaultLineType != 0) LTYPUSED(l->defaultLineType);
  }
}

void EBENLTYPMAP() {
  ALayerTabelle& table = LayerTableInUse();
  for (int32_t i = 0; i < table.GetLayerCount(); ++i) {
    const ALayer* l = table.GetLayer(i);
    if (!l) continue;
    ALayer copy = *l;
    copy.lineType = LTYPMAP(copy.lineType);
    if (copy.defaultLineType != 0) copy.defaultLineType = LTYPMAP(copy.defaultLineType);
    table.SetLayer(i, copy);
  }
}
