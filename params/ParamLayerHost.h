#pragma once

#include "model/LayerHost.h"

// The layer and storey tables' view of the parameters: the current
// document's layer parameters, their callback and refresh, integer
// parameters by id and the rebasing of heights.
class ParamLayerHost : public LayerHost {
 public:
  std::vector<int32_t> LayerParameterIds() override;
  int32_t GetLayerParameter(int32_t id) override;
  void SetLayerParameter(int32_t id, int32_t value) override;
  void LayerParameterChanged(int32_t id) override;
  void RefreshLayerParameters() override;
  int32_t GetParameterInt(int32_t id) override;
  void SetParameterInt(int32_t id, int32_t value) override;
  void SetZParamMode(int32_t flag) override;
};
