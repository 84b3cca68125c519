#include "params/ParamLayerHost.h"

#include "params/LayerParameter.h"
#include "params/ParamRegistry.h"
#include "params/ZParameter.h"

std::vector<int32_t> ParamLayerHost::LayerParameterIds() {
  std::vector<int32_t> ids;
  for (int32_t id = 5001; id <= 7000; ++id) {
    Parameter* p = FindParameter(id);
    if (p && (p->GetKind() == 14 || p->GetKind() == 22)) ids.push_back(id);
  }
  return ids;
}

int32_t ParamLayerHost::GetLayerParameter(int32_t id) { return GetParameterInt(id); }
void ParamLayerHost::SetLayerParameter(int32_t id, int32_t value) { SetParameterInt(id, value); }

void ParamLayerHost::LayerParameterChanged(int32_t id) {
  if (Parameter* p = FindParameter(id)) OnCurrentLayerChanged(*p);
}

void ParamLayerHost::RefreshLayerParameters() { ::RefreshLayerParameters(); }

int32_t ParamLayerHost::GetParameterInt(int32_t id) { return ParInt(id); }

void ParamLayerHost::SetParameterInt(int32_t id, int32_t value) { SetParInt(id, value); }

void ParamLayerHost::SetZParamMode(int32_t flag) { ::SetZParamMode(flag); }
