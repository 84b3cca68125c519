#include "model/LayerHost.h"

namespace {

LayerHost g_standIn;
LayerHost* g_host = &g_standIn;

}  // namespace

LayerHost& GetLayerHost() { return *g_host; }

LayerHost* SetLayerHost(LayerHost* host) {
  LayerHost* previous = g_host == &g_standIn ? nullptr : g_host;
  g_host = host ? host : &g_standIn;
  return previous;
}
