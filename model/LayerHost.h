#pragma once

#include <cstdint>
#include <vector>

// What the layer table needs of the parameters and views of the program,
// which sit above the model: the layer parameters of the current document
// (ids 5001 to 7000 of kind layer or menu layer), their change callback and
// the refresh of their controls, and the real-time view's scene and redraw.
// The owner of the parameter registry installs its implementation; the base
// class stands in until then: no layer parameters, nothing to refresh.
class LayerHost {
 public:
  virtual ~LayerHost() = default;
  // Ids of the layer parameters (kind 14 or 22) among 5001 .. 7000.
  virtual std::vector<int32_t> LayerParameterIds() { return {}; }
  virtual int32_t GetLayerParameter(int32_t /*id*/) { return 0; }
  virtual void SetLayerParameter(int32_t /*id*/, int32_t /*value*/) {}
  // The layer parameter's change callback (LayerParamChanged).
  virtual void LayerParameterChanged(int32_t /*id*/) {}
  // RefreshLayerParameters.
  virtual void RefreshLayerParameters() {}
  // Ogl3D::ClearScene and, in display mode 4, the redraw command 1017.
  virtual void ClearScene() {}
  virtual void RedrawActiveView() {}
};

// The installed host; never null.
LayerHost& GetLayerHost();
// Installs a host (null: the stand-in); returns the previous one.
LayerHost* SetLayerHost(LayerHost* host);
