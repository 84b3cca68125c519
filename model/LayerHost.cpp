#include "model/LayerHost.h"

#include "app/InstalledService.h"

namespace {

LayerHost g_default;
LayerHost* g_host = &g_default;
void (*g_usedLayerWalk)(ALayerTabelle&) = nullptr;
LayerSwitchWalk g_layerSwitchWalk = nullptr;

}  // namespace

LayerHost& GetLayerHost() { return *g_host; }

LayerHost* SetLayerHost(LayerHost* host) {
  return InstallService(g_host, g_default, host);
}

void SetUsedLayerWalk(void (*walk)(ALayerTabelle& table)) { g_usedLayerWalk = walk; }

void LayerHost::MarkUsedLayers(ALayerTabelle& table) {
  if (g_usedLayerWalk) g_usedLayerWalk(table);
}

void SetLayerSwitchWalk(LayerSwitchWalk walk) { g_layerSwitchWalk = walk; }

void LayerHost::SwitchLayerElements(ALayerTabelle& table, const std::vector<int32_t>& wentOff,
                                    const std::vector<int32_t>& cameOn) {
  if (g_layerSwitchWalk) g_layerSwitchWalk(table, wentOff, cameOn);
}
